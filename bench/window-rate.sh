#!/usr/bin/env bash
# The CPU of the real main window while the machine runs: the window shown in a fresh Xvfb,
# switched on for SECONDS (at most 35 s: the tick count is read from the end tower's angle),
# watched all the while that it stays mapped and viewable; reports the tick rate, the
# program's CPU and the X server's CPU over the same run.
# Usage: window-rate.sh BUILD_DIR [SECONDS]
set -euo pipefail
build_dir=$(realpath "${1:-build}")
seconds=${2:-10}
log=$(mktemp)
# shellcheck source=scripts/start-xvfb.sh source-path=SCRIPTDIR/..
. "$(dirname "$(realpath "$0")")/../scripts/start-xvfb.sh"
app=
cleanup() {
    if [ -n "$app" ]; then kill "$app" 2>/dev/null || true; fi
    rm -f "$log"
}
on_exit cleanup
fail() { echo "window-rate: $*" >&2; exit 1; }

# shellcheck source=bench/rate-watch.sh
source "$(dirname "$(realpath "$0")")/rate-watch.sh"

QT_QPA_PLATFORM=xcb "$build_dir/bench/window_rate" "$seconds" >"$log" 2>&1 &
app=$!
window=$(find_window Veldrana 20) || fail "no window captioned Veldrana"
for _ in $(seq 100); do grep -q '^running' "$log" && break; sleep 0.05; done
grep -q '^running' "$log" || fail "the machine did not start"
x_before=$(cpu_of "$XVFB_PID")
checks=0
while ! grep -q '^stopped' "$log"; do
    if ! viewable "$window"; then
        # The program closes its window right after it stops.
        grep -q '^stopped' "$log" && break
        fail "the window left the screen during the run: $(xwininfo -id "$window" 2>&1 | grep -i 'state\|error')"
    fi
    checks=$((checks + 1))
    sleep 0.2
done
x_after=$(cpu_of "$XVFB_PID")
wait "$app" || fail "the program failed: $(cat "$log")"
app=
grep -v '^running$\|^stopped$' "$log"
wall=$(sed -n 's/^ticks: .* in \([0-9.]*\) s.*/\1/p' "$log")
awk -v a="$x_after" -v b="$x_before" -v w="$wall" \
    'BEGIN { printf "X server CPU: %.2f s: %.1f %% of one core\n", a - b, 100 * (a - b) / w }'
echo "window on screen and viewable at all $checks checks during the run"
