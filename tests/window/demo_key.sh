#!/bin/bash
# The demo opens a 1280 × 960 window, draws, takes keys typed with xdotool as
# poll_key reports them (Shift alone gives nothing) and exits 0.
. "$(dirname "$0")/lib.sh"
"$WINDOW_DEMO" --keys 8 >"$WORK/out" 2>"$WORK/err" &
pid=$!
wid=$(wait_window $pid window_demo)
read -r w h < <(xwininfo -id "$wid" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')
[ "$w x $h" = "1280 x 960" ] || fail "window is $w x $h, not 1280 x 960"
for k in a shift shift+b Up alt+a ctrl+c F12 Escape Return; do xdotool key --window "$wid" $k; done
wait_exit $pid 10 || fail "exit status $?, stderr: $(cat "$WORK/err")"
expected=$'key 97\nkey 66\nkey 0 72\nkey 0 30\nkey 3\nkey 0 134\nkey 27\nkey 13'
[ "$(cat "$WORK/out")" = "$expected" ] || fail "keys were: $(cat "$WORK/out")"
[ ! -s "$WORK/err" ] || fail "stderr: $(cat "$WORK/err")"
echo ok
