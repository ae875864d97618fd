# shellcheck shell=bash
# Sourced by the window-rate harnesses: what they read of the processes and the window.
#   cpu_of PID      CPU seconds (user + system) the process has used so far
#   viewable WINDOW whether the X window is mapped and viewable

cpu_of() {
    local fields
    read -r -a fields <<<"$(sed 's/^.*) //' "/proc/$1/stat")"
    awk -v t="$(getconf CLK_TCK)" -v u="${fields[11]}" -v s="${fields[12]}" \
        'BEGIN { printf "%.2f", (u + s) / t }'
}

viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
