#!/usr/bin/env bash
# The window's command line: --help prints the usage and a wrong language or an argument that
# is neither ours nor Qt's is refused in one line (a wrong language's naming the accepted
# codes), with status 2, all before Qt starts: no display is needed and Qt says nothing. What
# the user typed is quoted escaped, as veldrana-sim quotes it.
# Usage: command_line_test.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_RUNTIME_DIR="$scratch"

fail() { echo "FAIL: $*" >&2; exit 1; }

# run STATUS VARIABLE ARGUMENTS...: runs the program without a display, VELDRANA_LANG set to
# VARIABLE (unset when "-"), and checks its exit status.
run() {
    local expected=$1 variable=$2 status=0
    shift 2
    if [ "$variable" = - ]; then
        env -u DISPLAY -u WAYLAND_DISPLAY -u VELDRANA_LANG QT_QPA_PLATFORM= \
            "$program" "$@" >"$scratch/out" 2>"$scratch/err" || status=$?
    else
        env -u DISPLAY -u WAYLAND_DISPLAY VELDRANA_LANG="$variable" QT_QPA_PLATFORM= \
            "$program" "$@" >"$scratch/out" 2>"$scratch/err" || status=$?
    fi
    [ "$status" = "$expected" ] ||
        fail "veldrana $* (VELDRANA_LANG=$variable): status $status, not $expected: $(cat "$scratch/err")"
}

# refused VARIABLE EXPECTED-LINE ARGUMENTS...: status 2, that one line on stderr, nothing else.
refused() {
    local variable=$1 line=$2
    shift 2
    run 2 "$variable" "$@"
    [ "$(cat "$scratch/err")" = "$line" ] ||
        fail "veldrana $*: stderr [$(cat "$scratch/err")], expected [$line]"
    [ ! -s "$scratch/out" ] || fail "veldrana $*: wrote to stdout"
}

accepted="(accepted: pt, en, es)"
refused - "veldrana: unknown language 'de' for --lang $accepted" --lang de
refused - "veldrana: unknown language 'EN' for --lang $accepted" --lang=EN
refused - "veldrana: --lang needs a language $accepted" --lang
refused pt_BR "veldrana: unknown language 'pt_BR' in VELDRANA_LANG $accepted"
refused en "veldrana: unknown language 'fr' for --lang $accepted" --lang fr
# Bytes that would steer the terminal or break the line, and a value longer than a line needs.
refused $'\e[31m\nX' "veldrana: unknown language '\\x1b[31m\\nX' in VELDRANA_LANG $accepted"
refused - "veldrana: unknown language '\\xff' for --lang $accepted" --lang $'\xff'
refused - "veldrana: unknown argument '--bo\\x1b[2Jgus\\r' (see veldrana --help)" $'--bo\e[2Jgus\r'
long=$(head -c 30000 /dev/zero | tr '\0' x)
refused - "veldrana: unknown language '${long:0:64}…' for --lang $accepted" --lang "$long"
echo "a wrong language is refused in one line, before any display is needed"

# An unknown argument, with Qt's own options around it or none, is refused without a display
# (Qt would abort for want of one) ...
refused - "veldrana: unknown argument '--bogus' (see veldrana --help)" --bogus
refused - "veldrana: unknown argument '--lnag' (see veldrana --help)" \
    -platform offscreen -style=fusion --stylesheet none.qss -reverse -display :9 -qwindowtitle \
    --lang --lnag en
# ... as is a Qt option without its value, which Qt would leave.
refused - "veldrana: unknown argument '-platform' (see veldrana --help)" --lang en -platform
echo "an argument neither Qt's nor ours is refused before Qt starts"

for help in --help -h; do
    run 0 - "$help"
    head -n 1 "$scratch/out" | grep -qx 'Usage: veldrana \[--lang pt|en|es\]' ||
        fail "veldrana $help: no usage line: $(head -n 1 "$scratch/out")"
    grep -q VELDRANA_LANG "$scratch/out" || fail "veldrana $help does not name VELDRANA_LANG"
    [ ! -s "$scratch/err" ] || fail "veldrana $help wrote to stderr: $(cat "$scratch/err")"
done
echo "--help prints the usage"

# With a platform that starts, Qt says nothing before the refusal either (it warns of an unset
# XDG_RUNTIME_DIR once it starts).
status=0
env -u VELDRANA_LANG -u XDG_RUNTIME_DIR QT_QPA_PLATFORM=offscreen "$program" -platform offscreen \
    --lnag en >"$scratch/out" 2>"$scratch/err" || status=$?
[ "$status" = 2 ] || fail "an unknown argument after Qt's options: status $status"
[ "$(cat "$scratch/err")" = "veldrana: unknown argument '--lnag' (see veldrana --help)" ] ||
    fail "an unknown argument after Qt's options: $(cat "$scratch/err")"
echo "an argument neither Qt's nor ours is refused, alone on standard error"
