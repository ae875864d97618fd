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
