#!/bin/bash
# The preview pane of xscreensaver-settings: it runs a display mode as
# `PROGRAM --root --window-id ID` in a small window of its own (about
# 300 × 200). Each program draws there, exactly attractor-gallery's picture for
# its clock on the pane's scale, with -window-id (one dash) and a decimal id
# too, and ends on SIGTERM.
. "$(dirname "$0")/lib.sh"
"$X_WINDOW" create 300 200 >"$WORK/window" &
pane=$!
for _ in $(seq 50); do [ -s "$WORK/window" ] && break; sleep 0.1; done
wid=$(cat "$WORK/window")
[ -n "$wid" ] || fail "x_window made no window"

"$GALLERY" vortell --clock 08:15:30.00 --pictures 1 --out "$WORK/vortell" || fail "attractor-gallery failed"
env -u XSCREENSAVER_WINDOW "$VORTELL" --root --window-id "$wid" --clock 08:15:30.00 >"$WORK/out" 2>"$WORK/err" &
pid=$!
wait_picture "$wid" "$(png_of "$WORK/vortell" 1)" 25
[ -z "$(xdotool search --name '^vortell' 2>/dev/null)" ] || fail "vortell opened a window of its own"
end_quietly $pid TERM vortell
echo "ok: vortell in the 300 x 200 pane, ended $ended_ms ms after SIGTERM"

# miranth's first picture of this clock is its second trial's.
"$GALLERY" miranth --clock 12:00:00.00 --pictures 1 --out "$WORK/miranth" || fail "attractor-gallery failed"
env -u XSCREENSAVER_WINDOW "$MIRANTH" -root -window-id "$((wid))" --clock 12:00:00.00 >"$WORK/out" 2>"$WORK/err" &
pid=$!
wait_picture "$wid" "$(png_of "$WORK/miranth" 1)" 40
end_quietly $pid TERM miranth
echo "ok: miranth in the pane (decimal id, one dash), ended $ended_ms ms after SIGTERM"
kill $pane
