#!/usr/bin/env bash
# Runs the Windows tick-rate harness under Wine in a fresh Xvfb: the real window, shown,
# switched on for SECONDS. Also reports what the X server and the Wine server spent meanwhile.
# Usage: windows-rate.sh WINDOWS_BUILD_DIR [SECONDS]
# The prefix is WINEPREFIX if set, else the one the Windows tests share.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
# shellcheck source=scripts/wine-env.sh
source "$here/../scripts/wine-env.sh"
build_dir=$(realpath "${1:-build/windows}")
seconds=${2:-10}
fd_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$fd_file" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -f "$fd_file"' EXIT
for _ in $(seq 50); do [ -s "$fd_file" ] && break; sleep 0.1; done
DISPLAY=":$(cat "$fd_file")"
export DISPLAY
wine_use_prefix "${WINEPREFIX:-$(wine_default_prefix)}"
wine_add_windows_fonts
wineserver_cmd -p  # a server that stays, so that its CPU can be read
server=$(pgrep -n -f "^$WINESERVER" || pgrep -n wineserver)

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
x0=$(cpu_ticks "$xvfb")
s0=$(cpu_ticks "$server")
t0=$(date +%s.%N)
"$WINE" "$build_dir/bench/windows_rate.exe" "$seconds" | tr -d '\r'
t1=$(date +%s.%N)
x1=$(cpu_ticks "$xvfb")
s1=$(cpu_ticks "$server")
awk -v x=$((x1 - x0)) -v s=$((s1 - s0)) -v hz="$hz" -v t0="$t0" -v t1="$t1" 'BEGIN {
    wall = t1 - t0
    printf "whole run %.1f s (start-up included): Xvfb %.1f %%, wineserver %.1f %% of one core\n",
           wall, 100 * x / hz / wall, 100 * s / hz / wall
}'
wineserver_cmd -k
