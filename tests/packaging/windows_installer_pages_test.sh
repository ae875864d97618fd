#!/usr/bin/env bash
# The installer's pages under Wine as a user goes through them, with a Portuguese, an English
# and a Spanish user interface, in its own X server and fresh Wine prefix: the
# window's title in the user's language with nothing after it, no Nullsoft line, Cancel asks
# before leaving, the pages welcome, for whom, folder and finish, and the finish page's "run"
# box (checked) starts veldrana.exe. The screenshots land in OUTPUT_FOLDER; each later run
# installs over the one before.
# Usage: windows_installer_pages_test.sh SETUP.exe WINDOW_COMMAND OUTPUT_FOLDER SCRATCH_DIR
#   WINDOW_COMMAND: window_command.exe (tests/win32), which reads a window's texts
set -euo pipefail
setup=$(realpath "$1")
window_command=$(realpath "$2")
out=$(realpath -m "$3")
scratch=$(realpath -m "$4")
here=$(dirname "$(realpath "$0")")
# shellcheck source=scripts/wine-env.sh
source "$here/../../scripts/wine-env.sh"
mkdir -p "$out"
rm -f "$out"/*.png
wine_test_session "$scratch"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
# texts CAPTION: the window's caption and the texts of its controls, one a line.
texts() { "$WINE" "$window_command" "$1" texts | tr -d '\r'; }
shot() {  # shot WINDOW NAME
    eval "$(xdotool getwindowgeometry --shell "$1")"
    import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$out/$2.png"
}
gone() {  # gone TITLE [NOT_ID]: waits up to 10 s for the window to close
    local _
    for _ in $(seq 50); do find_window "$1" 0 "${2:-}" >/dev/null || return 0; sleep 0.2; done
    return 1
}

# pages LOCALE TITLE RUN_TEXT WELCOME_TEXT NAME
pages() {
    local locale=$1 title=$2 run=$3 welcome=$4 name=$5 window box all
    LC_ALL=$locale "$WINE" "$setup" >/dev/null 2>&1 &
    # find_window compares the whole name: a title with a space after it is not found.
    window=$(find_window "$title" 90) || fail "$name: no installer window titled \"$title\""
    sleep 1
    shot "$window" "$name-welcome"
    all=$(texts "$title")
    grep -qF -- "$welcome" <<<"$all" || fail "$name: the welcome page does not say \"$welcome\""
    ! grep -qi nullsoft <<<"$all" || fail "$name: the pages name Nullsoft: $all"

    # Cancel asks first; No goes back to the page.
    xdotool windowfocus --sync "$window" key Escape
    box=$(find_window "$title" 10 "$window") || fail "$name: Cancel did not ask before leaving"
    shot "$box" "$name-cancel"
    sleep 2  # a box that has just opened takes a key only after a moment
    xdotool windowfocus --sync "$box" key n
    gone "$title" "$window" || fail "$name: No did not close the question"
    find_window "$title" 0 >/dev/null || fail "$name: No left the installer"

    local page
    for page in for-whom folder; do
        xdotool windowfocus --sync "$window" key Return
        sleep 1.5
        [ "$(texts "$title" | head -n 1)" = "$title" ] || fail "$name: the $page page's title"
        shot "$window" "$name-$page"
    done
    xdotool windowfocus --sync "$window" key Return  # Install
    for _ in $(seq 120); do grep -qF -- "$run" < <(texts "$title") && break; sleep 0.5; done
    grep -qF -- "$run" < <(texts "$title") || fail "$name: no finish page with \"$run\""
    sleep 0.5
    shot "$window" "$name-finish"
    xdotool windowfocus --sync "$window" key Return  # Finish, the box checked
    local program
    program=$(find_window Veldrana 60) || fail "$name: Finish did not start veldrana.exe"
    python3 "$here/../e2e/xclose.py" "$program"
    gone Veldrana || fail "$name: veldrana.exe did not close"
    timeout 60 "$WINESERVER" -w || fail "$name: something still runs after the installer"
    [ -f "$WINEPREFIX/drive_c/Program Files/Veldrana/veldrana.exe" ] ||
        fail "$name: nothing installed in Program Files"
    echo "$name: title \"$title\", welcome, Cancel asks, for whom, folder, finish, \"$run\" runs it"
}

pages pt_BR.UTF-8 "Instalação do Veldrana" "Executar o Veldrana" "Bem-vindo" portuguese
pages C "Veldrana Setup" "Run Veldrana" "Welcome" english
pages es_ES.UTF-8 "Instalación de Veldrana" "Ejecutar Veldrana" "Bienvenido" spanish
