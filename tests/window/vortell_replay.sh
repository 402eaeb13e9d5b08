#!/bin/bash
# vortell --clock 08:15:30.00 names in its title the seed that clock gives (as
# attractor-gallery's log names it), and the clock; SIGTERM while its picture
# grows ends it within a second, by that signal, quietly. vortell --seed with that
# seed replays the same run under the seed's earliest clock, which the title
# names (as attractor-gallery --seed does): pictures 1 and 2 exactly as
# attractor-gallery renders them for 08:15:30.00 and for that seed.
. "$(dirname "$0")/lib.sh"
"$GALLERY" vortell --clock 08:15:30.00 --pictures 2 --out "$WORK/gallery" || fail "attractor-gallery failed"
"$VORTELL" --clock 08:15:30.00 >"$WORK/out" 2>"$WORK/err" &
pid=$!
wid=$(wait_window $pid vortell)
wait_title_like "$wid" "vortell $DASH seed [0-9]+ $DOT 08:15:30\.00 $DASH picture 1" 10
seed=$(title "$wid" | sed -E 's/.* seed ([0-9]+) .*/\1/')
"$GALLERY" vortell --clock 08:15:30.00 --trials 1 --log - | grep -q "^{\"seed\": $seed, \"clock\": \"08:15:30.00\"" ||
  fail "the title's seed $seed is not the log's"
sleep 1
end_quietly $pid TERM vortell
echo "ok: seed $seed, ended $ended_ms ms after SIGTERM"

"$VORTELL" --seed "$seed" >"$WORK/out" 2>"$WORK/err" &
pid=$!
wid=$(wait_window $pid vortell)
wait_title_like "$wid" "vortell $DASH seed $seed $DOT [0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{2} $DASH picture 1" 10
clock=$(title "$wid" | sed -E "s/.* $DOT ([0-9:.]+) .*/\1/")
"$GALLERY" vortell --seed "$seed" --pictures 2 --out "$WORK/seeded" || fail "attractor-gallery --seed failed"
[ -f "$WORK/seeded/vortell-${clock//:/.}-picture-0002.png" ] || fail "$clock is not the earliest clock of seed $seed: $(ls "$WORK/seeded")"
cmp -s "$(png_of "$WORK/gallery" 2)" "$(png_of "$WORK/seeded" 2)" || fail "seed $seed and 08:15:30.00 render other pictures"
for p in 1 2; do
  wait_title_like "$wid" "vortell $DASH seed $seed $DOT $clock $DASH picture $p" 15
  wait_picture "$wid" "$(png_of "$WORK/gallery" $p)" 15
done
end_quietly $pid INT vortell
echo "ok: seed $seed from $clock, pictures 1 and 2"
