# Shared set-up for tools/run and tools/test: installs the Debian packages the
# build and the tests need, then configures and builds incrementally.
# Sourced, not run; expects ROOT to be the project's root.

PACKAGES=(
  g++ cmake make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libx11-dev libxfixes-dev libpng-dev zlib1g-dev
  libcli11-dev nlohmann-json3-dev parallel chromium
  xvfb xauth xdotool faketime libfaketime x11-apps x11-utils imagemagick
  dpkg-dev file desktop-file-utils libxml2-utils groff-base
)

ensure_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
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

# build DIR [cmake options...]: configure once, then build incrementally.
build() {
  local dir=$1; shift
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" >&2 || return 1
  fi
  cmake --build "$dir" -j "$(nproc)" >&2
}
