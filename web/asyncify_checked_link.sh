#!/usr/bin/env bash
# Runs a link of the page, and fails it when its Asyncify list (page_asyncify_only in
# web/CMakeLists.txt) names a function the program does not have. binaryen only warns of such
# a name ("Asyncify onlylist contained a non-existing function name: ..." or "... a
# non-matching pattern: ..."), and emcc's -Werror leaves that a warning; a page linked so
# would have a message box that cannot wait, which only the browser test would notice.
# tests/web's AsyncifyListChecked proves that this still catches a wrong name.
#
#   asyncify_checked_link.sh LINK_COMMAND...
set -uo pipefail

log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$@" 2>"$log"
status=$?
cat "$log" >&2
if grep -q 'Asyncify onlylist contained a non-' "$log"; then
    # Left behind, the output would be newer than its inputs, and make would take it as built.
    previous=
    for arg in "$@"; do
        if [ "$previous" = -o ]; then
            rm -f "$arg"
        fi
        previous=$arg
    done
    echo "error: the Asyncify list (page_asyncify_only in web/CMakeLists.txt) names a" \
        "function the program does not have (above)" >&2
    exit 1
fi
exit "$status"
