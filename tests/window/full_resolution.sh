#!/bin/bash
# --resolution full in a 1600 × 1200 window: once the first picture is
# finished, the window holds exactly attractor-gallery's poster of that size
# (8 bits), pixel for pixel, for both programs. vortell full screen, in its
# own window, under the title that names picture 1; miranth (trial 1 given up,
# trial 2 the picture) as a saver's preview pane, in a given window that grows
# to 1600 × 1200 while the trial draws, so it draws anew at the new size.
. "$(dirname "$0")/lib.sh"
"$GALLERY" poster vortell --clock 08:15:30.00 --size 1600x1200 --out "$WORK/vortell.png" || fail "no vortell poster"
"$GALLERY" poster miranth --clock 12:00:00.00 --size 1600x1200 --out "$WORK/miranth.png" || fail "no miranth poster"

"$VORTELL" --fullscreen --resolution full --clock 08:15:30.00 >"$WORK/out" 2>"$WORK/err" &
pid=$!
wid=$(wait_window $pid vortell)
wait_geometry "$wid" "1600x1200+0+0" 5
wait_title_like "$wid" "vortell $DASH seed [0-9]+ $DOT 08:15:30\.00 $DASH picture 1" 10
wait_shown poster "$wid" "$WORK/vortell.png" 60
# Still picture 1: the exact run's pace and hold, not the drawing's, decide.
[[ "$(title "$wid")" == *"picture 1" ]] || fail "vortell is past picture 1: $(title "$wid")"
xdotool key --window "$wid" x
wait_exit $pid 10 || fail "vortell: exit status $?, stderr: $(cat "$WORK/err")"
[ ! -s "$WORK/err" ] || fail "vortell's stderr: $(cat "$WORK/err")"
echo "ok: vortell full screen shows its 1600x1200 poster"

"$X_WINDOW" create 640 480 >"$WORK/window" &
saver=$!
for _ in $(seq 50); do [ -s "$WORK/window" ] && break; sleep 0.1; done
given=$(cat "$WORK/window")
[ -n "$given" ] || fail "x_window made no window"
"$MIRANTH" --root --window-id "$given" --resolution full --clock 12:00:00.00 >"$WORK/out" 2>"$WORK/err" &
pid=$!
sleep 2
xdotool windowsize "$given" 1600 1200
wait_geometry "$given" "1600x1200+0+0" 5
wait_shown poster "$given" "$WORK/miranth.png" 120
end_quietly $pid TERM miranth
kill $saver
echo "ok: miranth in a given window, resized, shows its 1600x1200 poster"
