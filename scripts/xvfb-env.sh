# shellcheck shell=bash
# Sourced by every script that shows a window in an X server of its own.
#   xvfb_start   starts Xvfb (1600 x 1000, 24 bits) on a free display, exports DISPLAY and
#                sets XVFB_PID; the caller ends it (kill "$XVFB_PID")
xvfb_start() {
    local display_file
    display_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
    # shellcheck disable=SC2034  # for the caller
    XVFB_PID=$!
    for _ in $(seq 50); do [ -s "$display_file" ] && break; sleep 0.1; done
    DISPLAY=":$(cat "$display_file")"
    export DISPLAY
    rm -f "$display_file"
}
