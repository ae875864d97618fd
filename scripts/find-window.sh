# shellcheck shell=bash
# Sourced, not run: `find_window NAME [SECONDS [NOT_ID]]` prints the id of a visible X window
# named exactly NAME (other than NOT_ID), looking again every 0.1 s for up to SECONDS
# (default 30; 0 looks once), and fails when none comes. xdotool matches a name as a pattern
# and without regard to case, so a message box titled "veldrana" would pass for the caption
# "Veldrana": each candidate's name is compared exactly. A search can also fail outright while
# a window manager reparents windows; it is then simply asked again.
# Used by the end-to-end tests, the screenshot scripts and the window benchmarks of both
# front-ends.
find_window() {
    local name=$1 seconds=${2:-30} not=${3:-} id i pattern="^$1\$"
    # xdotool's pattern never matches a name beyond ASCII ("Instalação"): then every visible
    # window is a candidate.
    if LC_ALL=C grep -q '[^ -~]' <<<"$name"; then pattern=.; fi
    for ((i = 0; ; i++)); do
        for id in $(xdotool search --onlyvisible --name "$pattern" 2>/dev/null); do
            if [ "$id" != "$not" ] && [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$name" ]; then
                echo "$id"
                return 0
            fi
        done
        ((i < seconds * 10)) || return 1
        sleep 0.1
    done
}
