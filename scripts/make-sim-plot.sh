#!/usr/bin/env bash
# Draws veldrana-sim's pictures in the documentation:
# - docs/sim-plot.png: 4000 ticks at percent timer 60, the percent timer raised to 100 at
#   tick 2000, clockwise selected at tick 3000;
# - docs/water-map.png: the water of one turn at percent timer 50, every other setting at
#   its default.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}
sim="$build_dir/tools/veldrana-sim/veldrana-sim"
[ -x "$sim" ] || { echo "build veldrana-sim first ($sim)" >&2; exit 1; }
mkdir -p docs
"$sim" --ticks 4000 --percent 60 --change 2000:percent=100 --change 3000:direction=cw \
    --plot docs/sim-plot.png
echo "wrote docs/sim-plot.png"
"$sim" --percent 50 --turns 1 --water-map docs/water-map.png
echo "wrote docs/water-map.png"
