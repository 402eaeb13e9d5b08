#!/bin/bash
# miranth --clock 12:00:00.00 replays that run: trial 2, its picture 1, exactly
# as attractor-gallery renders it, under a title naming the seed and the clock;
# SIGINT during the hold of that finished picture ends it within a
# second, by that signal, quietly. (A hold of 6 s, not the 2 s default, so
# that the checks on a loaded machine stay inside it.)
. "$(dirname "$0")/lib.sh"
"$GALLERY" miranth --clock 12:00:00.00 --pictures 1 --out "$WORK/gallery" || fail "attractor-gallery failed"
"$MIRANTH" --clock 12:00:00.00 --hold 6 >"$WORK/out" 2>"$WORK/err" &
pid=$!
wid=$(wait_window $pid miranth)
wait_title_like "$wid" "miranth $DASH seed [0-9]+ $DOT 12:00:00\.00 $DASH picture 1" 25
wait_picture "$wid" "$(png_of "$WORK/gallery" 1)" 3
# The finished picture stays 6 s before trial 3 begins: still within it.
[[ "$(title "$wid")" == *"picture 1" ]] || fail "the hold was over: $(title "$wid")"
end_quietly $pid INT miranth
echo "ok: ended $ended_ms ms after SIGINT"
