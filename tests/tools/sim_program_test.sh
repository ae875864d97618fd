#!/usr/bin/env bash
# A veldrana-sim built without Qt (veldrana-sim.exe under Wine, veldrana-sim.js under node):
# the summary and the water figures as the Linux program writes them (CR LF line ends aside),
# and --plot and --water-map, which need Qt, refused with one line and exit status 2, leaving
# no file, as --help says. With no arguments it says its usage on standard error (exit status
# 2); /? and -h are --help; a file name beyond the ANSI code pages is written under its own name.
# Usage: sim_program_test.sh LINUX_SIM LAUNCHER OTHER_SIM SCRATCH_DIR
# LAUNCHER runs OTHER_SIM with its arguments (scripts/wine-run.sh, node).
set -euo pipefail
linux_sim=$1 launcher=$2 other_sim=$3 scratch=$4
rm -rf "$scratch"
mkdir -p "$scratch"
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# same NAME OPTIONS...: the two programs write the same standard output.
same() {
    local name=$1
    shift
    "$linux_sim" "$@" >"$scratch/linux-$name.txt"
    "$launcher" "$other_sim" "$@" | tr -d '\r' >"$scratch/other-$name.txt"
    diff "$scratch/linux-$name.txt" "$scratch/other-$name.txt" >&2 || fail "the $name differs"
}
same summary --ticks 20000 --percent 30 --change 12000:direction=cw --summary
same "water figures" --water --percent 50 --cell-size 4
same "water figures at the defaults" --water
same "water figures at a percent whose rule depth overflows" --water --percent 1e-320 --cell-size 2

cd "$scratch"
# refused OPTION ARGUMENTS...: the picture OPTION, asked for by ARGUMENTS, is refused.
refused() {
    local option=$1 status=0
    shift
    "$launcher" "$other_sim" "$@" >out.txt 2>err.txt || status=$?
    [ "$status" -eq 2 ] || fail "$option: exit status $status, expected 2"
    [ ! -s out.txt ] || fail "$option: something on standard output"
    [ "$(tr -d '\r' <err.txt | wc -l)" -eq 1 ] || fail "$option: not one line on standard error"
    grep -q -- "$option is not available" err.txt || fail "$option: the message does not say why"
    [ ! -e run.png ] || fail "$option: a file was made"
}
refused --plot --ticks 10 --plot run.png
refused --water-map --water-map run.png

"$launcher" "$other_sim" --help | tr -d '\r' >help.txt
tr -s ' \n' ' ' <help.txt | grep -q "refuse --plot and --water-map" ||
    fail "--help does not say that --plot and --water-map are refused"
for alias in /? -h; do
    "$launcher" "$other_sim" "$alias" | tr -d '\r' >alias.txt || fail "$alias: exit status $?"
    cmp -s help.txt alias.txt || fail "$alias does not print the help"
done

status=0
"$launcher" "$other_sim" >out.txt 2>err.txt || status=$?
[ "$status" -eq 2 ] || fail "no arguments: exit status $status, expected 2"
[ ! -s out.txt ] || fail "no arguments: something on standard output"
[ "$(tr -d '\r' <err.txt | head -n 2)" = "$(head -n 2 help.txt)" ] ||
    fail "no arguments: standard error does not start with the usage: $(cat err.txt)"

name="água-水.csv"  # 水 is in no ANSI code page of the Latin ones
"$launcher" "$other_sim" --water --cell-size 8 --water-csv "$name" >/dev/null 2>&1 ||
    fail "--water-csv $name failed"
[ -s "$name" ] || fail "--water-csv $name wrote no file of that name: $(ls)"

[ "$failures" -eq 0 ] || exit 1
echo "$(basename "$other_sim"): summary and water figures as on Linux, --plot and --water-map" \
    "refused, usage, /? and -h, a Unicode file name"
