#!/bin/sh
# The command line as a person uses it, through the real binary: each case
# gives the status and the whole first line of standard error. Bad input is
# one line with status 2 that names the command and its --help, and makes no
# directory; what cannot be written or read is one line with status 1. Needs
# GALLERY.
set -eu
: "${GALLERY:?GALLERY must name the attractor-gallery binary}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() { echo "FAIL: $*"; exit 1; }

# What some cases meet: a dangling link, a file, an atlas of another kind, a
# garbled one, miranth's record, and an atlas of one seed.
ln -s "$work/nowhere" dangling
touch plain-file
mkdir -p other/.seeds garbled/.seeds
printf '{"program": "miranth", "pictures": 1, "scale": null}\n' >other/.seeds/render.json
printf '{"program": "vor' >garbled/.seeds/render.json
printf '# miranth: the first picture of every run\n0 25 7a7fc58f 190c5d80\n' | gzip >miranth.gz
"$GALLERY" vortell --seeds 0 --out whole 2>/dev/null || fail "cannot render the atlas of seed 0"

# One case a line: STATUS|FIRST LINE OF STANDARD ERROR|ARGUMENTS (as the shell
# reads them, so '' is an empty argument).
g="attractor-gallery"
h="($g --help)"
ci="$g index"
cr="$g check-record"
po="$g poster"
while IFS='|' read -r status said args; do
  [ -n "$status" ] || continue
  eval "set -- $args"
  got=0; "$GALLERY" "$@" >out 2>err </dev/null || got=$?
  first=$(head -n 1 err)
  [ "$got" -eq "$status" ] || fail "exit $got, not $status, for: $args ($first)"
  [ "$first" = "$(eval "printf '%s' \"$said\"")" ] || fail "for: $args: $first"
  [ "$(wc -l <err)" -eq 1 ] || fail "more than one line for: $args: $(cat err)"
