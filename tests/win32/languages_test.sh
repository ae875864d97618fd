#!/usr/bin/env bash
# The Windows program's languages under Wine, in its own X server and fresh prefix: every
# text fits its control in every language (TEXT_FIT, measured with GDI in the real window);
# the language chosen by --lang, else VELDRANA_LANG, reaches the controls; a wrong one is
# refused in a box whose one line names the accepted codes, and the program ends with
# status 2.
# Usage: languages_test.sh VELDRANA_EXE TEXT_FIT_EXE WINDOW_COMMAND SCRATCH_DIR
set -euo pipefail
if [ $# != 4 ]; then
    echo "usage: languages_test.sh VELDRANA_EXE TEXT_FIT_EXE WINDOW_COMMAND SCRATCH_DIR" >&2
    exit 2
fi
exe=$(realpath "$1")
text_fit=$(realpath "$2")
window_command=$(realpath "$3")
scratch=$(realpath -m "$4")
here=$(dirname "$(realpath "$0")")
# shellcheck source=scripts/wine-env.sh
source "$here/../../scripts/wine-env.sh"
wine_test_session "$scratch"

fail() { echo "FAIL: $*" >&2; exit 1; }

"$WINE" "$text_fit" || fail "a text does not fit its control"

app=
stop_app() { [ -z "$app" ] || kill "$app" 2>/dev/null || true; }
on_exit stop_app

# texts CAPTION: the texts of the window so captioned, one a line, without CR.
texts() { "$WINE" "$window_command" "$1" texts | tr -d '\r'; }

# shows VARIABLE EXPECTED-BUTTON1 ARGUMENTS...: the window, VELDRANA_LANG set to VARIABLE
# (unset when "-"), shows that text on Button1; then it is closed.
shows() {
    local variable=$1 expected=$2
    shift 2
    if [ "$variable" = - ]; then
        env -u VELDRANA_LANG "$WINE" "$exe" "$@" >/dev/null 2>&1 &
    else
        VELDRANA_LANG="$variable" "$WINE" "$exe" "$@" >/dev/null 2>&1 &
    fi
    app=$!
    local W
    W=$(find_window Veldrana 90) || fail "no window for veldrana $* (VELDRANA_LANG=$variable)"
    texts Veldrana | grep -qx "$expected" ||
        fail "veldrana $* (VELDRANA_LANG=$variable) shows no \"$expected\": $(texts Veldrana | paste -sd '|')"
    python3 "$here/../e2e/xclose.py" "$W"
    timeout 20 tail --pid="$app" -f /dev/null || fail "the program did not end"
    app=
}
shows - Ligar
shows es Encender
shows es Start --lang en
shows - Encender --lang=es
echo "the language chosen by --lang, else VELDRANA_LANG, reaches the window"

# A refusal: a box titled after the program file, as the window's own box is, its one line
# naming the accepted codes, and status 2 once it is closed. The box is the only window.
"$WINE" "$exe" --lang de >/dev/null 2>&1 &
app=$!
title=$(basename "$exe" .exe)
B=$(find_window "$title" 90) || fail "no box titled $title for a wrong --lang"
line='veldrana: unknown language "de" for --lang (accepted: pt, en, es)'
texts "$title" | grep -qxF "$line" || fail "the box says: $(texts "$title" | paste -sd '|')"
sleep 2  # a box that has just opened takes a key only after a moment
xdotool windowfocus --sync "$B" key Return
status=0
wait "$app" || status=$?  # a program that never ends meets the test's time-out
app=
[ "$status" = 2 ] || fail "exit status $status after refusing --lang de, not 2"
echo "a wrong --lang is refused in a box with one line; exit status 2"
