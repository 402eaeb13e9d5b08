#!/bin/bash
# Closing the window (as a window manager's close button does) ends the program at once, status 0.
. "$(dirname "$0")/lib.sh"
"$WINDOW_DEMO" --keys 1 >"$WORK/out" 2>"$WORK/err" &
pid=$!
wid=$(wait_window $pid window_demo)
"$SEND_CLOSE" "$wid"
wait_exit $pid 2 || fail "exit status $?, stderr: $(cat "$WORK/err")"
[ ! -s "$WORK/out" ] || fail "took a key: $(cat "$WORK/out")"
echo ok
