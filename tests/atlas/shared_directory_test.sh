#!/bin/sh
# An atlas directory that several commands meet: a second run into a
# directory being written is refused at once (status 1, naming the run that
# writes it), with other seeds or a growing range, and so is a join into it or
# out of it; a run killed with kill -9 leaves no lock behind; SIGINT and
# SIGTERM leave no temporary file. Needs GALLERY (the attractor-gallery binary).
set -eu
: "${GALLERY:?GALLERY must name the attractor-gallery binary}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Waits until run $2 holds the lock on directory $1 (it writes its process id there).
wait_for_writer() {
  tries=0
  until [ "$(cat "$1/.atlas.lock" 2>/dev/null)" = "$2" ]; do
    tries=$((tries + 1)); [ $tries -lt 3000 ] || fail "run $2 did not take the lock of $1 in 30 s"; sleep 0.01
  done
}
# Starts an atlas run of vortell into directory $1 (the rest: its options) in
# the background, as $writer, and waits until it holds the lock.
start_writer() {
  dir=$1; shift
  "$GALLERY" vortell "$@" --out "$dir" 2>/dev/null &
  writer=$!
  wait_for_writer "$dir" $writer
}
# Runs a command that must be refused with status 1 and one line holding $1.
refused() {
  words=$1; shift
  status=0
  "$@" >"$work/refused.out" 2>"$work/refused.err" || status=$?
  [ $status -eq 1 ] && [ "$(wc -l <"$work/refused.err")" -eq 1 ] && grep -qF -- "$words" "$work/refused.err" ||
    fail "$*: status $status, said: $(cat "$work/refused.err")"
}
# The atlas in $1 holds seeds $2 to $3: in its atlas.json, catalogue and pictures.
holds() {
  grep -q "\"seeds\": \"$2-$3\"" "$1/atlas.json" || fail "$1/atlas.json: $(cat "$1/atlas.json")"
  [ "$(sed 's/^{"seed": \([0-9]*\), .*/\1/' "$1/catalogue.jsonl" | tr '\n' ' ')" = "$(seq -s ' ' "$2" "$3") " ] ||
    fail "$1/catalogue.jsonl does not hold seeds $2-$3"
  [ "$(ls "$1" | grep -c '\.png$')" -eq $(($3 - $2 + 1)) ] || fail "$1 has not $(($3 - $2 + 1)) pictures"
  [ -z "$(find "$1" -name '*.tmp')" ] || fail "temporary files left in $1: $(find "$1" -name '*.tmp')"
}

# Two runs with different seeds: the second is refused while the first writes.
start_writer "$work/a" --seeds 0-299 --jobs 1
refused "$work/a is being written by another run of attractor-gallery (process $writer)" \
  "$GALLERY" vortell --seeds 300-349 --jobs 1 --out "$work/a"
wait $writer || fail "the first run failed"
holds "$work/a" 0 299
"$GALLERY" vortell --seeds 300-349 --jobs 2 --out "$work/a" 2>/dev/null || fail "the second run, once the first had ended"
holds "$work/a" 0 349

# A growing run: a run of seeds it holds is refused meanwhile, and the atlas
# then names exactly what it holds.
start_writer "$work/a" --seeds 0-599 --jobs 1
refused "is being written by another run of attractor-gallery (process $writer)" \
  "$GALLERY" vortell --seeds 0-349 --jobs 1 --out "$work/a"
wait $writer || fail "the growing run failed"
holds "$work/a" 0 599

# kill -9: the lock goes with the process; the next run takes it at once.
start_writer "$work/a" --seeds 0-999 --jobs 1
kill -9 $writer
wait $writer 2>/dev/null && fail "the run was not killed" || true
"$GALLERY" vortell --seeds 0-999 --jobs 2 --out "$work/a" 2>/dev/null || fail "the run after kill -9"
holds "$work/a" 0 999

# Joins: not into a shard being written, nor out of it.
"$GALLERY" vortell --seeds 0-99 --shard 1/2 --jobs 2 --out "$work/s1" 2>/dev/null || fail "rendering shard 1/2"
start_writer "$work/s0" --seeds 0-599 --shard 0/2 --jobs 1
refused "$work/s0 is being written by another run of attractor-gallery (process $writer)" \
  "$GALLERY" index --out "$work/s0" "$work/s0" "$work/s1"
refused "$work/s0 is being written by another run of attractor-gallery (process $writer)" \
  "$GALLERY" index --out "$work/joined" "$work/s1" "$work/s0"
[ ! -e "$work/joined" ] || fail "a refused join made its directory"
kill $writer
wait $writer 2>/dev/null || true

# SIGINT and SIGTERM while pictures are being written: the run is stopped
# with a temporary in flight, signalled, and let go; it ends by the signal
# and leaves no temporary. (A background job starts with SIGINT ignored:
# env gives it back its default.)
for signal_and_number in INT:2 TERM:15; do
  signal=${signal_and_number%:*}
  caught=0
  for try in 1 2 3 4 5 6 7 8 9 10; do
    dir="$work/signal-$signal-$try"
    env --default-signal=INT "$GALLERY" vortell --seeds 0-199 --scale 8 --jobs 2 --out "$dir" 2>/dev/null &
    run=$!
    wait_for_writer "$dir" $run
    tries=0
    until [ -n "$(find "$dir" -maxdepth 1 -name '.*.tmp')" ] || [ $tries -ge 2000 ]; do tries=$((tries + 1)); done
    kill -STOP $run
    in_flight=$(find "$dir" -maxdepth 1 -name '.*.tmp')
    kill -"$signal" $run
    kill -CONT $run
    status=0
    wait $run || status=$?
    [ $status -eq $((128 + ${signal_and_number#*:})) ] || fail "SIG$signal: the run ended with status $status"
    [ -z "$(find "$dir" -name '*.tmp')" ] || fail "SIG$signal left $(find "$dir" -name '*.tmp')"
    if [ -n "$in_flight" ]; then caught=1; break; fi
  done
  [ $caught -eq 1 ] || fail "SIG$signal never came with a temporary in flight in 10 tries"
done
echo "PASS: one run a directory at a time, none stuck after kill -9, no temporary left by SIGINT or SIGTERM"
