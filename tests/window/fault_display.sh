#!/bin/bash
# A fault shows its report in the window in the window's font, stays until a
# key (keys pressed before the report are discarded), then exits 1; the same
# report goes to stderr. SIGTERM while the report waits ends the program at
# once, by that signal (tried first: a key sent with xdotool --window can stay down in
# the server and reach the next program).
. "$(dirname "$0")/lib.sh"
printf 'Illegal function call in module window_demo at address load_bad_palette\n\nHit any key to return to system\n' >"$WORK/expected"
"$WINDOW_DEMO" --fault >"$WORK/out" 2>"$WORK/err" &
pid=$!
wait_window $pid window_demo >/dev/null
# The report goes to stderr just before it shows and waits.
wait_until 10 "the report did not reach stderr" cmp -s "$WORK/err" "$WORK/expected"
before=$(ms)
kill -TERM $pid
wait_exit $pid 3
status=$?
after=$(ms)
[ $status -eq 143 ] || fail "exit status $status after SIGTERM, not death by it"
[ $((after - before)) -le 1000 ] || fail "took $((after - before)) ms to end after SIGTERM"
cmp -s "$WORK/err" "$WORK/expected" || fail "stderr was: $(cat "$WORK/err")"
echo "ok: ended $((after - before)) ms after SIGTERM"

"$WINDOW_DEMO" --fault >"$WORK/out" 2>"$WORK/err" &
pid=$!
wid=$(wait_window $pid window_demo)
wait_shown fault "$wid" "$WORK/expected" 10
cmp -s "$WORK/err" "$WORK/expected" || fail "stderr was: $(cat "$WORK/err")"
sleep 1
kill -0 $pid 2>/dev/null || fail "did not wait for a key"
xdotool key --window "$wid" shift   # not a key poll_key reports
sleep 0.5
kill -0 $pid 2>/dev/null || fail "Shift alone ended the wait"
xdotool key --window "$wid" space
wait_exit $pid 3
status=$?
[ $status -eq 1 ] || fail "exit status $status, not 1"
echo "ok: the report, then a key"
