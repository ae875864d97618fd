#!/usr/bin/env bash
# Draws docs/sim-plot.png, the picture in the README: 4000 ticks at percent timer 60, the
# percent timer raised to 100 at tick 2000, clockwise selected at tick 3000.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}
sim="$build_dir/tools/veldrana-sim/veldrana-sim"
[ -x "$sim" ] || { echo "build veldrana-sim first ($sim)" >&2; exit 1; }
mkdir -p docs
"$sim" --ticks 4000 --percent 60 --change 2000:percent=100 --change 3000:direction=cw \
    --plot docs/sim-plot.png
echo "wrote docs/sim-plot.png"
