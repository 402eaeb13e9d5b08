#!/bin/bash
# vortell seeded from 08:15:30.00 shows, once its first picture is finished,
# exactly the picture attractor-gallery renders for that clock, under a title that names
# it, also after the window is resized to another shape (black margins); a key pressed while the finished picture is held ends the program within
# a second, exit 0 (Shift alone does not).
. "$(dirname "$0")/lib.sh"
"$GALLERY" vortell --clock 08:15:30.00 --pictures 1 --out "$WORK/gallery" || fail "attractor-gallery failed"
run_at 08:15:30 "$VORTELL"
pid=$!
wid=$(wait_window $pid vortell)
xdotool windowsize "$wid" 1000 700
wait_until 5 "the window was not resized" eval '[[ "$(geometry "$wid")" == 1000x700+* ]]'
wait_picture "$wid" "$WORK/gallery/vortell-08.15.30.00-picture-0001.png" 25
wait_title_like "$wid" "vortell $DASH seed [0-9]+ $DOT 08:15:30\.00 $DASH picture 1" 1
xdotool key --window "$wid" shift
sleep 0.2
kill -0 $pid 2>/dev/null || fail "Shift alone ended vortell"
before=$(ms)
xdotool key --window "$wid" x
wait_exit $pid 5 || fail "exit status $?, stderr: $(cat "$WORK/err")"
after=$(ms)
[ $((after - before)) -le 1000 ] || fail "vortell took $((after - before)) ms to end after the key"
[ ! -s "$WORK/err" ] || fail "stderr: $(cat "$WORK/err")"
echo "ok: ended $((after - before)) ms after the key"
