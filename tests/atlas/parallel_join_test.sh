#!/bin/sh
# One atlas rendered as three shards at once by GNU parallel and joined equals
# the same atlas rendered by a single run: catalogue, atlas.json and every
# page byte for byte, and the same picture files. Needs GALLERY (the
# attractor-gallery binary).
set -eu
: "${GALLERY:?GALLERY must name the attractor-gallery binary}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
# 208 pictures: two pages, two pictures a seed.

parallel --will-cite --halt now,fail=1 "$GALLERY" vortell --seeds 0-103 --pictures 2 --shard {}/3 --jobs 1 \
  --out "$work/shard-{}" ::: 0 1 2 || fail "rendering the shards"
"$GALLERY" index --out "$work/joined" "$work"/shard-* || fail "joining the shards"
"$GALLERY" vortell --seeds 0-103 --pictures 2 --jobs 2 --out "$work/single" || fail "rendering the single run"

cd "$work/single"
pages=$(ls index*.html)
[ -n "$pages" ] || fail "the single run wrote no pages"
for file in catalogue.jsonl atlas.json $pages; do
  cmp "$file" "../joined/$file" || fail "$file differs"
done
[ "$(cd ../joined && ls index*.html)" = "$pages" ] || fail "the joined atlas has other pages"
pictures=$(ls ./*.png | wc -l)
[ "$pictures" -eq "$(wc -l <catalogue.jsonl)" ] || fail "$pictures PNGs for $(wc -l <catalogue.jsonl) catalogue lines"
[ "$(ls ./*.png)" = "$(cd ../joined && ls ./*.png)" ] || fail "the joined atlas has other PNGs"
for file in ./*.png; do cmp "$file" "../joined/$file" || fail "$file differs"; done
echo "PASS: 3 shards joined equal the single run ($pictures pictures, pages: $(echo $pages))"
