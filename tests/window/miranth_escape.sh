#!/bin/bash
# Escape pressed while miranth draws a complete trial ends it only when that
# trial is over (the key is read at the next trial start), exit 0.
. "$(dirname "$0")/lib.sh"
run_at 12:00:00 "$MIRANTH"
pid=$!
wid=$(wait_window $pid miranth)
wait_title_like "$wid" "miranth $DASH seed [0-9]+ $DOT 12:00:00\.00 $DASH trial 2" 10
sleep 1
before=$(ms)
xdotool key --window "$wid" Escape
sleep 1.5
kill -0 $pid 2>/dev/null || fail "Escape ended miranth before the trial was over"
wait_exit $pid 15 || fail "exit status $?, stderr: $(cat "$WORK/err")"
after=$(ms)
# Trial 2 draws 78400 points in about 7 s; 1 s of it had gone when Escape came.
[ $((after - before)) -ge 3000 ] || fail "ended $((after - before)) ms after Escape: before the trial was over"
echo "ok: ended $((after - before)) ms after Escape"
