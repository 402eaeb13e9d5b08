#!/bin/sh
# The Slurm job script for real: a one-node cluster started here (munged,
# slurmctld and slurmd with a key, sockets, ports, spool and state of their
# own under a temporary directory), the atlas of 24 seeds with 320 x 240
# posters submitted as an array of 4 shards and its join, and the joined
# atlas equal to a single run's (tasks that fail cancel their join instead),
# byte for byte, but for what rightly differs:
# .atlas.lock (the pid of its last writer) and .seeds/ (the single run's
# render settings; a join writes none). Every daemon is stopped at the end,
# however the test ends. Needs GALLERY and SCRIPT (the job script); skipped
# (77) when the daemons are not installed. Runs as root (as CI does) or as
# the user the daemons can run as.
set -u
: "${GALLERY:?GALLERY must name the attractor-gallery binary}"
: "${SCRIPT:?SCRIPT must name the Slurm job script}"
for daemon in munged mungekey slurmctld slurmd sbatch scontrol sinfo; do
  command -v "$daemon" >/dev/null 2>&1 || PATH=$PATH:/usr/sbin:/sbin
  command -v "$daemon" >/dev/null 2>&1 || { echo "SKIP: $daemon is not installed (Debian: munge, slurmctld, slurmd, slurm-client)"; exit 77; }
done
# The tasks run in a directory of their own.
GALLERY=$(realpath "$GALLERY") SCRIPT=$(realpath "$SCRIPT")
work=$(mktemp -d)
cluster=$work/cluster
fail() {
  echo "FAIL: $*"
  for log in "$cluster"/*.log "$work"/joined.shards/*.out; do [ -f "$log" ] && { echo "--- $log"; tail -n 20 "$log"; }; done
  exit 1
}
# The daemons by the pids they wrote: asked to end, waited for, killed if they do not.
stop_cluster() {
  scancel --quiet --full "--user=$(id -un)" 2>/dev/null
  for pid_file in "$cluster/slurmd.pid" "$cluster/slurmctld.pid" "$cluster/munged.pid"; do
    [ -s "$pid_file" ] || continue
    pid=$(cat "$pid_file")
    kill "$pid" 2>/dev/null || continue
    tries=0
    while kill -0 "$pid" 2>/dev/null && [ "$tries" -lt 50 ]; do sleep 0.2; tries=$((tries + 1)); done
    kill -9 "$pid" 2>/dev/null
  done
}
trap 'stop_cluster; rm -rf "$work"' EXIT
trap 'exit 1' INT TERM HUP
# munged wants every directory up to its socket open to all for search.
chmod 755 "$work"
mkdir -m 755 "$cluster" && mkdir -m 700 "$cluster/state" "$cluster/spool" || fail "cannot make the cluster's directories"

# Two free ports, for slurmctld and slurmd.
ports=$(python3 -c 'import socket
s = [socket.socket() for _ in range(2)]
for x in s: x.bind(("127.0.0.1", 0))
print(*[x.getsockname()[1] for x in s])') || fail "no free ports"
set -- $ports
user=$(id -un)
mungekey --create --keyfile="$cluster/munge.key" >/dev/null 2>&1 || fail "mungekey cannot make a key"
chmod 600 "$cluster/munge.key"
munged --key-file="$cluster/munge.key" --socket="$cluster/munge.socket" --pid-file="$cluster/munged.pid" \
  --log-file="$cluster/munged.log" --seed-file="$cluster/munged.seed" || fail "munged did not start"

export SLURM_CONF="$cluster/slurm.conf"
: >"$cluster/plugstack.conf"
cat >"$SLURM_CONF" <<END
ClusterName=atlastest
SlurmctldHost=localhost(127.0.0.1)
SlurmctldPort=$1
SlurmdPort=$2
SlurmUser=$user
SlurmdUser=$user
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$cluster/munge.socket
StateSaveLocation=$cluster/state
SlurmdSpoolDir=$cluster/spool
SlurmctldPidFile=$cluster/slurmctld.pid
SlurmdPidFile=$cluster/slurmd.pid
SlurmctldLogFile=$cluster/slurmctld.log
SlurmdLogFile=$cluster/slurmd.log
PlugStackConfig=$cluster/plugstack.conf
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
SwitchType=switch/none
MpiDefault=none
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
SchedulerType=sched/builtin
AccountingStorageType=accounting_storage/none
JobAcctGatherType=jobacct_gather/none
JobCompType=jobcomp/none
MinJobAge=600
ReturnToService=2
NodeName=localhost NodeAddr=127.0.0.1 CPUs=$(nproc) State=UNKNOWN
PartitionName=atlas Nodes=localhost Default=YES MaxTime=INFINITE State=UP
END
slurmctld -f "$SLURM_CONF" || fail "slurmctld did not start"
slurmd -f "$SLURM_CONF" -N localhost || fail "slurmd did not start"
# Until the node takes jobs (a minute at most).
tries=0
until [ "$(sinfo -h -o %t 2>/dev/null)" = idle ]; do
  tries=$((tries + 1))
  [ "$tries" -le 120 ] || fail "the node is not idle after a minute: $(sinfo -h -o '%t %E' 2>&1)"
  sleep 0.5
done

cd "$work" || fail "cannot enter $work"
# The ids the script prints ("array A, join J"), into $array and $join.
read_ids() {
  array=$(echo "$1" | sed -n 's/^array \([0-9]*\), join \([0-9]*\)$/\1/p')
  join=$(echo "$1" | sed -n 's/^array \([0-9]*\), join \([0-9]*\)$/\2/p')
  [ -n "$array" ] && [ -n "$join" ] || fail "the job script said '$1', not the two job ids"
}
state() { scontrol -o show job "$1" 2>/dev/null | sed -n 's/.*JobState=\([A-Z_]*\).*/\1/p' | sort -u | paste -sd' ' -; }
# Until job $1 has ended (two minutes at most); its state into $ended.
wait_end() {
  tries=0
  while :; do
    ended=$(state "$1")
    case $ended in COMPLETED | FAILED | CANCELLED | TIMEOUT | NODE_FAIL | OUT_OF_MEMORY) return ;; esac
    tries=$((tries + 1))
    [ "$tries" -le 240 ] || fail "job $1 has not ended after two minutes ($ended)"
    sleep 0.5
  done
}
submitted=$(ATTRACTOR_GALLERY=$GALLERY "$SCRIPT" -n 4 -c 1 joined vortell --seeds 0-23 --poster-size 320x240) ||
  fail "the job script did not submit: $submitted"
