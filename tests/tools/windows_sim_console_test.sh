#!/usr/bin/env bash
# veldrana-sim.exe started with a console of its own, as Explorer starts it, in its own X
# server and fresh Wine prefix: it waits for a key before that console closes, so that its
# text can be read, and the key ends it.
# Usage: windows_sim_console_test.sh WINDOWS_SIM SCRATCH_DIR
set -euo pipefail
program=$(realpath "$1")
scratch=$(realpath -m "$2")
here=$(dirname "$(realpath "$0")")
# shellcheck source=scripts/wine-env.sh
source "$here/../../scripts/wine-env.sh"
wine_test_session "$scratch"

# "start" opens a console window for it, as Explorer does, captioned with its Windows path.
console_window() {  # console_window SECONDS: the console's X window, while there is one
    local i
    for ((i = 0; i <= $1 * 5; i++)); do
        xdotool search --onlyvisible --name 'veldrana-sim\.exe$' 2>/dev/null | head -n 1 | grep . &&
            return 0
        sleep 0.2
    done
    return 1
}
"$WINE" start /unix "$program" --version
console=$(console_window 60) || { echo "FAIL: no console window for veldrana-sim.exe" >&2; exit 1; }
sleep 3
if ! console_window 0 >/dev/null; then
    echo "FAIL: the program's own console closed without waiting for a key" >&2
    exit 1
fi
xdotool windowfocus --sync "$console" key space
for _ in $(seq 50); do console_window 0 >/dev/null || break; sleep 0.2; done
if console_window 0 >/dev/null; then
    echo "FAIL: a key did not close the console" >&2
    exit 1
fi
echo "veldrana-sim.exe in a console of its own: waits for a key, and ends with it"
