#!/usr/bin/env bash
# veldrana-sim's batch throughput as a user runs it, every tick a CSV row to /dev/null, for two
# builds in turn (OLD, NEW, OLD, NEW, ...) so that the machine's load weighs on both alike.
#   bash bench/sim-throughput.sh [--rounds N] [--ticks T] OLD_CMD NEW_CMD   (defaults: 5, 2000000)
# Each CMD is a command prefix, quoted as one argument, to which `--ticks T` is added:
#   bash bench/sim-throughput.sh OLD_BUILD/tools/veldrana-sim/veldrana-sim \
#       build/tools/veldrana-sim/veldrana-sim
#   bash bench/sim-throughput.sh 'node OLD_WEB_BUILD/veldrana-sim.js' 'node build/web/veldrana-sim.js'
# Every run is timed by the wall clock (rows/s = T / wall seconds), with its user CPU time and
# the load average at its start beside. Ends with each side's median rows/s, its min and max,
# the median user CPU, and the ratio of the medians new/old. A run that fails stops the
# comparison with its error output and a non-zero status.
set -euo pipefail
usage() {
    echo "usage: $0 [--rounds N] [--ticks T] OLD_CMD NEW_CMD" >&2
    exit 2
}
rounds=5
ticks=2000000
while [ $# -gt 0 ]; do
    case "$1" in
        --rounds) [ $# -ge 2 ] || usage; rounds=$2; shift 2 ;;
        --ticks) [ $# -ge 2 ] || usage; ticks=$2; shift 2 ;;
        -*) usage ;;
        *) break ;;
    esac
done
[ $# -eq 2 ] || usage
[[ "$rounds" =~ ^[1-9][0-9]*$ && "$ticks" =~ ^[1-9][0-9]*$ ]] || usage
declare -A cmd=([old]=$1 [new]=$2)

log=$(mktemp -d)
trap 'rm -rf "$log"' EXIT

load() { cut -d' ' -f1-3 /proc/loadavg; }

# Runs one side once; prints "WALL USER" in seconds. bash -c lets CMD be any shell words,
# such as `env VAR=value node file.js`; exec keeps the extra shell out of the timing.
timed_run() {
    local TIMEFORMAT='%3R %3U' status=0
    { time bash -c "exec ${cmd[$1]} --ticks $ticks" >/dev/null 2>"$log/stderr"; } 2>"$log/time" ||
        status=$?
    if [ "$status" -ne 0 ]; then
        echo "sim-throughput: $1 run failed (status $status): ${cmd[$1]} --ticks $ticks" >&2
        cat "$log/stderr" >&2
        exit 1
    fi
    cat "$log/time"
}

echo "old: ${cmd[old]} --ticks $ticks > /dev/null"
echo "new: ${cmd[new]} --ticks $ticks > /dev/null"
for round in $(seq "$rounds"); do
    for side in old new; do
        at_start=$(load)
        times=$(timed_run "$side")
        read -r wall user <<<"$times"
        echo "$wall $user" >>"$log/$side"
        awk -v r="$round" -v s="$side" -v w="$wall" -v u="$user" -v n="$ticks" -v l="$at_start" \
            'BEGIN { printf "round %d %s: %.3f s wall, %.3f s user, %.0f rows/s (load %s)\n",
                     r, s, w, u, n / w, l }'
    done
done

# Median of the numbers on standard input, one a line.
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

declare -A rate
for side in old new; do
    awk -v n="$ticks" '{ printf "%.6f\n", n / $1 }' "$log/$side" >"$log/$side.rates"
    rate[$side]=$(median <"$log/$side.rates")
    awk -v s="$side" -v m="${rate[$side]}" -v u="$(cut -d' ' -f2 "$log/$side" | median)" '
        NR == 1 || $1 < lo { lo = $1 }
        NR == 1 || $1 > hi { hi = $1 }
        END { printf "%s: median %.0f rows/s (min %.0f, max %.0f), median user CPU %.3f s\n",
                     s, m, lo, hi, u }' "$log/$side.rates"
done
awk -v o="${rate[old]}" -v n="${rate[new]}" 'BEGIN { printf "new/old: %.3f\n", n / o }'
