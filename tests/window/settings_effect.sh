#!/bin/bash
# The settings xscreensaver-settings gives: --pace changes the speed but not
# the picture (miranth at 10 times the pace draws exactly attractor-gallery's
# picture), and --hold keeps the finished picture on view that long: 30 s,
# where the default 2 s would have started trial 3 long before; SIGTERM in
# that hold still ends it at once.
. "$(dirname "$0")/lib.sh"
"$GALLERY" miranth --clock 12:00:00.00 --pictures 1 --out "$WORK/gallery" || fail "attractor-gallery failed"
"$MIRANTH" --clock 12:00:00.00 --pace 10 --hold 30 >"$WORK/out" 2>"$WORK/err" &
pid=$!
wid=$(wait_window $pid miranth)
wait_title_like "$wid" "miranth $DASH seed [0-9]+ $DOT 12:00:00\.00 $DASH picture 1" 25
wait_picture "$wid" "$(png_of "$WORK/gallery" 1)" 2
sleep 5
[[ "$(title "$wid")" == *"picture 1" ]] || fail "the 30 s hold was over after 5 s: $(title "$wid")"
wait_picture "$wid" "$(png_of "$WORK/gallery" 1)" 1
end_quietly $pid TERM miranth
echo "ok: picture 1 at pace 10, held past 5 s, ended $ended_ms ms after SIGTERM"
