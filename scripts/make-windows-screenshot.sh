#!/usr/bin/env bash
# Makes docs/veldrana-windows.png: the Windows program under Wine in Xvfb, with Brazilian
# regional settings, switched on with Enter, some seconds in.
# Usage: make-windows-screenshot.sh [WINDOWS_BUILD_DIR] [SECONDS]
# The prefix is WINEPREFIX if set, else a fresh one made for the run.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/wine-env.sh
source scripts/wine-env.sh
build_dir=$(realpath "${1:-build/windows}")
seconds=${2:-8}
scratch=$(mktemp -d)
app=
cleanup() {
    if [ -n "$app" ]; then kill "$app" 2>/dev/null || true; fi
    if [ "${WINE_OWN_PREFIX:-false}" = true ]; then wineserver_cmd -k 2>/dev/null || true; fi
    rm -rf "$scratch"
}
# shellcheck source=scripts/start-xvfb.sh source-path=SCRIPTDIR/..
. scripts/start-xvfb.sh
on_exit cleanup
wine_use_given_or_fresh_prefix "$scratch/prefix"
LC_ALL=pt_BR.UTF-8 "$WINE" "$build_dir/app/veldrana.exe" >/dev/null 2>&1 &
app=$!
W=$(find_window Veldrana 30) || { echo "no window captioned Veldrana" >&2; exit 1; }
sleep 0.5
xdotool windowfocus --sync "$W"
xdotool key Return
sleep "$seconds"
eval "$(xdotool getwindowgeometry --shell "$W")"
mkdir -p docs
import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage docs/veldrana-windows.png
echo "docs/veldrana-windows.png"
