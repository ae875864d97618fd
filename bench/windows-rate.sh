#!/usr/bin/env bash
# The CPU of the real Windows main window under Wine while the machine runs: the window shown
# in a fresh Xvfb, switched on for SECONDS (at most 35 s: the tick count is read from the end
# tower's angle), watched all the while that it stays mapped and viewable; reports the tick
# rate, the program's CPU, and the X server's and the Wine server's CPU over the same run.
# Usage: windows-rate.sh WINDOWS_BUILD_DIR [SECONDS]
# The prefix is WINEPREFIX if set, else a fresh one made for the run.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
# shellcheck source=scripts/wine-env.sh
source "$here/../scripts/wine-env.sh"
build_dir=$(realpath "${1:-build/windows}")
seconds=${2:-10}
scratch=$(mktemp -d)
log="$scratch/log"
app=
own_server=false
cleanup() {
    if [ -n "$app" ]; then kill "$app" 2>/dev/null || true; fi
    if [ "${WINE_OWN_PREFIX:-false}" = true ] || [ "$own_server" = true ]; then
        wineserver_cmd -k 2>/dev/null || true
    fi
    rm -rf "$scratch"
}
fail() { echo "windows-rate: $*" >&2; exit 1; }
# shellcheck source=scripts/start-xvfb.sh source-path=SCRIPTDIR/..
. "$here/../scripts/start-xvfb.sh"
on_exit cleanup
# A desktop session loads the user's X resources into the X server; a bare Xvfb has none, and
# then libX11 reads ~/.Xdefaults and ~/.Xdefaults-HOST again at every XGetDefault, which Wine's
# X11 driver calls each time a font is selected into a window's DC (Edit5's every repaint).
# An empty resource file stands in for the session's, so the figure is the program's and
# Wine's, not that file lookup's. WINDOWS_RATE_BARE_X=1 measures without it.
if [ "${WINDOWS_RATE_BARE_X:-0}" != 1 ]; then
    : >"$scratch/Xresources"
    export XENVIRONMENT="$scratch/Xresources"
fi
wine_use_given_or_fresh_prefix "$scratch/prefix"
# A server that stays for the whole run, so that its CPU can be read (or the one already
# serving the prefix).
if wineserver_cmd -p 2>/dev/null; then own_server=true; fi
server=
for pid in $(pgrep -x wineserver64; pgrep -x wineserver); do
    if { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX"; then
        server=$pid
    fi
done
[ -n "$server" ] || fail "no Wine server for $WINEPREFIX"

# shellcheck source=bench/rate-watch.sh
source "$here/rate-watch.sh"

"$WINE" "$build_dir/bench/windows_rate.exe" "$seconds" >"$log" 2>&1 &
app=$!
window=$(find_window Veldrana 30) || fail "no window captioned Veldrana"
for _ in $(seq 200); do grep -q '^running' "$log" && break; sleep 0.05; done
grep -q '^running' "$log" || fail "the machine did not start"
x_before=$(cpu_of "$XVFB_PID")
s_before=$(cpu_of "$server")
checks=0
while ! grep -q '^stopped' "$log"; do
    viewable "$window" || fail "the window left the screen during the run"
    checks=$((checks + 1))
    sleep 0.2
done
x_after=$(cpu_of "$XVFB_PID")
s_after=$(cpu_of "$server")
wait "$app" || fail "the program failed: $(cat "$log")"
app=
tr -d '\r' <"$log" | grep -v '^running$\|^stopped$'
wall=$(tr -d '\r' <"$log" | sed -n 's/^ticks: .* in \([0-9.]*\) s.*/\1/p')
awk -v a="$x_after" -v b="$x_before" -v c="$s_after" -v d="$s_before" -v w="$wall" 'BEGIN {
    printf "X server CPU: %.2f s: %.1f %% of one core\n", a - b, 100 * (a - b) / w
    printf "Wine server CPU: %.2f s: %.1f %% of one core\n", c - d, 100 * (c - d) / w
}'
echo "window on screen and viewable at all $checks checks during the run"
