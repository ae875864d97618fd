# shellcheck shell=bash
# Sourced, not run: starts a private X server (Xvfb, 1600 x 1000) on a free display, points
# DISPLAY at it for this script and ends it when the script exits. Qt programs started after
# this draw on it (QT_QPA_PLATFORM is unset). `on_exit FUNCTION` adds a function to run on
# exit before the server ends, for the script's own clean-up (a trap of its own would
# replace this one).
# Used by the end-to-end tests, the screenshot scripts and the window benchmarks of both
# front-ends, which find their windows with find_window (find-window.sh, sourced here too).

# shellcheck source=scripts/find-window.sh
. "$(dirname "${BASH_SOURCE[0]}")/find-window.sh"

_xvfb_on_exit=()
on_exit() { _xvfb_on_exit+=("$1"); }
_xvfb_stop() {
    local function
    for function in "${_xvfb_on_exit[@]}"; do
        "$function" || true
    done
    kill "$XVFB_PID" 2>/dev/null || true
    rm -f "$_xvfb_display_file"
}
trap _xvfb_stop EXIT

export XVFB_SCREEN_WIDTH=1600 XVFB_SCREEN_HEIGHT=1000
_xvfb_display_file=$(mktemp)
# -noreset: by default the server resets when its last client leaves, and a client that
# connects during the reset (a window manager started right after a closed program) is refused.
Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN_WIDTH}x${XVFB_SCREEN_HEIGHT}x24" -nolisten tcp -noreset \
    3>"$_xvfb_display_file" \
    >/dev/null 2>&1 &
XVFB_PID=$!
for _ in $(seq 50); do [ -s "$_xvfb_display_file" ] && break; sleep 0.1; done
if [ ! -s "$_xvfb_display_file" ]; then
    echo "Xvfb did not start" >&2
    exit 1
fi
DISPLAY=":$(cat "$_xvfb_display_file")"
export DISPLAY
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
unset QT_QPA_PLATFORM
