#!/usr/bin/env bash
# veldrana-sim.exe under Wine: the summary as the Linux program writes it (CR LF line ends
# aside), and --plot, which needs Qt, refused with one line and exit status 2, leaving no file.
# Usage: windows_sim_test.sh LINUX_SIM WINDOWS_SIM SCRATCH_DIR
set -euo pipefail
linux_sim=$1 windows_sim=$2 scratch=$3
wine_run=$(dirname "$0")/../../scripts/wine-run.sh
rm -rf "$scratch"
mkdir -p "$scratch"
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

run=(--ticks 20000 --percent 30 --change 12000:direction=cw)
"$linux_sim" "${run[@]}" --summary >"$scratch/linux.txt"
"$wine_run" "$windows_sim" "${run[@]}" --summary | tr -d '\r' >"$scratch/windows.txt"
diff "$scratch/linux.txt" "$scratch/windows.txt" >&2 || fail "the summaries differ"

cd "$scratch"
status=0
"$wine_run" "$windows_sim" --ticks 10 --plot run.png >out.txt 2>err.txt || status=$?
[ "$status" -eq 2 ] || fail "--plot: exit status $status, expected 2"
[ ! -s out.txt ] || fail "--plot: something on standard output"
[ "$(tr -d '\r' <err.txt | wc -l)" -eq 1 ] || fail "--plot: not one line on standard error"
grep -q -- '--plot is not available' err.txt || fail "--plot: the message does not say why"
[ ! -e run.png ] || fail "--plot: a file was made"

[ "$failures" -eq 0 ] || exit 1
echo "veldrana-sim.exe: summary as on Linux, --plot refused"
