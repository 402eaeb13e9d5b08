#!/bin/bash
# A command line refused while drawing in a given window (the preview pane's
# --window-id, the daemon's XSCREENSAVER_WINDOW, --root): its one line goes to
# stderr and is drawn in that window in the window's font, on black, drawn
# again when the window changes size, and stays until SIGTERM, which ends the
# program with status 2 (the refusal's). Without a given window, or when the
# given window's id is what is wrong, the program exits 2 at once.
. "$(dirname "$0")/lib.sh"
"$X_WINDOW" create 300 200 >"$WORK/pane" &
pane=$!
"$X_WINDOW" create 640 400 >"$WORK/saver" &
saver=$!
for _ in $(seq 200); do [ -s "$WORK/pane" ] && [ -s "$WORK/saver" ] && break; sleep 0.1; done
pane_id=$(cat "$WORK/pane") saver_id=$(cat "$WORK/saver")
[ -n "$pane_id" ] && [ -n "$saver_id" ] || fail "x_window made no window"
# Apart, so that neither hides the other from its screenshots.
xdotool windowmove "$saver_id" 700 0
wait_geometry "$saver_id" "640x400+700+0" 2

# wait_refusal WID SECONDS: waits until the window shows the line of $WORK/err.
wait_refusal() {
  local start now
  start=$(ms)
  while :; do
    shot "$1" "$WORK/shot.png"
    "$SHOT_COMPARE" refusal "$WORK/shot.png" "$WORK/err" 2>"$WORK/compare" && return 0
    now=$(ms)
    [ $((now - start)) -gt $(($2 * 1000)) ] && fail "the window never showed '$(cat "$WORK/err")': $(tail -1 "$WORK/compare")"
    sleep 0.2
  done
}

# shown WID SAVER_WINDOW PROGRAM ARGS...: PROGRAM refuses ARGS, shows why in
# window WID and stays until SIGTERM.
shown() {
  local wid=$1 saver_window=$2 program=$3 name
  shift 3
  name=$(basename "$program")
  XSCREENSAVER_WINDOW=$saver_window "$program" "$@" >"$WORK/out" 2>"$WORK/err" </dev/null &
  local pid=$!
  for _ in $(seq 100); do [ "$(wc -l <"$WORK/err")" -ge 1 ] && break; sleep 0.1; done  # a whole line
  [ "$(wc -l <"$WORK/err")" -eq 1 ] && [[ "$(cat "$WORK/err")" == "$name: "* ]] || fail "$name $*: stderr: $(cat "$WORK/err")"
  wait_refusal "$wid" 10
  if [ "$wid" = "$pane_id" ]; then
    xdotool windowsize "$wid" 400 300
    wait_geometry "$wid" "400x300+0+0" 2
    wait_refusal "$wid" 5
  fi
  sleep 1
  running $pid || fail "$name $*: ended by itself"
  local before after status
  before=$(ms)
  kill -TERM $pid
  wait_exit $pid 5
  status=$?
  after=$(ms)
  [ $status -eq 2 ] || fail "$name $*: exit status $status after SIGTERM, not 2"
  [ $((after - before)) -le 1000 ] || fail "$name $*: took $((after - before)) ms to end after SIGTERM"
  [ "$(wc -l <"$WORK/err")" -eq 1 ] && [ ! -s "$WORK/out" ] || fail "$name $*: output: $(cat "$WORK/out" "$WORK/err")"
  echo "ok: $name $* in window $wid: '$(cat "$WORK/err")', ended $((after - before)) ms after SIGTERM"
}
shown "$pane_id" "" "$VORTELL" --root --window-id "$pane_id" --seed 70000
shown "$saver_id" "$saver_id" "$MIRANTH" --root --pace 20
kill $pane $saver
wait $pane $saver 2>/dev/null  # gone from over the root window
shown root "" "$VORTELL" -root --hold 1e9 --fullscreen

# at_once ARGS...: vortell refuses ARGS and exits 2 at once, drawing nowhere.
at_once() {
  local before after status
  before=$(ms)
  "$VORTELL" "$@" >"$WORK/out" 2>"$WORK/err" </dev/null &
  wait_exit $! 5
  status=$?
  after=$(ms)
  [ $status -eq 2 ] || fail "vortell $*: exit status $status, not 2"
  [ "$(wc -l <"$WORK/err")" -eq 1 ] || fail "vortell $*: stderr: $(cat "$WORK/err")"
  [ -z "$(xdotool search --name '^vortell' 2>/dev/null)" ] || fail "vortell $*: opened a window"
  echo "ok: vortell $* exits 2 after $((after - before)) ms"
}
at_once --seed 70000
at_once --fullscreen --pace 0
at_once --root --window-id 0xnothing
at_once --root --window-id
XSCREENSAVER_WINDOW=nothing at_once --root --seed 70000
