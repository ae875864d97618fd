#!/usr/bin/env bash
# Measures veldrana-sim end to end: the thinned run in ticks per second and the full CSV in
# rows per second, with hyperfine when it is installed (else with bash's clock).
set -euo pipefail
build_dir=${1:-build}
sim="$build_dir/tools/veldrana-sim/veldrana-sim"
[ -x "$sim" ] || { echo "build veldrana-sim first ($sim)" >&2; exit 1; }

thinned_ticks=10000000
full_ticks=2000000
thinned="$sim --ticks $thinned_ticks --every 100000 > /dev/null"
full="$sim --ticks $full_ticks > /dev/null"

# Prints the mean wall time of a command in seconds.
mean_seconds() {
    if command -v hyperfine >/dev/null 2>&1; then
        local csv
        csv=$(mktemp)
        hyperfine --warmup 1 --runs "${RUNS:-5}" --style none --export-csv "$csv" "$1" >/dev/null
        awk -F, 'NR == 2 { print $2 }' "$csv"
        rm -f "$csv"
    else
        local TIMEFORMAT=%R
        { time bash -c "$1"; } 2>&1
    fi
}

t=$(mean_seconds "$thinned")
awk -v t="$t" -v n="$thinned_ticks" -v c="$thinned" 'BEGIN {
    printf "%s\n  %.3f s, %.0f ticks/s, %.0f ns per tick\n", c, t, n / t, t / n * 1e9 }'
t=$(mean_seconds "$full")
awk -v t="$t" -v n="$full_ticks" -v c="$full" 'BEGIN {
    printf "%s\n  %.3f s, %.0f rows/s, %.0f ns per row\n", c, t, n / t, t / n * 1e9 }'
