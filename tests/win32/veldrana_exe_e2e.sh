#!/usr/bin/env bash
# The real veldrana.exe under Wine, in its own X server and its own fresh Wine prefix, driven
# by keystrokes and checked on screenshots: caption and client area, the controls at their
# rectangles, the start picture, Enter starts, the Tab order (Button2 after the chart, Enter
# there clicks Button2 and stops), Enter after a mouse click on Button2 clicks Button2, the
# radio group's arrows, the focus and the default emphasis back where they were after
# minimising and restoring (on Button2, on Edit4), an invalid percent brings the
# box titled after the program file and Enter closes it, that tick completes after it, and
# closing the window ends the program with exit code 0. Started again on another face colour,
# the window shows the emblem with no square of the picture's own background.
# Usage: veldrana_exe_e2e.sh VELDRANA_EXE OUTPUT_FOLDER CHART_SNAPSHOT WINDOW_COMMAND
# CHART_SNAPSHOT is the Linux tree's chart_snapshot, which draws the pictures to compare with;
# WINDOW_COMMAND (window_command.exe) minimises and restores the window as the taskbar would.
set -euo pipefail
if [ $# != 4 ]; then
    echo "usage: veldrana_exe_e2e.sh VELDRANA_EXE OUTPUT_FOLDER CHART_SNAPSHOT WINDOW_COMMAND" >&2
    exit 2
fi
exe=$(realpath "$1")
out=$(realpath -m "$2")
chart_snapshot=$(realpath "$3")
window_command=$(realpath "$4")
here=$(dirname "$(realpath "$0")")
# shellcheck source=scripts/wine-env.sh
source "$here/../../scripts/wine-env.sh"
pixels() { python3 "$here/window_pixels.py" "$@"; }
mkdir -p "$out"
rm -f "$out"/*.png

fail() { echo "FAIL: $*" >&2; exit 1; }

# The Linux program's start picture, unfocused and focused, and where fonts and line ends may
# differ.
linux="$out/linux"
mkdir -p "$linux"
"$chart_snapshot" --focused "$linux" 0 >/dev/null || fail "$chart_snapshot did not draw the pictures"

scratch=$(mktemp -d)
app=
cleanup() {
    if [ -n "$app" ]; then kill "$app" 2>/dev/null || true; fi
    if [ -n "${WINEPREFIX:-}" ]; then wineserver_cmd -k 2>/dev/null || true; fi
    rm -rf "$scratch"
}
# shellcheck source=scripts/start-xvfb.sh source-path=SCRIPTDIR/../..
. "$here/../../scripts/start-xvfb.sh"
on_exit cleanup
# shellcheck source=tests/e2e/layout-fixture.sh
. "$here/../e2e/layout-fixture.sh"

# Always a fresh prefix of its own.
unset WINEPREFIX
wine_use_given_or_fresh_prefix "$scratch/prefix"

"$WINE" "$exe" >"$out/program.log" 2>&1 &
app=$!

# A fresh prefix starts its first program slowly on a loaded machine.
W=$(find_window Veldrana 90) || fail "no window captioned Veldrana"
eval "$(xdotool getwindowgeometry --shell "$W")"
# Without a window manager the X window is the client area, placed where the frame puts it.
size="${client_width}x${client_height}"
[ "${WIDTH}x${HEIGHT}" = "$size" ] || fail "client area ${WIDTH}x${HEIGHT}, not $size"
# Centred: the frame's sides are equal, its caption adds to the top only.
centre_x=$(((XVFB_SCREEN_WIDTH - client_width) / 2))
centre_y=$(((XVFB_SCREEN_HEIGHT - client_height) / 2))
if [ "$X" != "$centre_x" ] || [ "$Y" -lt "$centre_y" ] || [ "$Y" -gt $((centre_y + 25)) ]; then
    fail "client area at $X,$Y: the window is not centred on the screen"
fi
echo "window $W: client ${WIDTH}x${HEIGHT} at $X,$Y"
client="$size+$X+$Y"

shot() { import -window root -crop "$client" +repage "$out/$1.png"; }
# Names the watched controls whose pixels differ between two shots.
changes() { pixels changed "$out/$1.png" "$out/$2.png"; }
expect_changes() {
    local got
    got=$(changes "$1" "$2")
    [ "$got" = "$3" ] || fail "$4: changed [$got], expected [$3]"
}
# The machine stands: neither the relative time nor the chart changes.
standing() {
    local got
    got=" $(changes "$1" "$2") "
    [[ $got != *" Edit5 "* && $got != *" Chart1 "* ]] || fail "$3: the machine still runs"
}

sleep 0.5
shot start
pixels layout "$out/start.png" || fail "the window at start-up"
pixels same-as-linux "$out/start.png" "$linux/chart-start.png" "$linux/chart-mask.txt" ||
    fail "the start picture is not the Linux program's"
echo "controls at their rectangles, start picture as the Linux program draws it"

# A smaller window cuts the controls off where they stand, with no scroll bars; a larger one
# shows more of the window's face.
xdotool windowsize "$W" 800 500
sleep 0.5
import -window root -crop "800x500+$X+$Y" +repage "$out/smaller.png"
pixels same-corner "$out/start.png" "$out/smaller.png" || fail "the smaller window"
xdotool windowsize "$W" 1300 800
sleep 0.5
import -window root -crop "1300x800+$X+$Y" +repage "$out/larger.png"
pixels same-corner "$out/start.png" "$out/larger.png" || fail "the larger window"
xdotool windowsize "$W" "$client_width" "$client_height"
sleep 0.5
echo "resizing keeps every control where it stands"

xdotool windowfocus --sync "$W"
# Tab from "Ligar" to the chart (Edit4, Edit5, the radio button, Chart1): the focus outline is
# the Linux program's, dot for dot. Tab twice more ("Desligar", "Ligar") returns.
xdotool key Tab Tab Tab Tab
sleep 0.5
shot start-focused
pixels same-as-linux "$out/start-focused.png" "$linux/chart-start-focused.png" \
    "$linux/chart-mask.txt" || fail "the focused start picture is not the Linux program's"
xdotool key Tab Tab
sleep 0.3
echo "the focused chart as the Linux program draws it"

xdotool key Return  # the focus is on "Ligar"
sleep 1
shot running
started=" $(changes start running) "
[[ $started == *" Edit5 "* && $started == *" Chart1 "* ]] || fail "Enter did not start the machine"
pixels picture-ok "$out/running.png" || fail "the running picture"
echo "Enter starts: the relative time and the chart change"

# Minimised and restored, the window gives the focus back to the control that had it, and the
# default emphasis follows it.
minimise_and_restore() {
    "$WINE" "$window_command" Veldrana minimise || fail "the window did not minimise"
    sleep 0.5
    "$WINE" "$window_command" Veldrana restore || fail "the window did not come back"
    xdotool windowfocus --sync "$W"
    sleep 0.5
}

# From "Ligar": Edit4, Edit5, the selected radio button, the chart, then "Desligar", where
# Enter clicks "Desligar" itself, also after the window was minimised and restored.
xdotool key Tab Tab Tab Tab Tab
sleep 0.3
shot on-desligar
minimise_and_restore
shot restored-on-desligar
[[ " $(changes on-desligar restored-on-desligar) " != *" Button"[12]" "* ]] ||
    fail "after restoring, the focus or the default emphasis left Desligar"
xdotool key Return
sleep 0.5
shot stopped
sleep 0.5
shot stopped-later
standing stopped stopped-later "after Tab x5, minimise, restore and Enter"
echo "Tab x5 reaches Desligar, which keeps the focus through minimise and restore; Enter stops"

# The ticks copy their frames straight to the screen: a full repaint (the window shrunk to
# nothing and grown back) must find every pixel already right.
xdotool windowsize "$W" 1 1
sleep 0.5
xdotool windowsize "$W" "$client_width" "$client_height"
sleep 0.5
shot repainted
repainted=" $(changes stopped-later repainted) "
[[ $repainted != *" Edit5 "* && $repainted != *" Chart1 "* ]] ||
    fail "a full repaint after the run changed [$repainted]: the ticks left pixels wrong"
echo "the screen after the run is what a full repaint draws"

# A mouse click gives a button the focus, and with it the default emphasis: after a click on
# "Desligar", Enter clicks "Desligar" again and the machine stays off. Tab to "Ligar" first, so
# that the default button is "Ligar" when the mouse takes over.
click_on() {  # a click in the middle of a control
    local left top width height
    read -r left top width height < <(layout_rect "$1") || fail "no $1 in the layout"
    xdotool mousemove $((X + left + width / 2)) $((Y + top + height / 2)) click 1
}
xdotool key Tab
sleep 0.3
click_on Button1
sleep 0.5
shot clicked-ligar
[[ " $(changes repainted clicked-ligar) " == *" Edit5 "* ]] || fail "a click on Ligar did not start"
click_on Button2
sleep 0.3
xdotool mousemove $((X + 10)) $((Y + 10))  # no button stays lit under the pointer
xdotool key Return
sleep 0.5
shot clicked-desligar
sleep 0.5
shot clicked-desligar-later
standing clicked-desligar clicked-desligar-later "after a click on Desligar and Enter"
echo "after a click on Desligar, Enter clicks Desligar: the machine stays off"

step=0
walk() {  # walk KEY EXPECTED-CHANGES WHAT
    local before="step$step"
    step=$((step + 1))
    shot "$before"
    xdotool key "$1"
    sleep 0.4
    shot "step$step"
    expect_changes "$before" "step$step" "$2" "$3"
}
walk Tab "Button1 Button2" "Tab from Desligar to Ligar, the default emphasis with it"
walk Tab "Button1 Edit4" "Tab to Edit4"
walk Tab "Edit4 Edit5" "Tab to Edit5"
walk Tab "RadioButton2 Edit5" "Tab to the selected radio button"
walk Tab "RadioButton2 Chart1" "Tab to the chart, which shows its focus rectangle"
walk Tab "Button1 Button2 Chart1" "Tab to Desligar, the default emphasis with it"
walk shift+Tab "Button1 Button2 Chart1" "Shift+Tab back to the chart"
walk shift+Tab "RadioButton2 Chart1" "Shift+Tab back to the radio button"
walk Up "RadioButton1 RadioButton2" "Up selects Horário"
walk Down "RadioButton1 RadioButton2" "Down selects anti-horário"
walk Escape "" "Escape"
echo "tab order, default emphasis, radio arrows and Escape as Windows dialogs have them"

# An invalid percent: the next tick stops the machine and opens the message box.
xdotool key shift+Tab shift+Tab  # Edit4, its text selected
minimise_and_restore  # the focus back on Edit4, its text selected again
xdotool type x
shot before-box
xdotool key Return
title=$(basename "$exe")
title="${title%%.*}"
title="${title:0:1}$(tr '[:upper:]' '[:lower:]' <<<"${title:1}")"
B=$(find_window "$title" 10) || fail "no message box titled $title"
[ "$B" != "$W" ] || fail "the message box is the main window"
sleep 0.5
shot under-box
# The box lies over the chart; the relative time must not have moved.
[[ " $(changes before-box under-box) " != *" Edit5 "* ]] ||
    fail "a tick went on while the message box was open"
eval "$(xdotool getwindowgeometry --shell "$B")"
import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$out/message-box.png"
echo "message box $B titled $title; the window waits behind it"
# A box that has just opened takes a key only after a moment: one Return, then wait.
sleep 2
xdotool windowfocus --sync "$B"
xdotool key Return
for _ in $(seq 100); do find_window "$title" 0 >/dev/null || break; sleep 0.1; done
! find_window "$title" 0 >/dev/null || fail "Enter did not close the message box"
sleep 0.3
shot after-box
[[ " $(changes under-box after-box) " == *" Edit5 "* ]] ||
    fail "the tick did not complete after the message box closed"
sleep 0.5
shot after-box-later
standing after-box after-box-later "after the message box"
echo "Enter closes the box; that tick completes, then the machine stands"

# The chart's mouse: a left drag down and right zooms in, the same drag up and left shows the
# whole machine again, a right drag scrolls. A click first, for the focus rectangle.
drag() {  # drag BUTTON FROM_X FROM_Y TO_X TO_Y, in the chart's pixels
    local cx=$((X + 448)) cy=$((Y + 32))
    xdotool mousemove $((cx + $2)) $((cy + $3)) mousedown "$1"
    xdotool mousemove $((cx + ($2 + $4) / 2)) $((cy + ($3 + $5) / 2))
    xdotool mousemove $((cx + $4)) $((cy + $5)) mouseup "$1"
    sleep 0.4
}
eval "$(xdotool getwindowgeometry --shell "$W")"
drag 1 300 300 300 300
shot mouse-start
drag 1 250 150 450 350
shot zoomed
expect_changes mouse-start zoomed "Chart1" "a left drag down and right"
drag 1 450 350 250 150
shot restored
expect_changes mouse-start restored "" "a left drag up and left after zooming"
drag 3 300 300 360 330
shot scrolled
expect_changes mouse-start scrolled "Chart1" "a right drag"
drag 1 450 350 250 150
shot restored-again
expect_changes mouse-start restored-again "" "a left drag up and left after scrolling"
echo "the chart zooms, scrolls and comes back with the mouse"

python3 "$here/../e2e/xclose.py" "$W"
status=0
timeout 20 tail --pid="$app" -f /dev/null || fail "the program did not end after its window closed"
wait "$app" || status=$?
app=
[ "$status" = 0 ] || fail "exit code $status after closing the window"
echo "closed, exit code 0"

# Another face colour (Control Panel\Colors, read when the session starts): the emblem still
# shows no square of its own background, and every control stands on the new face.
"$WINE" reg add 'HKCU\Control Panel\Colors' /v ButtonFace /d "200 220 240" /f >/dev/null
wineserver_cmd -k
"$WINE" "$exe" >>"$out/program.log" 2>&1 &
app=$!
W=$(find_window Veldrana 60) || fail "no window captioned Veldrana with the other face colour"
eval "$(xdotool getwindowgeometry --shell "$W")"
client="$size+$X+$Y"
sleep 0.5
shot other-face
[ "$(pixels face "$out/other-face.png")" = "200,220,240" ] ||
    fail "the window's face is not the colour set: $(pixels face "$out/other-face.png")"
pixels layout "$out/other-face.png" || fail "the window on another face colour"
python3 "$here/../e2e/xclose.py" "$W"
timeout 20 tail --pid="$app" -f /dev/null || fail "the program did not end after its window closed"
app=
echo "on another face colour: the emblem without a square, the controls where they stand"
