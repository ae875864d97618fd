#!/usr/bin/env bash
# veldrana-sim at its edges, the same cases for every build (the Linux program, veldrana-sim.exe
# under Wine, veldrana-sim.js under node): a closed standard output, a reader that stops, named
# pipes with and without a reader, pipes and /dev/stdout as files, symbolic links, hostile bytes
# in an argument, values at their bounds, the progress line kept off a standard error that is no
# terminal, and a file name of 250 characters.
# Usage: sim_edges_test.sh LAUNCHER SIM SCRATCH_DIR
# LAUNCHER runs SIM with its arguments (env, scripts/wine-run.sh, node).
set -uo pipefail
launcher=$1 sim=$(realpath "$2") scratch=$3
rm -rf "$scratch"
mkdir -p "$scratch"
cd "$scratch" || exit 1
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
windows=false
[[ $sim == *.exe ]] && windows=true

sim() {
    "$launcher" "$sim" "$@"
}
# The one line on standard error, without Windows' CR.
line() {
    tr -d '\r' <"$1"
}

# check NAME STATUS EXPECTED_STATUS ERR_FILE EXPECTED_ERR: the status, and standard error whole.
check() {
    local name=$1 status=$2 expected=$3 err=$4 message=$5
    [ "$status" -eq "$expected" ] || fail "$name: exit status $status, expected $expected"
    [ "$(line "$err")" = "$message" ] || fail "$name: standard error '$(line "$err")'"
}

# A closed standard output: exit status 1 and why, for a CSV, a summary and the water.
for args in "--ticks 100" "--ticks 100 --summary" "--water --cell-size 2" "--version"; do
    # shellcheck disable=SC2086 # the words of one command line
    sim $args >&- 2>err.txt
    check ">&- $args" $? 1 err.txt "veldrana-sim: cannot write to standard output"
done

# A reader that stops: no word, exit status 141, as SIGPIPE ends a program in a shell.
for args in "--ticks 300000" "--ticks 300000 --decimal-comma --every 3"; do
    # shellcheck disable=SC2086
    { sim $args 2>err.txt; echo $? >status.txt; } | head -c 10 >/dev/null
    check "$args | head -c 10" "$(cat status.txt)" 141 err.txt ""
done

# Bytes no text should carry, shown escaped; a UTF-16 command line (Windows) cannot hold the
# byte 0xff, which Wine gives the program as U+FFFD.
invalid="'\\xff'"
$windows && invalid="'"$'\uFFFD'"'"
while IFS='|' read -r argument shown; do
    sim --ticks 10 --direction "$(printf '%b' "$argument")" >out.txt 2>err.txt
    status=$?
    [ "$shown" = invalid ] && shown=$invalid
    check "--direction $argument" "$status" 2 err.txt "veldrana-sim: --direction $shown: expected ccw or cw"
    [ ! -s out.txt ] || fail "--direction $argument: something on standard output"
