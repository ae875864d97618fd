#!/usr/bin/env bash
# Makes docs/veldrana.png: the real program in Xvfb, switched on with Enter, some seconds in.
# Usage: make-screenshot.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=$(realpath "${1:-build}")
seconds=${2:-8}
fd_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$fd_file" >/dev/null 2>&1 &
xvfb=$!
app=
trap 'kill $app $xvfb 2>/dev/null || true; rm -f "$fd_file"' EXIT
for _ in $(seq 50); do [ -s "$fd_file" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$fd_file")"
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
unset QT_QPA_PLATFORM
LC_ALL=pt_BR.UTF-8 "$build_dir/app/veldrana" >/dev/null 2>&1 &
app=$!
W=$(timeout 20 xdotool search --sync --onlyvisible --name '^Veldrana$' | head -n 1)
xdotool windowfocus --sync "$W"
xdotool key Return
sleep "$seconds"
eval "$(xdotool getwindowgeometry --shell "$W")"
mkdir -p docs
import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage docs/veldrana.png
echo "docs/veldrana.png"
