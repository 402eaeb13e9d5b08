#!/bin/bash
# As a screensaver: with XSCREENSAVER_WINDOW naming a window (made here as a
# saver makes one), vortell opens no window of its own and draws in that one,
# 4:3 on black margins, exactly attractor-gallery's picture for its clock,
# after the window has changed shape; it takes no keys, and SIGTERM ends it
# within a second, by that signal, quietly. Then with -root and no window given,
# it draws on the root window and SIGINT ends it the same way.
. "$(dirname "$0")/lib.sh"
"$GALLERY" vortell --clock 08:15:30.00 --pictures 1 --out "$WORK/gallery" || fail "attractor-gallery failed"
expected=$WORK/gallery/vortell-08.15.30.00-picture-0001.png
"$X_WINDOW" create 800 500 >"$WORK/window" &
saver=$!
for _ in $(seq 50); do [ -s "$WORK/window" ] && break; sleep 0.1; done
wid=$(cat "$WORK/window")
[ -n "$wid" ] || fail "x_window made no window"

XSCREENSAVER_WINDOW=$wid "$VORTELL" -root --clock 08:15:30.00 >"$WORK/out" 2>"$WORK/err" &
pid=$!
# The saver's window changes shape while the picture grows (both shapes at
# least 2 window pixels a screen pixel, where the screenshot check samples exactly).
sleep 1
xdotool windowsize "$wid" 700 560
wait_geometry "$wid" "700x560+0+0" 2
wait_picture "$wid" "$expected" 25
[ -z "$(xdotool search --name '^vortell' 2>/dev/null)" ] || fail "vortell opened a window of its own"
[ "$(title "$wid")" = x_window ] || fail "the saver's window was renamed '$(title "$wid")'"
xdotool key --window "$wid" x
sleep 0.5
kill -0 $pid 2>/dev/null || fail "a key ended vortell in the saver's window"
end_quietly $pid TERM vortell
kill $saver
echo "ok: ended $ended_ms ms after SIGTERM"

"$VORTELL" -root --clock 08:15:30.00 >"$WORK/out" 2>"$WORK/err" &
pid=$!
wait_picture root "$expected" 25
end_quietly $pid INT vortell
echo "ok: on the root window, ended $ended_ms ms after SIGINT"