done <<'CASES'
\xff|invalid
\u202e5|'\u202e5'
c\u2066w\u2069|'c\u2066w\u2069'
\u200f\u2028x|'\u200f\u2028x'
\x1b[2J\r|'\x1b[2J\r'
\u00e1gua \u6c34|'água 水'
CASES

# The bounds: --ticks takes at most 10^9; ratios exactly at their bound are taken (the run then
# fails only at an output that cannot be made).
sim --ticks 1000000001 >out.txt 2>err.txt
check "--ticks 1000000001" $? 2 err.txt "veldrana-sim: --ticks '1000000001': expected a whole number from 1 to 1000000000 (58 days of the window's 5 ms timer, which take up to an hour to run)"
sim --water-csv no-such-folder/grid.csv --cell-size 0.1556 --wetted-radius 3.112 >out.txt 2>err.txt
status=$?
[ "$status" -eq 1 ] || fail "20 cells per wetted radius: exit status $status, expected 1"
grep -q "^veldrana-sim: cannot write the grid no-such-folder/grid.csv: " err.txt ||
    fail "20 cells per wetted radius: $(cat err.txt)"

# Named pipes and pipes get what a file gets.
sim --water-profile file.csv --cell-size 10 2>/dev/null || fail "--water-profile file.csv failed"
mkfifo ff
timeout 60 cat ff >got.csv &
sim --water-profile ff --cell-size 10 2>err.txt
status=$?
wait
check "a named pipe with a reader" "$status" 0 err.txt \
    "veldrana-sim: note: fewer than 4 cells per wetted radius of 8 m: the grid smooths the stripes and the rim, and the uniformity reads too high"
cmp -s file.csv got.csv || fail "the named pipe's reader got $(wc -c <got.csv) bytes"
# Nobody reading: the grid, too long for the pipe's buffer, fails within a bound. Wine opens a
# named pipe for reading and writing, so that the program is a reader itself: it cannot tell
# that nobody else is until the pipe stops taking bytes, and a profile that fits the pipe's
# buffer is taken (and lost).
timeout 60 "$launcher" "$sim" --water-csv ff --cell-size 2 2>err.txt
status=$?
[ "$status" -eq 1 ] || fail "the grid to a named pipe without a reader: exit status $status"
reason="nobody opened the named pipe for reading within 5 s"
$windows && reason="nobody read the named pipe for 5 s"
grep -q "cannot write the grid ff: $reason" err.txt ||
    fail "the grid to a named pipe without a reader: $(cat err.txt)"
[ -p ff ] || fail "the named pipe is no longer one"
if $windows; then
    # /dev/stdout and >(...) are no Windows paths.
    echo "skipped on Windows: the profile to a named pipe without a reader, /dev/stdout, >(...)"
else
    sim --water-profile ff --cell-size 10 2>err.txt
    status=$?
    [ "$status" -eq 1 ] || fail "a named pipe without a reader: exit status $status"
    grep -q "cannot write the profile ff: nobody opened the named pipe for reading within 5 s" \
        err.txt || fail "a named pipe without a reader: $(cat err.txt)"
    [ -p ff ] || fail "the named pipe is no longer one"
    [ "$(sim --water-profile /dev/stdout --cell-size 10 2>/dev/null | cat)" = "$(cat file.csv)" ] ||
        fail "--water-profile /dev/stdout, a pipe"
    sim --water-profile >(cat >sub.csv) --cell-size 10 2>/dev/null || fail "--water-profile >(...)"
    sleep 1
    cmp -s file.csv sub.csv || fail "--water-profile >(...) got $(wc -c <sub.csv) bytes"
fi

# A symbolic link: its target replaced whole, the link kept; a link into a folder that does not
# exist fails and stays. (Under Wine a link that leads nowhere is refused even where the folder
# exists, as Wine cannot read where it leads.)
printf 'an old and longer text than the profile could ever be, %s\n' {1..400} >target.csv
ln -s target.csv link.csv
ln -s no-such-folder/x.csv dangling.csv
sim --water-profile link.csv --cell-size 10 2>/dev/null || fail "--water-profile link.csv failed"
[ -L link.csv ] || fail "the symbolic link was replaced"
cmp -s file.csv target.csv || fail "the link's target is not the profile"
sim --water-profile dangling.csv --cell-size 10 2>err.txt
status=$?
[ "$status" -eq 1 ] || fail "a link into a missing folder: exit status $status"
grep -q "^veldrana-sim: cannot write the profile dangling.csv: " err.txt ||
    fail "a link into a missing folder: $(cat err.txt)"
[ -L dangling.csv ] && [ ! -e dangling.csv ] || fail "the dangling link was replaced"

# No progress line on a standard error that is a file, even for a run of seconds.
sim --ticks 2000000 --summary >/dev/null 2>err.txt || fail "--ticks 2000000 --summary failed"
[ ! -s err.txt ] || fail "a run of seconds wrote to standard error: $(od -c err.txt | head -n 2)"

# A file name of 250 characters, which the temporary file beside it must not outgrow.
long=$(printf 'a%.0s' {1..246}).csv
sim --water-profile "$long" --cell-size 10 2>/dev/null || fail "a 250-character file name"
cmp -s file.csv "$long" || fail "a 250-character file name: not written"
[ "$(find . -maxdepth 1 -name '.*tmp' | wc -l)" -eq 0 ] || fail "a temporary file was left"

[ "$failures" -eq 0 ] || exit 1
echo "$(basename "$sim"): closed output, a reader that stops, hostile bytes, bounds, named pipes," \
    "symbolic links, no progress off a terminal, a long file name"
