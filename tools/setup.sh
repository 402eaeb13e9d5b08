# Shared set-up for tools/run, tools/package, tools/cross and tools/test:
# installs the Debian packages a task needs, configures and builds
# incrementally, and makes the Debian package.
# Sourced, not run; expects ROOT to be the project's root.

# What building and running the three commands needs.
BUILD_PACKAGES=(
  g++ cmake make pkg-config
  libsdl2-dev libx11-dev libpng-dev zlib1g-dev
  libcli11-dev nlohmann-json3-dev
)
# What making the Debian package needs besides (dpkg-shlibdeps, CPack's strip check).
PACKAGE_PACKAGES=(
  dpkg-dev file
)
# What the tests and benchmarks need besides: the test libraries, the X server
# and tools the window tests drive, what the atlas and install tests run, and
# Python for arith's table generators, which a test runs again.
TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev libmpfr-dev libgmp-dev libxfixes-dev python3
  xvfb xauth xdotool x11-apps x11-utils openbox faketime libfaketime imagemagick
  parallel chromium emscripten
  desktop-file-utils libxml2-utils groff-base lintian appstream weston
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

# package_deb DIR [ARCH [cmake options...]]: the Debian package of the installed
# programs (CPack; dpkg-shlibdeps reads the dependencies from the binaries, for
# ARCH those of the target's libraries), built in DIR with the prefix /usr and
# no tests; copied into dist/, and its path printed.
package_deb() {
  local dir=$1 arch=${2:-}; shift $(($# < 2 ? $# : 2))
  cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON -DBUILD_TESTING=OFF \
    ${arch:+-DCPACK_DEBIAN_PACKAGE_ARCHITECTURE="$arch"} "$@" >&2 || return 1
  cmake --build "$dir" -j "${JOBS:-$(nproc)}" --target vortell miranth attractor-gallery compressed_docs >&2 || return 1
  rm -rf "$dir/cpack"
  (cd "$dir" && env ${arch:+DEB_HOST_ARCH="$arch"} cpack -G DEB -B "$dir/cpack" >&2) || return 1
  local deb
  deb=$(ls "$dir"/cpack/*.deb)
  mkdir -p "$ROOT/dist"
  cp "$deb" "$ROOT/dist/"
  echo "$ROOT/dist/${deb##*/}"
}
