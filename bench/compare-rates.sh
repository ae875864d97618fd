#!/usr/bin/env bash
# Runs the real-window harnesses of two builds in turn, so that the machine's load weighs on
# both alike: for each run, the Qt window of BEFORE, then of AFTER (bench/window-rate.sh),
# then the Windows program of BEFORE and of AFTER under Wine (bench/windows-rate.sh), each
# preceded by the load average. A run that fails (a window that never came up on a loaded
# machine) says so and the comparison goes on.
# Usage: compare-rates.sh BEFORE_BUILD AFTER_BUILD [RUNS] [SECONDS]
# BUILD is a Linux build tree with bench/window_rate; its Windows tree is BUILD/windows (left
# out when it has no bench/windows_rate.exe). The Wine prefix is WINEPREFIX if set, else one
# made for the whole comparison.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
# Read by name below (${!side}).
# shellcheck disable=SC2034
before=$(realpath "$1")
# shellcheck disable=SC2034
after=$(realpath "$2")
runs=${3:-3}
seconds=${4:-10}
if [ -z "${WINEPREFIX:-}" ]; then
    WINEPREFIX=$(mktemp -d)
    trap 'rm -rf "$WINEPREFIX"' EXIT
fi
export WINEPREFIX

load() { cut -d' ' -f1-3 /proc/loadavg; }
for run in $(seq "$runs"); do
    for side in before after; do
        build=${!side}
        echo "== run $run, $side, Qt window, load $(load)"
        bash "$here/window-rate.sh" "$build" "$seconds" || echo "(this run failed)"
    done
    for side in before after; do
        build=${!side}
        if [ -f "$build/windows/bench/windows_rate.exe" ]; then
            echo "== run $run, $side, Windows program under Wine, load $(load)"
            bash "$here/windows-rate.sh" "$build/windows" "$seconds" || echo "(this run failed)"
        fi
    done
done
