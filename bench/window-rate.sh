#!/usr/bin/env bash
# Runs the window tick-rate harness in a fresh Xvfb. Usage: window-rate.sh BUILD_DIR [SECONDS]
set -euo pipefail
build_dir=$(realpath "${1:-build}")
seconds=${2:-10}
# shellcheck source=scripts/start-xvfb.sh source-path=SCRIPTDIR/..
. "$(dirname "$(realpath "$0")")/../scripts/start-xvfb.sh"
QT_QPA_PLATFORM=xcb "$build_dir/bench/window_rate" "$seconds"
