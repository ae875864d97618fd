#!/usr/bin/env bash
# Runs the Linux veldrana-sim and another build of it (the Windows one under Wine, the
# WebAssembly one under node) on the same command lines and requires every output to be the
# same, byte for byte: the tick CSV of five settings and of one between the panel's
# auto-reverse angles, and the water report with its grid and profile CSV files at five, one of
# them a sector swept there and back, one with an end gun. Standard output is compared without carriage returns, which
# Windows puts before each line end. Where a tick run differs, scripts/sim-csv-compare.py says
# in which columns and rows.
#   scripts/compare-sim-outputs.sh TICKS SCRATCH_DIR LINUX_SIM LAUNCHER OTHER_SIM
# LAUNCHER runs OTHER_SIM with its arguments (scripts/wine-run.sh, node), in SCRATCH_DIR, so
# that the files it writes have plain relative names on every system.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [ $# -ne 5 ]; then
    echo "usage: $0 TICKS SCRATCH_DIR LINUX_SIM LAUNCHER OTHER_SIM" >&2
    exit 2
fi
ticks=$1 scratch=$2 linux_sim=$3 launcher=$4 other_sim=$5
for program in "$linux_sim" "$other_sim"; do
    [ -f "$program" ] || { echo "no $program: build both trees first (make build)" >&2; exit 2; }
done
linux_sim=$(cd "$(dirname "$linux_sim")" && pwd)/$(basename "$linux_sim")
other_sim=$(cd "$(dirname "$other_sim")" && pwd)/$(basename "$other_sim")
rm -rf "$scratch"
mkdir -p "$scratch/linux" "$scratch/other"
cd "$scratch"

# shellcheck source-path=SCRIPTDIR source=sim-settings.sh
source "$here/sim-settings.sh"
tick_settings_for "$ticks"
ticks_settings=("${tick_settings[@]}" "--percent 70 --reverse-at 20,110.5")
# Water: the default machine, a short one at a small share with a finer grid, a long one at
# full speed with the other sprinkler pattern and coarse cells, a sector across 0, and a half
# circle with an end gun on two stretches.
water_settings=(
    "--percent 50 --soil-intake 100"
    "--percent 12.5 --span-length 30 --cell-size 1.5 --direction cw"
    "--percent 100 --span-length 70 --pattern triangular --cell-size 6"
    "--percent 40 --reverse-at 300,75 --turns 2 --cell-size 2 --percent-table 20,60"
    "--percent 60 --reverse-at 0,180 --end-gun 25,30 --end-gun-on 30-60,150-180 --cell-size 2 --percent-table 30"
)

status=0
run_both() {  # NAME ARGUMENTS...: each build in its own folder, the same file names
    local name=$1
    shift
    (cd linux && "$linux_sim" "$@" >"$name.out")
    (cd other && "$launcher" "$other_sim" "$@" | tr -d '\r' >"$name.out")
}
same() {  # FILE: equal in both folders
    if ! cmp -s "linux/$1" "other/$1"; then
        echo "DIFFERENT: $1 ($(cmp "linux/$1" "other/$1" 2>&1 | head -n 1))"
        status=1
        return 1
    fi
    echo "same: $1 ($(wc -c <"linux/$1") bytes)"
}

for i in "${!ticks_settings[@]}"; do
    read -r -a options <<<"${ticks_settings[$i]}"
    echo "== $ticks ticks, ${ticks_settings[$i]}"
    run_both "ticks-$i" --ticks "$ticks" "${options[@]}"
    same "ticks-$i.out" || python3 "$here/sim-csv-compare.py" "linux/ticks-$i.out" \
        "other/ticks-$i.out" | tail -n 25 || true
done
for i in "${!water_settings[@]}"; do
    read -r -a options <<<"${water_settings[$i]}"
    echo "== water, ${water_settings[$i]}"
    run_both "water-$i" --water "${options[@]}" --water-csv "grid-$i.csv" \
        --water-profile "profile-$i.csv"
    same "water-$i.out" || true
    same "grid-$i.csv" || true
    same "profile-$i.csv" || true
done
exit $status
