#!/bin/bash
# Escape pressed while miranth draws a complete trial ends it only when that
# trial is over (the key is read at the next trial start), exit 0: the window
# shows the trial's finished picture, exactly attractor-gallery's, before it ends.
. "$(dirname "$0")/lib.sh"
"$GALLERY" miranth --clock 12:00:00.00 --pictures 1 --out "$WORK/gallery" || fail "attractor-gallery failed"
run_at 12:00:00 "$MIRANTH"
pid=$!
wid=$(wait_window $pid miranth)
wait_title_like "$wid" "miranth $DASH seed [0-9]+ $DOT 12:00:00\.00 $DASH trial 2" 10
sleep 1
xdotool key --window "$wid" Escape
wait_picture "$wid" "$(png_of "$WORK/gallery" 1)" 15
wait_exit $pid 15 || fail "exit status $?, stderr: $(cat "$WORK/err")"
echo "ok: the trial on view ran to its picture, then Escape ended miranth"
