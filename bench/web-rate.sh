#!/usr/bin/env bash
# The page running in headless Chromium: the delivered tick rate and the browser's CPU.
#   bash bench/web-rate.sh [WEB_BUILD_DIR] [SECONDS]      (defaults: build/web, 10)
# Opens WEB_BUILD_DIR/veldrana.html from a file, presses Enter once the window is up, and over
# SECONDS reports the ticks the page ran per second and the CPU time of all of Chromium's
# processes (/proc/PID/stat of the browser and its children: renderer, GPU, utility), in all
# and by process kind, as % of one core. Headless Chromium keeps the page visible, as a window
# on screen would be. The browser window is 1234 x 1000: as wide as the window and tall enough
# for the toolbar above it, so that the window is shown at scale 1, as on the desktop
# (checked). The page as shipped: the run "shipped" of bench/web-breakdown.py, which measures.
# Needs Debian's chromium, chromium-driver and python3-selenium (scripts/install-deps.sh web).
set -euo pipefail
build=${1:-build/web}
seconds=${2:-10}
page=$(realpath "$build/veldrana.html")
exec /usr/bin/python3 "$(dirname "$0")/web-breakdown.py" "$page" "$seconds" shipped