read_ids "$submitted"
wait_end "$join"
joined=$ended
[ "$(state "$array")" = COMPLETED ] || fail "the array's tasks ended $(state "$array")"
[ "$joined" = COMPLETED ] || fail "the join ended $joined"
tasks=$(scontrol -o show job "$array" | grep -c 'ArrayTaskId=[0-3] ')
[ "$tasks" -eq 4 ] || fail "$tasks array tasks, not 4"
for k in 0 1 2 3; do
  grep -q "\"shard\": \"$k/4\"" "joined.shards/$k/atlas.json" || fail "task $k did not render shard $k/4"
done

# Tasks that fail (here on bad input) cancel the join: it never runs.
submitted=$(ATTRACTOR_GALLERY=$GALLERY "$SCRIPT" -n 2 -c 1 broken vortell --seeds 0-3 --poster-size 0x0) ||
  fail "the job script did not submit the failing array: $submitted"
read_ids "$submitted"
wait_end "$join"
[ "$ended" = CANCELLED ] || fail "the join of failed tasks ended $ended, not CANCELLED"
[ "$(state "$array")" = FAILED ] || fail "the failing tasks ended $(state "$array")"
[ ! -e broken ] || fail "the join of failed tasks wrote broken/"

"$GALLERY" vortell --seeds 0-23 --poster-size 320x240 --jobs 2 --out single 2>/dev/null || fail "the single run failed"
posters=$(ls single/posters | wc -l)
[ "$posters" -eq "$(grep -c '"poster": ' single/catalogue.jsonl)" ] && [ "$posters" -gt 0 ] ||
  fail "$posters posters for $(grep -c '"poster": ' single/catalogue.jsonl) catalogue lines that name one"
diff -r -x .atlas.lock -x .seeds single joined >differences || fail "the joined atlas differs: $(head -n 5 differences)"
echo "PASS: 4 array tasks and their join equal the single run ($(wc -l <single/catalogue.jsonl) pictures, $posters posters)"
