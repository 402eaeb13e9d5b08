#!/bin/bash
# bare_install.sh DEB: run as root on a bare Debian 12 (a minbase chroot, a
# container, a new VM) with nothing of the project's present. Installs the
# package with apt, which must pull in every library it needs, then runs the
# three commands from PATH: versions, a plain run with its log, an atlas, and
# both window programs under Xvfb (one server for both: -noreset, since a
# resetting server may not take the next client), ended by SIGTERM, of which they die.
set -euo pipefail
deb=$(readlink -f "$1")
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y "$deb"
scratch=$(mktemp -d)
cd "$scratch"
for command in vortell miranth attractor-gallery; do
  version=$("$command" --version)
  echo "$(command -v "$command"): $version"
done
attractor-gallery vortell --seed 24319 --pictures 2 --out pictures --log pictures/log.jsonl
attractor-gallery miranth --seeds 0-3 --jobs 2 --out atlas
ls pictures atlas
[ "$(wc -l <pictures/log.jsonl)" -ge 2 ]
[ "$(wc -l <atlas/catalogue.jsonl)" -eq 4 ]

apt-get install -y --no-install-recommends xvfb >/dev/null
Xvfb :7 -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb' EXIT
sleep 2
for program in vortell miranth; do
  DISPLAY=:7 "$program" --seed 24319 &
  pid=$!
  sleep 4
  kill -TERM "$pid"
  status=0 && wait "$pid" || status=$?
  echo "$program ended by SIGTERM with status $status"
  [ "$status" -eq 143 ]  # by the signal itself, as xscreensaver expects
done
echo "ok: $(basename "$deb") installs and runs on this system"
