#!/bin/bash
# The X server ends while a program draws: the program ends with one line of
# its own that names the display, status 1, at once (within 0.1 s on a quiet
# machine; the check allows a second for a loaded one), not with Xlib's
# "fatal IO error". The server is this test's own (xvfb.sh).
. "$(dirname "$0")/lib.sh"
server=$(tr -d ' \n' <"/tmp/.X${DISPLAY#:}-lock")
[ -n "$server" ] || fail "no server pid for $DISPLAY"
"$MIRANTH" --pace 0.5 >"$WORK/out" 2>"$WORK/err" </dev/null &
pid=$!
wid=$(wait_window $pid miranth)
sleep 1
running $pid || fail "miranth ended: $(cat "$WORK/err")"
before=$(ms)
kill "$server"
wait_end $pid 5
status=$?
after=$(ms)
[ $status -eq 1 ] || fail "exit status $status, not 1; stderr: $(cat "$WORK/err")"
printf 'miranth: lost the connection to display %s\n' "$DISPLAY" | cmp -s - "$WORK/err" || fail "stderr was: $(cat "$WORK/err")"
[ $((after - before)) -le 1000 ] || fail "took $((after - before)) ms to end"
echo "ok: ended $((after - before)) ms after the server was killed"
