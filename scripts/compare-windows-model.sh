#!/usr/bin/env bash
# Runs the same settings through the Linux veldrana-sim and the Windows veldrana-sim.exe (under
# Wine) and compares the two CSV runs row by row (scripts/sim-csv-compare.py): the state must
# be equal; for the points, headings and misalignments it counts where the two C libraries'
# sine, cosine and arc tangent made them differ, and by how much.
#   scripts/compare-windows-model.sh [TICKS [LINUX_BUILD_DIR [WINDOWS_BUILD_DIR [BOUNDS...]]]]
# TICKS defaults to 1000000, the build folders to build and build/windows. BOUNDS are passed
# on to the comparison, which then fails where one is exceeded, e.g.
#   scripts/compare-windows-model.sh 100000 build build/windows --max-ulps '*_x=1'
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ticks=${1:-1000000}
linux_sim=${2:-build}/tools/veldrana-sim/veldrana-sim
windows_sim=${3:-build/windows}/tools/veldrana-sim/veldrana-sim.exe
for program in "$linux_sim" "$windows_sim"; do
    [ -f "$program" ] || { echo "no $program: build both trees first (make build)" >&2; exit 2; }
done
bounds=("${@:4}")

# The percent timer at full, part and a small share; both directions; a reversal and a change
# of the percent timer part-way.
settings=(
    "--percent 100 --direction ccw"
    "--percent 60 --direction ccw"
    "--percent 30 --direction cw"
    "--percent 12.5 --direction cw"
    "--percent 80 --direction ccw --change $((ticks / 3)):direction=cw --change $((ticks * 2 / 3)):percent=45"
)
status=0
for setting in "${settings[@]}"; do
    read -r -a options <<<"$setting"
    echo "== $ticks ticks, $setting"
    python3 "$here/sim-csv-compare.py" \
        <("$linux_sim" --ticks "$ticks" "${options[@]}") \
        <("$here/wine-run.sh" "$windows_sim" --ticks "$ticks" "${options[@]}") \
        "${bounds[@]}" || status=1
done
exit $status
