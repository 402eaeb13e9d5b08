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

# One case a line: THE WHOLE LINE ON STANDARD ERROR|ARGUMENTS (as the shell
# reads them); each with status 2, nothing on standard output, no window tried.
h="($name --help)"
while IFS='|' read -r said args; do
  [ -n "$said" ] || continue
  eval "set -- $args"
  run "$program" "$@"; s=$?
  expected=$(eval "printf '%s' \"$said\"")
  [ $s -eq 2 ] || fail "status $s for: $args ($(cat err))"
  [ "$(cat err)" = "$expected" ] || fail "for: $args: $(cat err)"
  [ ! -s out ] || fail "stdout for $args: $(cat out)"
done <<'CASES'
$name: unknown option '--bogus' $h|--bogus
$name: unexpected argument 'picture' $h|picture
$name: unexpected argument 'c' (and 2 more) $h|c b a
$name: unexpected empty argument $h|''
$name: --clock needs HH:MM:SS.CC after it $h|--clock
$name: --clock needs HH:MM:SS.CC after it, not the option '--pace' $h|--clock --pace 2
$name: --clock needs a time of day HH:MM:SS.CC, not '12:60:00.00' $h|--clock 12:60:00.00
$name: --seed needs N after it $h|--seed
$name: --seed is given twice $h|--seed 1 --seed 2
$name: --seed needs a whole number from 0 to 65535, not '65536' $h|--seed 65536
$name: --clock and --seed exclude each other $h|--seed 1 --clock 00:00:00.01
$name: --fullscreen takes no value, not 'bogus' $h|--fullscreen=bogus
$name: --fullscreen takes no value, not 'yes' $h|--fullscreen=yes
$name: --root and --fullscreen exclude each other $h|--root --fullscreen
$name: --pace needs a number from 0.1 to 10, not '0' $h|--pace 0
$name: --pace needs a number from 0.1 to 10, not '\\u202Efast\\x07' $h|--pace "$(printf '\342\200\256fast\a')"
$name: --hold needs a number of seconds from 0 to 3600, not 'x' $h|--hold x
$name: --hold needs SECONDS after it, not the option '--pace' $h|--hold --pace 1e0
$name: --window-id needs an X window id, 0x-hex or decimal, not '0' $h|--window-id 0
$name: --window-id and --fullscreen exclude each other $h|--window-id 0x2c --fullscreen
CASES
run env XSCREENSAVER_WINDOW=nowindow "$program"; s=$?
[ $s -eq 2 ] && [ "$(wc -l <err)" -eq 1 ] || fail "XSCREENSAVER_WINDOW=nowindow: status $s, $(cat err)"
echo ok
