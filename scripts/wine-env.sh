# shellcheck shell=bash
# Sourced by every script that runs a Windows program under Wine: one way to find Wine and to
# make a prefix ready.
#   wine_use_prefix DIR   makes DIR the prefix (created on first use) and exports the settings
#   "$WINE" PROGRAM ...   runs a program in it; wineserver_cmd ARGS runs its wineserver
# Without a display Wine still runs console programs. Mono and Gecko are not offered: nothing
# here needs .NET or a browser engine. winemenubuilder is off, so that a shortcut an installer
# makes in the prefix never becomes a menu entry of the Linux desktop.

WINE=$(command -v wine64 || true)
[ -n "$WINE" ] || WINE=/usr/lib/wine/wine64
WINESERVER=$(command -v wineserver || true)
[ -n "$WINESERVER" ] || WINESERVER=/usr/lib/wine/wineserver

export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}

# The prefix the build's tests share, unless WINEPREFIX names another one. Never ~/.wine.
wine_default_prefix() {
    echo "${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/veldrana/wine64-prefix"
}

wine_use_prefix() {
    export WINEPREFIX=$1
    [ -f "$WINEPREFIX/.veldrana-ready" ] && return 0
    if [ ! -x "$WINE" ]; then
        echo "wine: $WINE not found (install wine64)" >&2
        return 127
    fi
    mkdir -p "$(dirname "$WINEPREFIX")"
    # Tests run in parallel: the first one creates the prefix (about 20 s), the others wait.
    (
        flock 9
        if [ ! -f "$WINEPREFIX/.veldrana-ready" ]; then
            "$WINE" wineboot -i >/dev/null 2>&1
            # The registry reaches the disk when the server ends.
            "$WINESERVER" -w
            touch "$WINEPREFIX/.veldrana-ready"
        fi
    ) 9>"$WINEPREFIX.lock"
}

wineserver_cmd() {
    "$WINESERVER" "$@"
}

# Windows has Tahoma, the font of the main window. Debian's Wine keeps its own copy in a
# folder its prefixes do not search, so a prefix gets it in its Fonts folder.
wine_add_windows_fonts() {
    local fonts="$WINEPREFIX/drive_c/windows/Fonts"
    mkdir -p "$fonts"
    cp -n /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf "$fonts/"
}

# For a script that shows a window program: the prefix WINEPREFIX names if set, else a fresh
# one at DIR (about 20 s to make) that the script then owns, ends (wineserver_cmd -k) and
# removes; WINE_OWN_PREFIX says which. A shared prefix's server is left alone: other
# programs may be running in it.
# shellcheck disable=SC2034  # WINE_OWN_PREFIX is for the caller
wine_use_given_or_fresh_prefix() {
    if [ -n "${WINEPREFIX:-}" ]; then
        WINE_OWN_PREFIX=false
        wine_use_prefix "$WINEPREFIX"
    else
        WINE_OWN_PREFIX=true
        wine_use_prefix "$1"
    fi
    wine_add_windows_fonts
}

# For a test that shows windows: SCRATCH made afresh (whatever an earlier run left there is
# removed), its own X server (start-xvfb.sh, which also gives find_window) and a fresh prefix
# in SCRATCH/prefix; when the script exits, the prefix's server is ended and SCRATCH removed.
wine_test_session() {
    _wine_test_scratch=$1
    rm -rf "$_wine_test_scratch"
    mkdir -p "$_wine_test_scratch"
    # shellcheck source=scripts/start-xvfb.sh
    . "$(dirname "${BASH_SOURCE[0]}")/start-xvfb.sh"
    on_exit _wine_test_cleanup
    unset WINEPREFIX
    wine_use_given_or_fresh_prefix "$_wine_test_scratch/prefix"
}
_wine_test_cleanup() {
    wineserver_cmd -k 2>/dev/null || true
    rm -rf "$_wine_test_scratch"
}
