#!/usr/bin/env bash
# Runs every benchmark of a Release build folder.
set -euo pipefail
build_dir=${1:-build}
for b in "$build_dir"/bench/*_bench; do
    echo "== $(basename "$b")"
    QT_QPA_PLATFORM=offscreen "$b" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
done