done <<'CASES'
2|$g: PROGRAM is missing: vortell or miranth $h|
2|$g: unknown program 'fractal' (vortell or miranth) $h|fractal
2|$g: unexpected empty argument $h|vortell ''
2|$g: unexpected argument 'c' (and 2 more) $h|vortell c b a
2|$g: unknown option '--bogus' $h|vortell --bogus=1
2|$g: --clock needs a time of day HH:MM:SS.CC, not '24:00:00.00' $h|vortell --clock 24:00:00.00
2|$g: --clock needs HH:MM:SS.CC after it, not the option '--pace' $h|vortell --clock --pace 2
2|$g: --trials needs N after it $h|vortell --trials
2|$g: --trials needs a whole number of at least 1 in digits, not '1e3' $h|vortell --trials 1e3
2|$g: --seed is given twice $h|vortell --seed 1 --seed 2
2|$g: --clock and --seed exclude each other $h|vortell --clock 12:34:56.78 --seed 5
2|$g: --seed needs a whole number from 0 to 65535 in digits, not 'a\\u202Eb\\x1b[2J' $h|vortell --seed "$(printf 'a\342\200\256b\033[2J')"
2|$g: --log needs FILE after it, not the option '--out' $h|vortell --log --out pictures
2|$g: --out needs DIR, not an empty word $h|vortell --out ''
2|$g: --out needs DIR after it, not the option '--shard' $h|vortell --seeds 0-3 --out --shard 0/2
2|$g: --seeds needs all, a seed A or a range A-B of seeds 0-65535 with A at most B, not '7-3' $h|vortell --seeds 7-3 --out a
2|$g: --seeds needs all, a seed A or a range A-B of seeds 0-65535 with A at most B, not '70000' $h|vortell --seeds 70000 --out a
2|$g: --shard needs K/N, the seeds s with s mod N = K, for 0 <= K < N <= 65536, not '4/4' $h|vortell --seeds all --out a --shard 4/4
2|$g: --jobs needs a whole number from 1 to 4096, not '0' $h|vortell --seeds all --out a --jobs 0
2|$g: --scale needs a whole number from 1 to 8, not '0' $h|vortell --scale 0
2|$g: --seeds renders the runs of many seeds; it takes neither --clock nor --seed $h|vortell --seeds all --out a --seed 3
2|$g: an atlas writes its catalogue into --out, not a trial log (--log) $h|vortell --seeds all --out a --log -
2|$g: --seeds needs --out DIR, the atlas's directory $h|vortell --seeds all
2|$g: --jobs belongs to an atlas (--seeds) $h|vortell --jobs 2
2|$ci: SHARD_DIR is missing: the shards' directories ($ci --help)|index
2|$ci: --out DIR is missing: the joined atlas's directory (new, or one of the shards) ($ci --help)|index a
2|$ci: --out needs DIR after it, not the option '--version' ($ci --help)|index a --out --version
2|$cr: RECORD is missing: the record file (gzip text) ($cr --help)|check-record vortell
2|$cr: unknown program 'vortel' (vortell or miranth) ($cr --help)|check-record vortel r
2|$cr: --jobs needs a whole number from 1 to 4096, not '0' ($cr --help)|check-record vortell r --jobs 0
2|$po: --size needs WxH, two whole numbers from 1 to 1000000 such as 3840x2160, not '0x100' ($po --help)|poster vortell --seed 1 --size 0x100 --out a/p.png
2|$po: a poster needs --seed N or --clock C ($po --help)|poster miranth --out a/p.png
2|$po: a poster needs --out FILE.png ($po --help)|poster vortell --seed 1
2|$po: --out needs FILE.png after it, not the option '--size' ($po --help)|poster vortell --seed 1 --out --size 100x100
2|$po: --depth needs 8 or 16, not '12' ($po --help)|poster miranth --seed 1 --depth 12 --out a/p.png
2|$po: --jobs needs a whole number from 1 to 4096, not '0' ($po --help)|poster vortell --seed 1 --jobs 0 --out a/p.png
2|$po: --picture needs a whole number from 1 to 1099511627776, not '0' ($po --help)|poster vortell --seed 1 --picture 0 --out p.png
2|$po: unexpected argument 'extra' ($po --help)|poster vortell --seed 1 --out p.png extra
1|$g: cannot write the log '/dev/full': No space left on device|vortell --seed 5 --log /dev/full
1|$g: cannot make the directory 'dangling': 'dangling' is a symbolic link to '$work/nowhere', which does not exist|vortell --seed 5 --out dangling
1|$g: cannot make the directory 'plain-file/pictures': 'plain-file' is a file, not a directory|vortell --seed 5 --out plain-file/pictures
1|$g: cannot make the directory 'dangling/.seeds': 'dangling' is a symbolic link to '$work/nowhere', which does not exist|vortell --seeds 0 --out dangling
1|$ci: cannot make the directory 'dangling': 'dangling' is a symbolic link to '$work/nowhere', which does not exist|index --out dangling whole
1|$g: 'other' holds the pictures of another atlas (miranth, 1 picture a seed, 320 x 200), not vortell, 2 pictures a seed, scale 3; give another --out, or the same program, --pictures and --scale|vortell --seeds 0 --out other --pictures 2 --scale 3
1|$g: 'garbled/.seeds/render.json' is garbled, so what 'garbled' holds is unknown; give another --out, or remove that file if it holds this atlas|vortell --seeds 0 --out garbled
1|$cr: 'miranth.gz' records the runs of miranth, not of vortell|check-record vortell miranth.gz
1|$cr: cannot read the record 'none.gz': No such file or directory|check-record vortell none.gz
CASES
[ ! -e a ] && [ ! -e pictures ] && [ ! -e --shard ] && [ ! -e --out ] || fail "bad input made a directory: $(ls)"

# A plain run asked for no file writes its picture here and names it.
"$GALLERY" vortell --seed 5 >out 2>err || fail "vortell --seed 5: status $?, $(cat err)"
[ "$(cat err)" = "attractor-gallery: wrote ./vortell-00.08.20.03-picture-0001.png" ] || fail "vortell --seed 5 said: $(cat err)"
[ -s vortell-00.08.20.03-picture-0001.png ] && [ ! -s out ] || fail "vortell --seed 5 wrote: $(ls)"
# ... and says so when its trials made none (trial 1 of seed 5 escapes).
"$GALLERY" vortell --seed 5 --trials 1 >out 2>err || fail "vortell --seed 5 --trials 1: status $?, $(cat err)"
[ "$(cat err)" = "attractor-gallery: no picture in 1 trial; nothing written" ] || fail "--trials 1 said: $(cat err)"
echo "all bad input refused"
