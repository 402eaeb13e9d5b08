#!/bin/sh
# A real browser shows the atlas's first page: headless Chromium renders it to
# a screenshot in which the first thumbnail is the first picture itself (at
# 4:3, sharp), every thumbnail is a PNG beside it, and each opens that
# picture's view in the explorer.
# Needs GALLERY (the attractor-gallery binary); Chromium from CHROMIUM or PATH.
set -eu
: "${GALLERY:?GALLERY must name the attractor-gallery binary}"
CHROMIUM=${CHROMIUM:-$(command -v chromium || command -v chromium-browser || true)}
[ -n "$CHROMIUM" ] || { echo "no chromium on PATH (set CHROMIUM)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$GALLERY" vortell --seeds 0-11 --out "$work/atlas" || fail "rendering the atlas"
page="file://$work/atlas/index.html"

# A new profile each run; no network on this machine, so nothing that calls out.
browse() {
  set -- --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking \
    --disable-component-update --disable-sync --user-data-dir="$work/profile" "$@"
  [ "$(id -u)" -eq 0 ] && set -- --no-sandbox "$@"
  timeout 60 "$CHROMIUM" "$@" 2>>"$work/chromium.log"
}

browse --window-size=1280,1000 --hide-scrollbars --virtual-time-budget=5000 \
  --screenshot="$work/shot.png" "$page" >/dev/null || { cat "$work/chromium.log"; fail "screenshot"; }
[ -s "$work/shot.png" ] || fail "no screenshot"

# The page's own background; a thumbnail is a 320 × 240 box of other colours.
background='#1C1C1C'
pixels() { convert "$work/shot.png" -crop "$1" +repage -colorspace sRGB -depth 8 txt:- |
  awk '/^#/ {next} { for (i = 1; i <= NF; i++) if ($i ~ /^#[0-9A-F]+$/) { print $i; break } }'; }
# The first offset where `length` pixels in a row hold at most 5% of the background.
box_start() { awk -v bg="$background" -v n="$1" '
  { c[NR - 1] = ($1 != bg) }
  END { for (s = 0; s + n <= NR; s++) { if (!c[s]) continue; k = 0
          for (i = s; i < s + n; i++) k += c[i]
          if (k >= n * 0.95) { print s; exit } }
        print -1 }'; }

top=$(pixels 1x1000+174+0 | box_start 240)
[ "$top" -ge 0 ] || fail "no thumbnail in the screenshot's column 174 (a blank page?)"
left=$(pixels 1280x1+0+$((top + 120)) | box_start 320)
[ "$left" -ge 0 ] || fail "no thumbnail across the screenshot's row $((top + 120))"
convert "$work/shot.png" -crop "320x240+$left+$top" +repage "$work/thumbnail.png"

# The picture as a 4:3 monitor shows it: 320 × 200 stretched to 320 × 240, rows repeated.
first=$(sed -n 's/.*"file": "\([^"]*\)".*/\1/p;q' "$work/atlas/catalogue.jsonl")
[ -f "$work/atlas/$first" ] || fail "catalogue names no first picture"
convert "$work/atlas/$first" -filter point -resize '320x240!' "$work/expected.png"
different=$(compare -metric AE -fuzz 2% "$work/thumbnail.png" "$work/expected.png" null: 2>&1) || true
colours=$(identify -format '%k' "$work/thumbnail.png")
echo "first thumbnail at $left,$top: $colours colours, $different of 76800 pixels unlike $first"
[ "$colours" -ge 8 ] || fail "the thumbnail is nearly blank ($colours colours)"
[ "$different" -le 2304 ] || fail "the thumbnail is not the picture ($different pixels differ)"

# The thumbnails as the browser reads them: each a PNG file beside the page,
# linked to the explorer's view of the same seed and picture.
browse --dump-dom "$page" >"$work/dom.html" || fail "dump-dom"
grep -o '<a href="[^"]*"><img src="[^"]*"' "$work/dom.html" | sed 's/<a href="//; s/"><img src="/ /; s/"$//' >"$work/links"
count=$(grep -c . "$work/links") || true
pictures=$(grep -c '"file": "' "$work/atlas/catalogue.jsonl") || true
[ "$count" -eq "$pictures" ] && [ "$count" -gt 0 ] || fail "the page shows $count pictures, the catalogue has $pictures"
while read -r link picture; do
  [ "$(identify -format '%m %wx%h' "$work/atlas/$picture" 2>/dev/null)" = "PNG 320x200" ] ||
    fail "thumbnail $picture is not a 320x200 PNG beside the page"
  seed=$(echo "$picture" | sed 's/^vortell-seed-0*\([0-9][0-9]*\)-picture-0*\([0-9]*\)\.png$/\1 \2/')
  [ "$link" = "explore.html#seed=${seed% *}&amp;picture=${seed#* }" ] || fail "thumbnail $picture links $link"
done <"$work/links"
[ -f "$work/atlas/explore.html" ] || fail "no explorer beside the pages"
echo "PASS: page 1 shows the pictures; its $count thumbnails open their views in the explorer"
