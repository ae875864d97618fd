#!/usr/bin/env bash
# The real program in a real X server, driven by keystrokes as a person would:
# find the window by its caption, check its size and place, start it with Enter and see the
# chart move, type an invalid percent and see the message box, then close it (exit code 0).
# Usage: window_e2e.sh PROGRAM OUTPUT_FOLDER
set -euo pipefail
program=$(realpath "$1")
out=$(realpath -m "$2")
here=$(dirname "$(realpath "$0")")
mkdir -p "$out"
rm -f "$out"/*.png

fail() { echo "FAIL: $*" >&2; exit 1; }

# shellcheck source=scripts/start-xvfb.sh source-path=SCRIPTDIR/../..
. "$here/../../scripts/start-xvfb.sh"
# shellcheck source=tests/e2e/layout-fixture.sh
. "$here/layout-fixture.sh"
screen_w=$XVFB_SCREEN_WIDTH screen_h=$XVFB_SCREEN_HEIGHT
app=
stop_app() { [ -z "$app" ] || kill "$app" 2>/dev/null; }
on_exit stop_app

"$program" >"$out/program.log" 2>&1 &
app=$!

W=$(find_window Veldrana 20) || fail "no window captioned Veldrana"
eval "$(xdotool getwindowgeometry --shell "$W")"
client="${client_width}x${client_height}"
[ "${WIDTH}x${HEIGHT}" = "$client" ] || fail "client area ${WIDTH}x${HEIGHT}, not $client"
# No window manager, no frame: the client area itself is centred.
centre_x=$(((screen_w - client_width) / 2)) centre_y=$(((screen_h - client_height) / 2))
[ "$X" = "$centre_x" ] && [ "$Y" = "$centre_y" ] ||
    fail "window at $X,$Y, not centred at $centre_x,$centre_y"
echo "window $W: ${WIDTH}x${HEIGHT} at $X,$Y"

read -r chart_x chart_y chart_w chart_h < <(layout_rect Chart1)
chart="${chart_w}x${chart_h}+$((X + chart_x))+$((Y + chart_y))"
shot() { import -window root -crop "$2" +repage "$out/$1.png"; }
sleep 0.3
shot start "$chart"
shot window-start "$client+$X+$Y"

xdotool windowfocus --sync "$W"
xdotool key Return  # the focus starts on "Ligar"
sleep 1
shot running "$chart"
shot window-running "$client+$X+$Y"
changed=$(compare -metric AE "$out/start.png" "$out/running.png" null: 2>&1 || true)
[ "${changed%% *}" -gt 100 ] || fail "the chart did not change after Enter ($changed pixels)"
echo "chart changed in $changed pixels after Enter"

# Replace the percent text with an invalid one while the machine runs.
xdotool mousemove --window "$W" 248 325 click --repeat 3 1
xdotool key ctrl+a
xdotool type 'x'
title=$(basename "$program")
title="${title%%.*}"
title="${title:0:1}$(tr '[:upper:]' '[:lower:]' <<<"${title:1}")"
# The box's title differs from the caption only in case.
B=$(find_window "$title" 10 "$W") || fail "no message box titled $title"
sleep 0.3
eval "$(xdotool getwindowgeometry --shell "$B")"
shot message-box "${WIDTH}x${HEIGHT}+$X+$Y"
shot window-message "${screen_w}x${screen_h}+0+0"
echo "message box $B titled $title"
xdotool windowfocus --sync "$B"
xdotool key Return
# A loaded machine may take a while to close it: wait up to 5 s for it to go.
for ((i = 0; i < 50; i++)); do
    find_window "$title" 0 "$W" >/dev/null || break
    sleep 0.1
done
if find_window "$title" 0 "$W" >/dev/null; then
    fail "the message box did not close with Enter"
fi

python3 "$here/xclose.py" "$W"
status=0
timeout 10 tail --pid="$app" -f /dev/null || fail "the program did not end after its window closed"
wait "$app" || status=$?
app=
[ "$status" = 0 ] || fail "exit code $status after closing the window"
echo "closed, exit code 0"

# Under a window manager the whole window, frame and all, is centred on the screen.
wm=
stop_wm() { if [ -n "$wm" ]; then kill "$wm" 2>/dev/null; fi; }
on_exit stop_wm
# Ready once it has announced itself on the root window; a start that fails on a loaded
# machine is tried once more.
: >"$out/openbox.log"
wm_ready=
for _ in 1 2; do
    openbox --sm-disable >>"$out/openbox.log" 2>&1 &
    wm=$!
    for _ in $(seq 100); do
        if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
            wm_ready=1
            break
        fi
        kill -0 "$wm" 2>/dev/null || break
        sleep 0.1
    done
    [ -n "$wm_ready" ] && break
    stop_wm
done
[ -n "$wm_ready" ] || fail "the window manager did not start: $(tr '\n' ' ' <"$out/openbox.log")"
"$program" >>"$out/program.log" 2>&1 &
app=$!
W=$(find_window Veldrana 20) || fail "no window captioned Veldrana under the window manager"
frame=
for _ in $(seq 100); do
    frame=$(xprop -id "$W" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
    [ -n "$frame" ] && break
    sleep 0.1
done
[ -n "$frame" ] || fail "the window manager framed nothing"
IFS=, read -r left right top bottom <<<"$frame"
# The window looks for its frame for ten seconds at the most: wait until it is centred.
frame_w=$((client_width + left + right)) frame_h=$((client_height + top + bottom))
for _ in $(seq 55); do
    X=$(xwininfo -id "$W" | sed -n 's/.*Absolute upper-left X: *//p')
    Y=$(xwininfo -id "$W" | sed -n 's/.*Absolute upper-left Y: *//p')
    frame_x=$((X - left)) frame_y=$((Y - top))
    gap_x=$(((screen_w - frame_w) - 2 * frame_x)) gap_y=$(((screen_h - frame_h) - 2 * frame_y))
    [ "${gap_x#-}" -le 1 ] && [ "${gap_y#-}" -le 1 ] && break
    sleep 0.2
done
echo "framed window at $frame_x,$frame_y, ${frame_w}x${frame_h} (frame $frame)"
[ "${gap_x#-}" -le 1 ] && [ "${gap_y#-}" -le 1 ] ||
    fail "the frame is off the centre by $gap_x,$gap_y (twice the offset)"
shot window-managed "${screen_w}x${screen_h}+0+0"
python3 "$here/xclose.py" "$W"
timeout 10 tail --pid="$app" -f /dev/null || fail "the program did not end under the window manager"
app=
echo "centred with its frame under a window manager"
