#!/bin/bash
# A window program's command line, with no display: --help and --version on
# standard output with status 0; bad input one line on standard error with
# status 2, and no window tried (no display fault).   command_line.sh PROGRAM
set -u
program=$1
name=$(basename "$program")
fail() { echo "FAIL: $*" >&2; exit 1; }
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u XSCREENSAVER_WINDOW "$@" >out 2>err </dev/null; }
cd "$(mktemp -d)" || exit 1
trap 'rm -rf "$PWD"' EXIT

run "$program" --help; s=$?
[ $s -eq 0 ] || fail "--help: status $s"
[ ! -s err ] || fail "--help wrote to stderr: $(cat err)"
grep -q "^Usage: $name \[OPTIONS\]" out || fail "--help: $(head -3 out)"
for option in --clock --seed --pace --hold --fullscreen --root --window-id --version XSCREENSAVER_WINDOW; do
  grep -q -- "$option" out || fail "--help does not name $option"
done

run "$program" --version; s=$?
[ $s -eq 0 ] && [ ! -s err ] || fail "--version: status $s, stderr $(cat err)"
grep -qx "$name [0-9]*\.[0-9]*\.[0-9]*" out || fail "--version: $(cat out)"

for args in "--bogus" "picture" "--clock" "--clock 12:60:00.00" "--seed 65536" "--seed 1 --clock 00:00:00.01" \
            "--root --fullscreen" "--pace 0" "--hold x" "--window-id 0" "--window-id 0x2c --fullscreen"; do
  # shellcheck disable=SC2086
  run "$program" $args; s=$?
  [ $s -eq 2 ] || fail "status $s for: $args ($(cat err))"
  [ "$(wc -l <err)" -eq 1 ] || fail "message for $args: $(cat err)"
  grep -q "^$name: " err || fail "message for $args: $(cat err)"
  [ ! -s out ] || fail "stdout for $args: $(cat out)"
done
run env XSCREENSAVER_WINDOW=nowindow "$program"; s=$?
[ $s -eq 2 ] && [ "$(wc -l <err)" -eq 1 ] || fail "XSCREENSAVER_WINDOW=nowindow: status $s, $(cat err)"
echo ok
