#!/bin/bash
# With no display to open, set_graphics_mode says why in plain words and stops
# with "Illegal function call": the reason and the fault's line on stderr
# (no "Hit any key": no key is awaited), exit 1, at once. Also for a display
# that does not answer, and for a screensaver's window that is not there.
. "$(dirname "$0")/lib.sh"
# expect_no_display WHY PROGRAM PLACE [ARGS...]: runs PROGRAM and checks its
# stderr: a first line that begins "PROGRAM: WHY", then the report.
expect_no_display() {
  local why=$1 program=$2 place=$3 name
  shift 3
  name=$(basename "$program")
  "$program" "$@" >"$WORK/out" 2>"$WORK/err" </dev/null &
  local pid=$!
  wait_exit $pid 5
  local status=$?
  [ $status -eq 1 ] || fail "$name: exit status $status, not 1"
  printf 'Illegal function call in module %s at address %s\n' "$name" "$place" >"$WORK/expected"
  [[ "$(head -1 "$WORK/err")" == "$name: $why"* ]] || fail "$name: stderr was: $(cat "$WORK/err")"
  tail -n +2 "$WORK/err" | cmp -s - "$WORK/expected" || fail "$name: stderr was: $(cat "$WORK/err")"
  [ ! -s "$WORK/out" ] || fail "$name: stdout: $(cat "$WORK/out")"
}
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER XSCREENSAVER_WINDOW
expect_no_display "no display: DISPLAY is not set" "$WINDOW_DEMO" draw_bands
expect_no_display "no display: DISPLAY is not set" "$VORTELL" start
expect_no_display "no display: DISPLAY is not set" "$MIRANTH" start --root
# A display number no server has.
export DISPLAY=:8765
expect_no_display "no display: cannot open display :8765" "$MIRANTH" start --clock 12:00:00.00
expect_no_display "no display: cannot open display :8765" "$VORTELL" start --root
echo ok
