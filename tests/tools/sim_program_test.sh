#!/usr/bin/env bash
# A veldrana-sim built without Qt (veldrana-sim.exe under Wine, veldrana-sim.js under node):
# the summary and the water figures as the Linux program writes them (CR LF line ends aside),
# and --plot and --water-map, which need Qt, refused with one line and exit status 2, leaving
# no file.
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

[ "$failures" -eq 0 ] || exit 1
echo "$(basename "$other_sim"): summary and water figures as on Linux, --plot and --water-map refused"
