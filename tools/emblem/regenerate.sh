#!/usr/bin/env bash
# Builds draw-emblem and redraws the emblem and the application icon into resources/.
# Run it after changing draw_emblem.cpp and commit the pictures with the change; a test fails
# while the committed pictures differ from what the program draws.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" --target draw-emblem -j"${JOBS:-2}"
"$build/tools/emblem/draw-emblem" "$root/resources"
echo "redrawn: $root/resources/{emblem.png,veldrana.png,veldrana-{192,256,512}.png,veldrana.ico}"
