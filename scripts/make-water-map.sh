#!/usr/bin/env bash
# Draws docs/water-map.png, the depth map in the documentation: one turn of the end tower at
# percent timer 50, every other setting at its default.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}
sim="$build_dir/tools/veldrana-sim/veldrana-sim"
[ -x "$sim" ] || { echo "build veldrana-sim first ($sim)" >&2; exit 1; }
mkdir -p docs
"$sim" --percent 50 --turns 1 --water-map docs/water-map.png
echo "wrote docs/water-map.png"
