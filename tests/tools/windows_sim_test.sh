#!/usr/bin/env bash
# veldrana-sim.exe under Wine: the summary and the water figures as the Linux program writes
# them (CR LF line ends aside), and --plot and --water-map, which need Qt, refused with one
# line and exit status 2, leaving no file.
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

water=(--water --percent 50 --cell-size 4)
"$linux_sim" "${water[@]}" >"$scratch/linux-water.txt"
"$wine_run" "$windows_sim" "${water[@]}" | tr -d '\r' >"$scratch/windows-water.txt"
diff "$scratch/linux-water.txt" "$scratch/windows-water.txt" >&2 ||
    fail "the water figures differ"

cd "$scratch"
# refused OPTION ARGUMENTS...: the picture OPTION, asked for by ARGUMENTS, is refused.
refused() {
    local option=$1 status=0
    shift
    "$wine_run" "$windows_sim" "$@" >out.txt 2>err.txt || status=$?
    [ "$status" -eq 2 ] || fail "$option: exit status $status, expected 2"
    [ ! -s out.txt ] || fail "$option: something on standard output"
    [ "$(tr -d '\r' <err.txt | wc -l)" -eq 1 ] || fail "$option: not one line on standard error"
    grep -q -- "$option is not available" err.txt || fail "$option: the message does not say why"
    [ ! -e run.png ] || fail "$option: a file was made"
}
refused --plot --ticks 10 --plot run.png
refused --water-map --water-map run.png

[ "$failures" -eq 0 ] || exit 1
echo "veldrana-sim.exe: summary and water figures as on Linux, --plot and --water-map refused"
