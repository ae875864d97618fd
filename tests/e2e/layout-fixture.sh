# shellcheck shell=bash
# Sourced by the end-to-end tests: the main window's layout as designed, read from the one
# fixture the C++ tests compare both front-ends with (tests/form/Form1LayoutFixture.h).
#   layout_number NAME   an integer constant of the fixture (kClientWidth, ...)
#   layout_rect NAME     a control's "LEFT TOP WIDTH HEIGHT" in the client area
#   client_width, client_height: the client area's size
_layout_fixture="$(dirname "${BASH_SOURCE[0]}")/../form/Form1LayoutFixture.h"

layout_number() {
    local value
    value=$(sed -n "s/^inline constexpr int $1 = \([0-9]*\);.*/\1/p" "$_layout_fixture")
    [ -n "$value" ] || { echo "no $1 in $_layout_fixture" >&2; return 1; }
    echo "$value"
}

layout_rect() {
    local rect
    rect=$(sed -n "s/^ *{\"$1\", *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\),.*/\1 \2 \3 \4/p" \
        "$_layout_fixture")
    [ -n "$rect" ] || { echo "no $1 in $_layout_fixture" >&2; return 1; }
    echo "$rect"
}

# shellcheck disable=SC2034 # for the scripts that source this
client_width=$(layout_number kClientWidth)
# shellcheck disable=SC2034
client_height=$(layout_number kClientHeight)
