#!/usr/bin/env bash
# Runs the window tick-rate harness in a fresh Xvfb. Usage: window-rate.sh BUILD_DIR [SECONDS]
set -euo pipefail
build_dir=$(realpath "${1:-build}")
seconds=${2:-10}
fd_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$fd_file" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -f "$fd_file"' EXIT
for _ in $(seq 50); do [ -s "$fd_file" ] && break; sleep 0.1; done
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
DISPLAY=":$(cat "$fd_file")" QT_QPA_PLATFORM=xcb "$build_dir/bench/window_rate" "$seconds"
