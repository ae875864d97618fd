#!/usr/bin/env bash
# The Linux veldrana-sim against the Windows veldrana-sim.exe under Wine, over the settings of
# scripts/compare-sim-model.sh.
#   scripts/compare-windows-model.sh [TICKS [LINUX_BUILD_DIR [WINDOWS_BUILD_DIR [BOUNDS...]]]]
# TICKS defaults to 1000000, the build folders to build and build/windows. BOUNDS are passed
# on to the comparison, which then fails where one is exceeded, e.g.
#   scripts/compare-windows-model.sh 100000 build build/windows --max-ulps '*_x=1'
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
exec "$here/compare-sim-model.sh" "${1:-1000000}" "${2:-build}/tools/veldrana-sim/veldrana-sim" \
    "$here/wine-run.sh" "${3:-build/windows}/tools/veldrana-sim/veldrana-sim.exe" "${@:4}"
