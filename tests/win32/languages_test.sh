#!/usr/bin/env bash
# The Windows program's languages under Wine, in its own X server and fresh prefix: every
# text fits its control in every language (TEXT_FIT, measured with GDI in the real window);
# the language chosen by --lang, else VELDRANA_LANG, reaches the controls; a wrong one is
# refused in a box whose one line names the accepted codes, and the program ends with
# status 2. What the user typed is quoted escaped and shortened, the box within the screen.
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

# start VARIABLE ARGUMENTS...: the program in the background, VELDRANA_LANG set to VARIABLE
# (unset when "-"); its process in $app.
start() {
    local variable=$1
    shift
    if [ "$variable" = - ]; then
        env -u VELDRANA_LANG "$WINE" "$exe" "$@" >/dev/null 2>&1 &
    else
        VELDRANA_LANG="$variable" "$WINE" "$exe" "$@" >/dev/null 2>&1 &
    fi
    app=$!
}

# shows VARIABLE EXPECTED-BUTTON1 ARGUMENTS...: the window, VELDRANA_LANG set to VARIABLE
# (unset when "-"), shows that text on Button1; then it is closed.
shows() {
    local variable=$1 expected=$2
    shift 2
    start "$variable" "$@"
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

# refused_in_box VARIABLE LINE ARGUMENTS...: a refusal, VELDRANA_LANG set to VARIABLE (unset
# when "-"): a box titled after the program file, as the window's own box is, its one line
# LINE, wholly on the screen, and status 2 once it is closed. The box is the only window.
title=$(basename "$exe" .exe)
refused_in_box() {
    local variable=$1 line=$2 B status=0
    shift 2
    start "$variable" "$@"
    B=$(find_window "$title" 90) || fail "no box titled $title for ${line:0:80}"
    [ "$(texts "$title" | sed 1d | grep -v '^OK$' | grep -c .)" = 1 ] ||
        fail "the box is not one line: $(texts "$title" | paste -sd '|')"
    texts "$title" | grep -qxF "$line" || fail "the box says: $(texts "$title" | paste -sd '|')"
    eval "$(xdotool getwindowgeometry --shell "$B")"
    [ "$X" -ge 0 ] && [ $((X + WIDTH)) -le "$XVFB_SCREEN_WIDTH" ] ||
        fail "the box for ${line:0:80} lies at x $X, $WIDTH wide, on a $XVFB_SCREEN_WIDTH-pixel screen"
    sleep 2  # a box that has just opened takes a key only after a moment
    xdotool windowfocus --sync "$B" key Return
    wait "$app" || status=$?  # a program that never ends meets the test's time-out
    app=
    [ "$status" = 2 ] || fail "exit status $status after refusing ${line:0:80}, not 2"
}
accepted="(accepted: pt, en, es)"
refused_in_box - "veldrana: unknown language 'de' for --lang $accepted" --lang de
echo "a wrong --lang is refused in a box with one line; exit status 2"

# What the user typed is quoted escaped, as veldrana-sim quotes it, and bounded: a value of
# 30,000 characters must not make the box wider than the screen.
refused_in_box $'\e[31m\nX' "veldrana: unknown language '\\x1b[31m\\nX' in VELDRANA_LANG $accepted"
refused_in_box - "veldrana: unknown argument '--bo\\x1b[2Jgus' (see veldrana --help)" $'--bo\e[2Jgus'
long=$(head -c 30000 /dev/zero | tr '\0' x)
refused_in_box - "veldrana: unknown language '${long:0:64}…' for --lang $accepted" --lang "$long"
echo "hostile and long values are quoted escaped and shortened, the box on the screen"
