#!/bin/sh
# An atlas's files as the command line leaves them: the same whatever the
# number of jobs; a run killed with kill -9, or stopped by a full disk, leaves
# no part-written file under a real name, and run again renders only what is
# missing and ends with the same files as an uninterrupted run. A plain run's
# PNG likewise. Needs GALLERY (the attractor-gallery binary). With the word
# posters, every atlas has posters (--poster-size), and they are held to the same.
set -eu
case ${1:-} in
  posters) atlas_options="--poster-size 96x72" ;;
  '') atlas_options= ;;
  *) echo "usage: $0 [posters]" >&2; exit 2 ;;
esac
: "${GALLERY:?GALLERY must name the attractor-gallery binary}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
seeds=0-159

# Every file of an atlas directory (its live page too) but the renderer's own
# .seeds/ and lock, and the same for a second directory: byte for byte.
same_atlas() {
  diff -r -x .seeds -x .atlas.lock "$1" "$2" >/dev/null || fail "$2 differs from $1: $(diff -rq -x .seeds -x .atlas.lock "$1" "$2" | head -3)"
  [ -z "$(find "$2" -name '*.tmp')" ] || fail "temporary files left in $2: $(find "$2" -name '*.tmp')"
}
# Every picture and kept seed of an unfinished directory is whole: the file
# of the finished atlas, byte for byte; and it has no catalogue yet.
whole_so_far() {
  [ ! -e "$2/catalogue.jsonl" ] || fail "$2 has a catalogue before its seeds are done"
  for file in $(cd "$2" && ls ./*.png ./posters/*.png 2>/dev/null); do
    cmp -s "$1/$file" "$2/$file" || fail "$2/$file is not the whole picture"
  done
  for kept in "$2"/.seeds/[0-9]*.jsonl; do
    [ -e "$kept" ] || continue
    seed=$(basename "$kept" .jsonl | sed 's/^0*\([0-9]\)/\1/')
    grep "^{\"seed\": $seed, " "$1/catalogue.jsonl" | cmp -s - "$kept" || fail "$kept is not seed $seed's lines"
  done
}

"$GALLERY" vortell --seeds "$seeds" $atlas_options --jobs 3 --out "$work/whole" || fail "rendering the atlas"
[ "$(wc -l <"$work/whole/catalogue.jsonl")" -eq 160 ] || fail "the catalogue has not 160 lines"
[ "$(sed 's/^{"seed": \([0-9]*\), .*/\1/' "$work/whole/catalogue.jsonl" | tr '\n' ' ')" = "$(seq -s ' ' 0 159) " ] ||
  fail "the catalogue is not in seed order"
"$GALLERY" vortell --seeds "$seeds" $atlas_options --jobs 1 --out "$work/one-job" || fail "rendering with one job"
same_atlas "$work/whole" "$work/one-job"
[ "$(ls -A "$work/whole/.seeds")" = render.json ] || fail "a complete atlas still keeps $(ls -A "$work/whole/.seeds")"

# Run again when complete: nothing is rendered, the same files.
inode=$(stat -c %i "$work/whole/vortell-seed-00000-picture-0001.png")
"$GALLERY" vortell --seeds "$seeds" $atlas_options --jobs 2 --out "$work/whole" || fail "running a complete atlas again"
same_atlas "$work/one-job" "$work/whole"
[ "$(stat -c %i "$work/whole/vortell-seed-00000-picture-0001.png")" = "$inode" ] || fail "a complete atlas was rendered again"

# kill -9 once a few seeds are done.
"$GALLERY" vortell --seeds "$seeds" $atlas_options --jobs 1 --out "$work/killed" &
pid=$!
tries=0
until [ "$(ls "$work/killed/.seeds" 2>/dev/null | grep -c '^[0-9].*jsonl$')" -ge 5 ]; do
  tries=$((tries + 1)); [ $tries -lt 3000 ] || fail "no seed was done in 30 s"; sleep 0.01
done
kill -9 $pid
wait $pid 2>/dev/null && fail "the run was not stopped" || true
[ ! -e "$work/killed/catalogue.jsonl" ] || fail "the run ended before it was killed; give it more seeds"
whole_so_far "$work/whole" "$work/killed"
first=$(cd "$work/killed" && ls ./*.png | head -1)
inode=$(stat -c %i "$work/killed/$first")
"$GALLERY" vortell --seeds "$seeds" $atlas_options --jobs 2 --out "$work/killed" || fail "resuming the killed run"
same_atlas "$work/whole" "$work/killed"
[ "$(stat -c %i "$work/killed/$first")" = "$inode" ] || fail "the resumed run rendered $first again"

# A full disk (a file size limit here): an error and status 1, no part-written file.
status=0
(ulimit -f 24; trap '' XFSZ; exec "$GALLERY" vortell --seeds "$seeds" $atlas_options --jobs 2 --out "$work/full") 2>"$work/full.err" ||
  status=$?
[ $status -eq 1 ] || fail "a full disk gave status $status"
[ "$(wc -l <"$work/full.err")" -eq 1 ] && grep -q 'cannot write .*File too large' "$work/full.err" ||
  fail "a full disk said: $(cat "$work/full.err")"
whole_so_far "$work/whole" "$work/full"
"$GALLERY" vortell --seeds "$seeds" $atlas_options --jobs 2 --out "$work/full" || fail "resuming after a full disk"
same_atlas "$work/whole" "$work/full"

# A plain run: a PNG whole or none, and status 1 when it cannot be written.
status=0
(ulimit -f 24; trap '' XFSZ; exec "$GALLERY" vortell --seed 0 --out "$work/plain") 2>/dev/null || status=$?
[ $status -eq 1 ] || fail "a plain run on a full disk gave status $status"
[ -z "$(ls -A "$work/plain")" ] || fail "a plain run on a full disk left $(ls -A "$work/plain")"
"$GALLERY" vortell --seed 0 --out "$work/plain" || fail "a plain run"
cmp -s "$work/plain/vortell-00.00.00.00-picture-0001.png" "$work/whole/vortell-seed-00000-picture-0001.png" ||
  fail "--seed 0 did not give the atlas's picture of seed 0"
[ -z "$(ls -A "$work/plain" | grep -v '^vortell-00.00.00.00-picture-0001.png$')" ] || fail "a plain run left $(ls -A "$work/plain")"

# Another atlas in the same directory is refused.
status=0
"$GALLERY" vortell --seeds 0-3 --pictures 2 $atlas_options --out "$work/whole" 2>"$work/other.err" || status=$?
[ $status -eq 1 ] && grep -q 'holds the pictures of another atlas' "$work/other.err" ||
  fail "another atlas in the same directory: status $status, $(cat "$work/other.err")"
if [ -n "$atlas_options" ]; then
  [ "$(ls "$work/whole/posters" | wc -l)" -eq 160 ] || fail "$(ls "$work/whole/posters" | wc -l) posters, not 160"
  # Another poster size, or none, into the atlas of posters is refused.
  for other in "--poster-size 72x96" ""; do
    status=0
    "$GALLERY" vortell --seeds "$seeds" $other --out "$work/whole" 2>"$work/other.err" || status=$?
    [ $status -eq 1 ] && grep -q 'holds the pictures of another atlas (vortell, 1 picture a seed, 320 x 200, posters 96x72)' "$work/other.err" ||
      fail "${other:-no posters} into an atlas of posters: status $status, $(cat "$work/other.err")"
  done
fi
echo "PASS: atlas files${atlas_options:+ with posters} whole after kill -9 and a full disk, resumed runs equal the uninterrupted one"
