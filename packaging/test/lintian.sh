#!/bin/bash
# lintian.sh BUILD_DIR SCRATCH: makes the Debian package from the build (CPack,
# as tools/package does) into SCRATCH and runs Debian's lintian on it: no
# error and no warning (informational tags, such as the hardening lintian
# would like, are left to the build flags).
set -u
build=$1 scratch=$2
command -v lintian >/dev/null || { echo "FAIL: lintian is not installed (tools/test installs it)"; exit 1; }
rm -rf "$scratch"
(cd "$build" && cpack -G DEB -B "$scratch" >"$scratch.log" 2>&1) || { echo "FAIL: cpack: $(tail -5 "$scratch.log")"; exit 1; }
deb=$(ls "$scratch"/*.deb)
# lintian refuses nothing as root but says so; the tags are what count.
tags=$(lintian --fail-on none --no-tag-display-limit "$deb" 2>&1 | grep -E '^[EW]: ')
[ -z "$tags" ] || { echo "FAIL: lintian on $(basename "$deb"):"; echo "$tags"; exit 1; }
echo "ok: lintian finds no error or warning in $(basename "$deb")"
