#!/bin/bash
# With no display to open, set_graphics_mode stops with "Illegal function
# call": the report on stderr, exit 1, no wait for a key.
. "$(dirname "$0")/lib.sh"
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$WINDOW_DEMO" >"$WORK/out" 2>"$WORK/err" </dev/null &
pid=$!
wait_exit $pid 5
status=$?
[ $status -eq 1 ] || fail "exit status $status, not 1"
printf 'Illegal function call in module window_demo at address draw_bands\n\nHit any key to return to system\n' >"$WORK/expected"
cmp -s "$WORK/err" "$WORK/expected" || fail "stderr was: $(cat "$WORK/err")"
[ ! -s "$WORK/out" ] || fail "stdout: $(cat "$WORK/out")"
echo ok
