#!/usr/bin/env bash
# Starts the program's window from a build folder.
set -euo pipefail
build_dir=${1:-build}
program="$build_dir/app/veldrana"
if [ ! -x "$program" ]; then
    echo "The window program was not built ($program): see the build output above." >&2
    exit 1
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display: Veldrana is a desktop program and needs one (set DISPLAY, or run it" >&2
    echo "under Xvfb: xvfb-run -a $program)." >&2
    exit 1
fi
exec "$program"
