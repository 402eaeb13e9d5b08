#!/bin/bash
# Compares the headless speed of two builds side by side, alternating their
# runs so that both see the same machine load:
#   1. attractor_bench (first pictures of a fixed clock, iterations per second),
#      ROUNDS alternating runs of each build, medians of the rates;
#   2. the headless tool on SEEDS seeds (the first picture of each, one process
#      per seed, one core), timed as a whole, ROUNDS alternating runs.
# Usage: bench/compare_speed.sh OLD_BUILD NEW_BUILD [ROUNDS] [SEEDS]
# where a build is a build directory; its tool is gallery/attractor-gallery (or
# gallery/gallery in builds from before the rename).
set -euo pipefail
old=$1 new=$2 rounds=${3:-5} seeds=${4:-40}
core=${CORE:-$(($(nproc) - 1))}  # the last core, unless CORE names one

tool() {
  if [[ -x $1/gallery/attractor-gallery ]]; then echo "$1/gallery/attractor-gallery"; else echo "$1/gallery/gallery"; fi
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# iterations/s of one benchmark run: name, build
bench_rate() {
  taskset -c "$core" "$2/bench/attractor_bench" --benchmark_filter="^$1\$" --benchmark_min_time=1 2>/dev/null |
    awk -v b="$1" '$1 == b { for (i = 1; i <= NF; i++) if ($i ~ /^iterations\/s=/) { sub(/iterations\/s=/, "", $i); r = $i } }
                   END { m = 1; if (r ~ /M\/s$/) m = 1e6; else if (r ~ /k\/s$/) m = 1e3; sub(/[kM]?\/s$/, "", r); printf "%.0f\n", r * m }'
}
# seconds for the first pictures of seeds 0 … SEEDS-1 of a program: program, build
tool_seconds() {
  local exe start end
  exe=$(tool "$2")
  start=$(date +%s.%N)
  for ((s = 0; s < seeds; s++)); do
    clock=$(printf '%02d:%02d:%02d.%02d' $((s * 7 % 24)) $((s * 13 % 60)) $((s * 29 % 60)) $((s % 100)))
    taskset -c "$core" "$exe" "$1" --clock "$clock" --pictures 1 --log /dev/null >/dev/null
  done
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# alternate MEASURE ARG: runs "MEASURE ARG BUILD" ROUNDS times for each build,
# alternating; prints the two medians, old then new.
alternate() {
  : >"$work/old" && : >"$work/new"
  for ((r = 0; r < rounds; r++)); do
    "$1" "$2" "$old" >>"$work/old"
    "$1" "$2" "$new" >>"$work/new"
  done
  echo "$(median <"$work/old") $(median <"$work/new")"
}

for program in Vortell Miranth; do
  read -r o n < <(alternate bench_rate "BM_${program}FirstPicture")
  printf '%s benchmark: %.3g -> %.3g iterations/s, %.2fx (medians of %d alternating runs)\n' \
    "$program" "$o" "$n" "$(echo "$n / $o" | bc -l)" "$rounds"
done

for program in vortell miranth; do
  read -r o n < <(alternate tool_seconds "$program")
  printf '%s headless tool, %d seeds: %.2f s -> %.2f s, %.2fx (medians of %d alternating runs)\n' \
    "$program" "$seeds" "$o" "$n" "$(echo "$o / $n" | bc -l)" "$rounds"
done
