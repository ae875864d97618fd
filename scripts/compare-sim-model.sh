#!/usr/bin/env bash
# Runs the same settings through the Linux veldrana-sim and another build of it (the Windows
# one under Wine, the WebAssembly one under node) and compares the two CSV runs row by row
# (scripts/sim-csv-compare.py): the state must be equal; for the points, headings and
# misalignments it counts where the two builds' sine, cosine and arc tangent made them differ,
# and by how much.
#   scripts/compare-sim-model.sh TICKS LINUX_SIM LAUNCHER OTHER_SIM [BOUNDS...]
# LAUNCHER runs OTHER_SIM with its arguments (scripts/wine-run.sh, node). BOUNDS are passed on
# to the comparison, which then fails where one is exceeded, e.g.
#   scripts/compare-sim-model.sh 100000 build/tools/veldrana-sim/veldrana-sim \
#       node build/web/veldrana-sim.js --max-ulps '*_heading=2'
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [ $# -lt 4 ]; then
    echo "usage: $0 TICKS LINUX_SIM LAUNCHER OTHER_SIM [BOUNDS...]" >&2
    exit 2
fi
ticks=$1 linux_sim=$2 launcher=$3 other_sim=$4
for program in "$linux_sim" "$other_sim"; do
    [ -f "$program" ] || { echo "no $program: build both trees first (make build)" >&2; exit 2; }
done
bounds=("${@:5}")

# shellcheck source-path=SCRIPTDIR source=sim-settings.sh
source "$here/sim-settings.sh"
tick_settings_for "$ticks"
settings=("${tick_settings[@]}")
status=0
for setting in "${settings[@]}"; do
    read -r -a options <<<"$setting"
    echo "== $ticks ticks, $setting"
    python3 "$here/sim-csv-compare.py" \
        <("$linux_sim" --ticks "$ticks" "${options[@]}") \
        <("$launcher" "$other_sim" --ticks "$ticks" "${options[@]}") \
        "${bounds[@]}" || status=1
done
exit $status
