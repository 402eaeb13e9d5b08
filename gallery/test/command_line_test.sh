#!/bin/sh
# The command line as a person uses it, through the real binary: bad input to
# each of its commands ends with status 2 and one line on standard error that
# names the command and its --help, and makes no directory. (What each line
# says is tested with the parsers themselves.) Needs GALLERY.
set -eu
: "${GALLERY:?GALLERY must name the attractor-gallery binary}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() { echo "FAIL: $*"; exit 1; }

# One case a line: the arguments, as the shell splits them.
while read -r args; do
  # shellcheck disable=SC2086  # the words of each case split on purpose
  status=0; said=$("$GALLERY" $args 2>&1 >/dev/null) || status=$?
  [ "$status" -eq 2 ] || fail "exit $status for: $args"
  [ "$(printf '%s\n' "$said" | wc -l)" -eq 1 ] || fail "more than one line for: $args: $said"
  case "$args" in
    index*) command="attractor-gallery index" ;;
    check-record*) command="attractor-gallery check-record" ;;
    poster*) command="attractor-gallery poster" ;;
    *) command="attractor-gallery" ;;
  esac
  case "$said" in
    "$command: "*" ($command --help)") ;;
    *) fail "for: $args: not a line of $command: $said" ;;
  esac
done <<'CASES'

fractal
vortell --clock 24:00:00.00
vortell --trials
vortell --clock 12:34:56.78 --seed 5
vortell --seeds 7-3 --out a
vortell --seeds 70000 --out a
vortell --seeds all --out a --shard 4/4
vortell --seeds all --out a --jobs 0
vortell --scale 0
vortell --seeds all --out a --scale 0
vortell --seeds all --out a --seed 3
vortell --seeds all --out a --log -
vortell --seeds all
vortell --jobs 2
index
index --out a
check-record vortell
check-record vortell r --jobs 0
poster vortell --seed 1 --size 0x100 --out a/p.png
poster vortell --seed 1 --size 1000000x1000000 --out a/p.png
poster miranth --out a/p.png
poster miranth --seed 1 --depth 12 --out a/p.png
poster vortell --seed 1 --jobs 0 --out a/p.png
CASES
[ ! -e a ] || fail "bad input made the directory a"
echo "all bad input refused"
