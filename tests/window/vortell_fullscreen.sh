#!/bin/bash
# vortell --fullscreen on a 16:9 display (1920 × 1080) covers the whole screen
# with the picture in a centred 4:3 area on black margins, exactly as
# attractor-gallery renders that clock, and no mouse cursor shows over it; the
# title names the seed and the clock given. A key ends it, exit 0.
. "$(dirname "$0")/lib.sh"
"$GALLERY" vortell --clock 08:15:30.00 --pictures 1 --out "$WORK/gallery" || fail "attractor-gallery failed"
"$VORTELL" --fullscreen --clock 08:15:30.00 >"$WORK/out" 2>"$WORK/err" &
pid=$!
wid=$(wait_window $pid vortell)
wait_geometry "$wid" "1920x1080+0+0" 5
wait_picture "$wid" "$WORK/gallery/vortell-08.15.30.00-picture-0001.png" 25
identify -format '%wx%h' "$WORK/shot.png" | grep -qx 1920x1080 || fail "the screenshot is not the whole screen"
wait_title_like "$wid" "vortell $DASH seed [0-9]+ $DOT 08:15:30\.00 $DASH picture 1" 1
"$X_WINDOW" cursor "$wid" >"$WORK/cursor" || fail "a mouse cursor shows over the picture: $(cat "$WORK/cursor")"
xdotool key --window "$wid" x
wait_exit $pid 5 || fail "exit status $?, stderr: $(cat "$WORK/err")"
[ ! -s "$WORK/err" ] || fail "stderr: $(cat "$WORK/err")"
echo ok
