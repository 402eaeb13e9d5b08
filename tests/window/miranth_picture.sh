#!/bin/bash
# miranth seeded from 12:00:00.00 (trial 1 given up, trial 2 complete) shows,
# once trial 2 is finished, exactly attractor-gallery's picture 1 under a title that
# names it; a letter pressed then is taken and ignored (the next trial starts);
# closing the window ends it at once, exit 0.
. "$(dirname "$0")/lib.sh"
"$GALLERY" miranth --clock 12:00:00.00 --pictures 1 --out "$WORK/gallery" || fail "attractor-gallery failed"
run_at 12:00:00 "$MIRANTH"
pid=$!
wid=$(wait_window $pid miranth)
# (The picture may look complete before its last iterations: wait for the trial's end.)
wait_title_like "$wid" "miranth $DASH seed [0-9]+ $DOT 12:00:00\.00 $DASH picture 1" 25
wait_picture "$wid" "$WORK/gallery/miranth-12.00.00.00-picture-0001.png" 1
xdotool key --window "$wid" q
wait_title_like "$wid" "miranth $DASH seed [0-9]+ $DOT 12:00:00\.00 $DASH trial 3" 2
sleep 0.5
kill -0 $pid 2>/dev/null || fail "a letter ended miranth"
before=$(ms)
"$SEND_CLOSE" "$wid"
wait_exit $pid 5 || fail "exit status $?, stderr: $(cat "$WORK/err")"
after=$(ms)
[ $((after - before)) -le 1000 ] || fail "miranth took $((after - before)) ms to end after the close"
[ ! -s "$WORK/err" ] || fail "stderr: $(cat "$WORK/err")"
echo "ok: ended $((after - before)) ms after the close"
