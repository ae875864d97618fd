#!/usr/bin/env bash
# veldrana-sim.exe under Wine: the summary and the water figures as the Linux program writes
# them (CR LF line ends aside), and --plot and --water-map, which need Qt, refused with one
# line and exit status 2, leaving no file, as --help says. With no arguments it says its usage
# on standard error (exit status 2); /? and -h are --help; a file name beyond the ANSI code
# page is written under its own name.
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

"$wine_run" "$windows_sim" --help | tr -d '\r' >help.txt
tr -s ' \n' ' ' <help.txt | grep -q "refuses --plot and --water-map" ||
    fail "--help does not say that --plot and --water-map are refused"
for alias in /? -h; do
    status=0
    "$wine_run" "$windows_sim" "$alias" | tr -d '\r' >alias.txt || status=$?
    cmp -s help.txt alias.txt || fail "$alias does not print the help"
done

status=0
"$wine_run" "$windows_sim" >out.txt 2>err.txt || status=$?
[ "$status" -eq 2 ] || fail "no arguments: exit status $status, expected 2"
[ ! -s out.txt ] || fail "no arguments: something on standard output"
[ "$(tr -d '\r' <err.txt | head -n 2)" = "$(head -n 2 help.txt)" ] ||
    fail "no arguments: standard error does not start with the usage: $(cat err.txt)"

name="água-水.csv"  # 水 is in no ANSI code page of the Latin ones
"$wine_run" "$windows_sim" --water --cell-size 8 --water-csv "$name" >/dev/null 2>&1 ||
    fail "--water-csv $name failed"
[ -s "$name" ] || fail "--water-csv $name wrote no file of that name: $(ls)"

[ "$failures" -eq 0 ] || exit 1
echo "veldrana-sim.exe: summary and water figures as on Linux, --plot and --water-map refused," \
    "usage, /? and -h, a Unicode file name"
