#!/usr/bin/env bash
# The page's link fails when its Asyncify list names a function the program does not have
# (web/asyncify_checked_link.sh). binaryen only warns of such a name, and the check knows its
# warnings by their words: should a binaryen word them otherwise, this test fails instead of
# the page's link passing with a message box that cannot wait.
#
#   asyncify_list_test.sh CHECKED_LINK EMXX PROBE_CPP WORK_DIR
set -euo pipefail
checked_link=$1
emxx=$2
probe=$3
work=$4
mkdir -p "$work"
# emcc's linker loads Debian's node modules.
export NODE_PATH=/usr/share/nodejs

"$emxx" -Oz -c "$probe" -o "$work/probe.o"
# Links the probe with the Asyncify list $1; the log in $work/link.log.
link() {
    rm -f "$work/probe.js"
    bash "$checked_link" "$emxx" -Oz --no-entry -sASYNCIFY "-sASYNCIFY_ONLY=[$1]" \
        "$work/probe.o" -o "$work/probe.js" 2>"$work/link.log"
}

failures=0
fail() {
    echo "FAIL: $1"
    sed 's/^/    /' "$work/link.log"
    failures=$((failures + 1))
}

right="'probe_tick','*Probe::Wait*'"
if ! link "$right" || [ ! -s "$work/probe.js" ]; then
    fail "the probe does not link with the right names"
fi
# A renamed function, named plainly or matched by a pattern.
for wrong in "'probe_tock'" "'*Probe::Wiat*'"; do
    if link "$right,$wrong"; then
        fail "the link passes with $wrong in the list"
    else
        grep -q "error: the Asyncify list" "$work/link.log" ||
            fail "the link with $wrong fails, but not for the list"
        [ ! -e "$work/probe.js" ] || fail "the link with $wrong leaves its output behind"
    fi
done

if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "a right list links; a name or pattern that matches no function fails the link"
