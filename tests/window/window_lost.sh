#!/bin/bash
# The window to draw in is not there, or is destroyed while the program draws
# in it or holds a finished picture (xscreensaver's preview pane destroys its
# window when another mode is picked): the program ends with one line of its
# own that names the window, status 1, at once (within 0.1 s on a quiet
# machine; the check allows a second for a loaded one), without Xlib's report.
. "$(dirname "$0")/lib.sh"
# expect_line STATUS LINE NAME: the run's status and its stderr, one line.
expect_line() {
  [ "$status" -eq "$1" ] || fail "$3: exit status $status, not $1; stderr: $(cat "$WORK/err")"
  printf '%s\n' "$2" | cmp -s - "$WORK/err" || fail "$3: stderr was: $(cat "$WORK/err")"
  [ ! -s "$WORK/out" ] || fail "$3: stdout: $(cat "$WORK/out")"
}
XSCREENSAVER_WINDOW=0x7ffffff "$VORTELL" --root >"$WORK/out" 2>"$WORK/err" </dev/null
status=$?
expect_line 1 "vortell: no window 0x7ffffff to draw in on display $DISPLAY" "XSCREENSAVER_WINDOW"
env -u XSCREENSAVER_WINDOW "$MIRANTH" --root --window-id 0x7ffffff >"$WORK/out" 2>"$WORK/err" </dev/null
status=$?
expect_line 1 "miranth: no window 0x7ffffff to draw in on display $DISPLAY" "--window-id"
echo "ok: no such window"

# lost WHEN PROGRAM ARGS...: PROGRAM draws in a new pane; once WHEN (a
# command given the pane's id) succeeds, the pane is destroyed.
lost() {
  local when=$1 program=$2 name
  shift 2
  name=$(basename "$program")
  rm -f "$WORK/window"  # the last pane's id is not this one's
  "$X_WINDOW" create 300 200 >"$WORK/window" &
  local pane=$!
  for _ in $(seq 200); do [ -s "$WORK/window" ] && break; sleep 0.1; done
  local wid
  wid=$(cat "$WORK/window")
  [ -n "$wid" ] || fail "x_window made no window"
  env -u XSCREENSAVER_WINDOW "$program" --root --window-id "$wid" "$@" >"$WORK/out" 2>"$WORK/err" </dev/null &
  local pid=$!
  $when "$wid"
  running $pid || fail "$name ended before its window was destroyed: $(cat "$WORK/err")"
  local before after
  before=$(ms)
  kill $pane  # its client gone, the server destroys the window
  wait_end $pid 5
  status=$?
  after=$(ms)
  expect_line 1 "$name: the window $wid it drew in was destroyed (display $DISPLAY)" "$name $*"
  [ $((after - before)) -le 1000 ] || fail "$name $*: took $((after - before)) ms to end"
  echo "ok: $name $* ended $((after - before)) ms after its window was destroyed"
}
# drawing WID: the window shows more than black and one colour.
drawing() {
  for _ in $(seq 100); do
    shot "$1" "$WORK/shot.png"
    [ "$(identify -format %k "$WORK/shot.png")" -gt 2 ] && return 0
    sleep 0.1
  done
  fail "nothing drawn in window $1"
}
"$GALLERY" vortell --clock 08:15:30.00 --pictures 1 --out "$WORK/vortell" || fail "attractor-gallery failed"
# finished WID: the window shows the first picture whole (then held for a minute).
finished() { wait_picture "$1" "$(png_of "$WORK/vortell" 1)" 25; }
lost drawing "$VORTELL" --clock 08:15:30.00
lost finished "$VORTELL" --clock 08:15:30.00 --pace 4 --hold 60
lost drawing "$MIRANTH" --pace 0.5
