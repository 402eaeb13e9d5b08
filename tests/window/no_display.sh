#!/bin/bash
# With no display to open, a window program says why in one line and exits 1
# at once: a problem of the machine, not a fault of the program, so no fault
# report follows. Also for a display that does not answer.
. "$(dirname "$0")/lib.sh"
# expect_no_display WHY PROGRAM [ARGS...]: runs PROGRAM, which must end with
# status 1 and stderr one line that begins "PROGRAM: WHY".
expect_no_display() {
  local why=$1 program=$2 name
  shift 2
  name=$(basename "$program")
  "$program" "$@" >"$WORK/out" 2>"$WORK/err" </dev/null &
  local pid=$!
  wait_exit $pid 5
  local status=$?
  [ $status -eq 1 ] || fail "$name $*: exit status $status, not 1"
  [ "$(wc -l <"$WORK/err")" -eq 1 ] && [[ "$(cat "$WORK/err")" == "$name: $why"* ]] ||
    fail "$name $*: stderr was: $(cat "$WORK/err")"
  [ ! -s "$WORK/out" ] || fail "$name: stdout: $(cat "$WORK/out")"
}
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER XSCREENSAVER_WINDOW
expect_no_display "no display: DISPLAY is not set" "$WINDOW_DEMO"
expect_no_display "no display: DISPLAY is not set" "$VORTELL"
expect_no_display "no display: DISPLAY is not set" "$MIRANTH" --root
# A display number no server has.
export DISPLAY=:8765
expect_no_display "no display: cannot open display :8765" "$MIRANTH" --clock 12:00:00.00
expect_no_display "no display: cannot open display :8765" "$VORTELL" --root
echo ok
