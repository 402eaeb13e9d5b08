# Shared set-up for tools/run, tools/package, tools/cross and tools/test: installs
# the Debian packages a task needs, then configures and builds incrementally, or
# builds the Debian packages.
# Sourced, not run; expects ROOT to be the project's root.

# What building and running the three commands needs.
BUILD_PACKAGES=(
  g++ cmake make pkg-config
  libsdl2-dev libx11-dev libpng-dev zlib1g-dev
  libcli11-dev nlohmann-json3-dev
)
# What making the Debian packages needs besides; their build dependencies are
# those debian/control names, installed by apt-get build-dep.
PACKAGE_PACKAGES=(
  dpkg-dev debhelper lintian
)
# What the tests and benchmarks need besides: the test libraries, the X server
# and tools the window tests drive, what the atlas and install tests run (GNU
# parallel, and munge and Slurm for a one-node cluster), and
# Python for arith's table generators, which a test runs again.
TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev libmpfr-dev libgmp-dev libxfixes-dev python3
  xvfb xauth xdotool x11-apps x11-utils openbox faketime libfaketime imagemagick
  parallel munge slurmctld slurmd slurm-client chromium emscripten
  desktop-file-utils libxml2-utils groff-base appstream weston
)

# Everything, for a set-up of the whole bench.
PACKAGES=("${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}" "${TEST_PACKAGES[@]}")

# ensure_packages [PACKAGE...]: installs those of the packages (with none
# named: PACKAGES) that are missing (as root), or names them with the command
# that installs them.
ensure_packages() {
  local missing=() wanted=("$@")
  [ $# -gt 0 ] || wanted=("${PACKAGES[@]}")
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}" >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq >&2 && apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2 || {
      echo "error: apt-get install failed" >&2; return 1; }
  else
    echo "Missing Debian packages. Install them with:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    return 1
  fi
}

# ensure_browser_driver: the browser tests' node packages (puppeteer-core, as
# tests/web/package-lock.json pins it; it drives Debian's chromium and never
# downloads a browser), installed with npm, and npm itself when missing (a
# node from elsewhere may bring its own npm, which Debian's would conflict with).
ensure_browser_driver() {
  command -v npm >/dev/null || ensure_packages npm || return 1
  local web=$ROOT/tests/web
  [ -f "$web/node_modules/.package-lock.json" ] && [ ! "$web/package-lock.json" -nt "$web/node_modules/.package-lock.json" ] &&
    return 0
  npm ci --prefix "$web" --no-audit --no-fund >&2 || { echo "error: npm ci in tests/web failed" >&2; return 1; }
}

# program_binary DIR NAME [EMULATOR...]: the path, under the build DIR, of the
# program NAME: attractor-gallery, or one of the window programs it lists (in
# desktop/); with neither, a one-line error and status 2.
program_binary() {
  local dir=$1 name=$2; shift 2
  local gallery=$dir/gallery/attractor-gallery programs
  [ "$name" = attractor-gallery ] && { echo "$gallery"; return; }
  programs=$("$@" "$gallery" --list-programs)
  if grep -qx -- "$name" <<<"$programs"; then echo "$dir/desktop/$name"; return; fi
  echo "unknown program '$name' ($(paste -sd, <<<"$programs" | sed 's/,/, /g') or attractor-gallery)" >&2
  return 2
}

# build DIR [cmake options...]: configures DIR (with these options every time,
# so that a changed option takes effect in an existing build), then builds
# incrementally.
build() {
  local dir=$1; shift
  cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" >&2 || return 1
  cmake --build "$dir" -j "${JOBS:-$(nproc)}" >&2
}

# debian_package [ARCH]: builds the source package and its binary packages with
# dpkg-buildpackage, from a copy of the worktree's files (those git tracks or
# would track) in build-package/ (build-package-ARCH/ for a cross build for ARCH:
# the architecture-dependent packages alone, as a buildd builds them, without
# the tests and without the web page, which is the same on every machine),
# after apt-get build-dep has installed what debian/control names (ARCH's
# libraries as multiarch packages); then lintian on the .changes,
# which must be clean (lintian -I --pedantic; explained tags are overridden in
# debian/, and those of LINTIAN_ONE_DEBIAN left out). Copies the .debs (not the
# debug symbols') into dist/ and prints their paths.
#
# LINTIAN_ONE_DEBIAN: what only one Debian's lintian says, and wrongly here (an
# override for it would be an unused override for the other's lintian, which
# may not even know the tag): Debian 12's knows the policy only up to 4.6.2,
# where the package follows 4.7.2 (Debian 13's; nothing in 4.7 asks more of
# it); Debian 13's AppStream warns that the metainfo names no homepage, which
# the project does not have (the install test validates the metainfo with
# appstreamcli and allows that warning alone).
LINTIAN_ONE_DEBIAN=(newer-standards-version appstream-metadata-validation-failed)
debian_package() {
  local arch=${1:-} dir=$ROOT/build-package${1:+-$1}
  local build=(-us -uc -j"${JOBS:-$(nproc)}") deps=() apt_deps=() version source changes tag suppressed=()
  if [ -n "$arch" ]; then
    build+=(-B -a"$arch" -Pcross,nocheck)
    deps=(-B -a "$arch" -P cross,nocheck)
    apt_deps=(--arch-only -a "$arch" -P cross,nocheck)
    export DEB_BUILD_OPTIONS="nocheck ${DEB_BUILD_OPTIONS:-}"
  fi
  ensure_packages "${PACKAGE_PACKAGES[@]}" || return 1
  version=$(dpkg-parsechangelog -l "$ROOT/debian/changelog" -SVersion)
  source=$dir/attractors-$version
  rm -rf "$dir" && mkdir -p "$source" || return 1
  git -C "$ROOT" ls-files -z --cached --others --exclude-standard |
    (cd "$ROOT" && tar --null -T - --ignore-failed-read -cf - 2>/dev/null) | tar -C "$source" -xf - || return 1
  if ! (cd "$source" && dpkg-checkbuilddeps "${deps[@]}" 2>/dev/null); then
    if [ "$(id -u)" -ne 0 ]; then
      (cd "$source" && dpkg-checkbuilddeps "${deps[@]}")
      echo "Install the build dependencies with:  sudo apt-get build-dep ${apt_deps[*]} $ROOT" >&2
      return 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq >&2 && apt-get build-dep -y -qq --no-install-recommends "${apt_deps[@]}" "$source" >&2 ||
      { echo "error: apt-get build-dep failed" >&2; return 1; }
  fi
  (cd "$source" && dpkg-buildpackage "${build[@]}" >&2) || { echo "error: dpkg-buildpackage failed" >&2; return 1; }
  changes=$(ls "$dir"/*.changes)
  for tag in "${LINTIAN_ONE_DEBIAN[@]}"; do
    if lintian-explain-tags "$tag" >/dev/null 2>&1; then suppressed+=("$tag"); fi
  done
  local unsaid=()
  [ ${#suppressed[@]} -eq 0 ] || unsaid=(--suppress-tags "$(IFS=,; echo "${suppressed[*]}")")
  lintian -I --pedantic --fail-on error,warning,info,pedantic "${unsaid[@]}" "$changes" >&2 ||
    { echo "error: lintian finds tags in $changes" >&2; return 1; }
  mkdir -p "$ROOT/dist"
  for deb in "$dir"/*.deb; do
    [[ $deb == *-dbgsym_* ]] && continue
    cp "$deb" "$ROOT/dist/" && echo "$ROOT/dist/${deb##*/}"
  done
}
