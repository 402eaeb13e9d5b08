#!/bin/bash
# Closing vortell's window while a picture grows ends it at once, exit 0.
. "$(dirname "$0")/lib.sh"
run_at 08:15:30 "$VORTELL"
pid=$!
wid=$(wait_window $pid vortell)
wait_title_like "$wid" "vortell $DASH seed [0-9]+ $DOT 08:15:30\.00 $DASH picture 1" 10
sleep 1
before=$(ms)
"$SEND_CLOSE" "$wid"
wait_exit $pid 5 || fail "exit status $?, stderr: $(cat "$WORK/err")"
after=$(ms)
[ $((after - before)) -le 1000 ] || fail "vortell took $((after - before)) ms to end after the close"
echo "ok: ended $((after - before)) ms after the close"
