#!/usr/bin/env bash
# Makes docs/veldrana.png: the real program in Xvfb, switched on with Enter, some seconds in.
# Usage: make-screenshot.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=$(realpath "${1:-build}")
seconds=${2:-8}
# shellcheck source=scripts/start-xvfb.sh source-path=SCRIPTDIR/..
. scripts/start-xvfb.sh
app=
stop_app() { [ -z "$app" ] || kill "$app" 2>/dev/null; }
on_exit stop_app
LC_ALL=pt_BR.UTF-8 "$build_dir/app/veldrana" >/dev/null 2>&1 &
app=$!
W=$(find_window Veldrana 20) || { echo "no window captioned Veldrana" >&2; exit 1; }
xdotool windowfocus --sync "$W"
xdotool key Return
sleep "$seconds"
eval "$(xdotool getwindowgeometry --shell "$W")"
mkdir -p docs
import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage docs/veldrana.png
echo "docs/veldrana.png"
