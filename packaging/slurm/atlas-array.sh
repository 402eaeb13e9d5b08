#!/bin/sh
# An atlas rendered as a Slurm job array: one shard of the seeds a task, each
# into a directory of its own, then a job that joins them into the atlas once
# every task has succeeded.
#
#   atlas-array.sh [-n TASKS] [-c CPUS] DIR PROGRAM ATLAS_OPTIONS...
#   e.g. atlas-array.sh -n 16 -c 8 atlas/vortell vortell --seeds all --poster-size 3840x2160
#
# submits TASKS tasks (default 16) of CPUS cores each (default 4): task K runs
#   attractor-gallery PROGRAM ATLAS_OPTIONS --shard K/TASKS --jobs CPUS --out DIR.shards/K
# and, afterok, the join
#   attractor-gallery index --out DIR DIR.shards/0 ... DIR.shards/TASKS-1
# Slurm's logs go to DIR.shards/. It prints the ids of the array and of the
# join. sbatch's other settings come from its environment (SBATCH_PARTITION,
# SBATCH_TIMELIMIT, SBATCH_ACCOUNT, ...); ATTRACTOR_GALLERY names the tool if
# it is not attractor-gallery on the PATH. A task that failed or was stopped
# renders only what is missing when it runs again: submit the same command
# again, and the join follows.
set -eu
gallery=${ATTRACTOR_GALLERY:-attractor-gallery}
usage() {
  echo "usage: ${0##*/} [-n TASKS] [-c CPUS] DIR PROGRAM ATLAS_OPTIONS..." >&2
  exit 2
}
whole() { case $2 in '' | *[!0-9]* | 0*) echo "${0##*/}: $1 needs a whole number of at least 1, not '$2'" >&2; exit 2 ;; esac; }

# The parts Slurm runs: a task of the array, and the join.
case ${1:-} in
  --task)
    shards=$2 tasks=$3
    shift 3
    exec "$gallery" "$@" --shard "$SLURM_ARRAY_TASK_ID/$tasks" --jobs "${SLURM_CPUS_PER_TASK:-1}" \
      --out "$shards/$SLURM_ARRAY_TASK_ID"
    ;;
  --join)
    dir=$2 shards=$3 tasks=$4
    set --
    k=0
    while [ "$k" -lt "$tasks" ]; do set -- "$@" "$shards/$k"; k=$((k + 1)); done
    exec "$gallery" index --out "$dir" "$@"
    ;;
esac

tasks=16 cpus=4
while getopts n:c: option; do
  case $option in
    n) whole -n "$OPTARG"; tasks=$OPTARG ;;
    c) whole -c "$OPTARG"; cpus=$OPTARG ;;
    *) usage ;;
  esac
done
shift $((OPTIND - 1))
[ $# -ge 2 ] || usage
case $1 in /*) dir=$1 ;; *) dir=$PWD/$1 ;; esac
shift
shards=$dir.shards
mkdir -p "$shards"
array=$(sbatch --parsable --job-name="atlas-$1" --array=0-$((tasks - 1)) --cpus-per-task="$cpus" \
  --output="$shards/slurm-%A_%a.out" "$0" --task "$shards" "$tasks" "$@")
array=${array%%;*}
join=$(sbatch --parsable --job-name="atlas-$1-join" --dependency=afterok:"$array" --kill-on-invalid-dep=yes \
  --output="$shards/slurm-%j-join.out" "$0" --join "$dir" "$shards" "$tasks")
echo "array $array, join ${join%%;*}"
