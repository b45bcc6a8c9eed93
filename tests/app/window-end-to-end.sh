#!/usr/bin/env bash
# The window on a real X display, driven with xdotool as a person would:
# type, Enter, "Save As JPG" through the real file dialog, Ctrl+Q; then start
# again at twice the scale and find the text restored. The saved file must
# decode to the typed text. Screenshots of both runs, and the last run's
# output, go to SHOT_DIR.
#
# Usage: window-end-to-end.sh LARKSPAN SHOT_DIR
# Exit status: 0 passed, 1 failed (the reason on the last line), 77 skipped
# because no X server could be started.
set -euo pipefail
larkspan=$1
shots=$2
typed='Larkspan e2e 42'

fail() { echo "FAILED: $*" >&2; exit 1; }
for tool in xdotool xclip import convert ZXingReader; do
    command -v "$tool" > /dev/null || fail "$tool is missing; scripts/deps.sh test installs it"
done
command -v Xvfb > /dev/null || { echo "SKIPPED: Xvfb is not installed"; exit 77; }

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; done
    wait 2> /dev/null || true
    cp "$work/larkspan.log" "$shots/" 2> /dev/null; rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/config" "$work/home" "$work/runtime" "$work/out" "$shots"
chmod 700 "$work/runtime"

# shellcheck source=x-display.sh
source "$(dirname "$0")/x-display.sh"
start_display 1280x1024

# A fresh settings folder and home; nothing of the user's is read or written.
start_window() { # SCALE
    env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$1" \
        HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" \
        "$larkspan" > "$work/larkspan.log" 2>&1 &
    app=$!
    pids+=("$app")
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Larkspan$' | head -n 1) ||
        fail "the window did not appear within 20 s: $(tail -n 3 "$work/larkspan.log")"
    xdotool windowfocus --sync "$window"
    sleep 0.5 # the first paint
}
close_window() {
    xdotool key --clearmodifiers ctrl+q
    for _ in $(seq 100); do kill -0 "$app" 2> /dev/null || break; sleep 0.1; done
    kill -0 "$app" 2> /dev/null && fail "Ctrl+Q did not close the window within 10 s"
    wait "$app" || fail "larkspan exited with status $?: $(tail -n 3 "$work/larkspan.log")"
}
decoded() { # IMAGE: the text of the one Code 128 symbol in it
    ZXingReader -format Code128 -norotate "$1" | sed -n 's/^Text: *"\(.*\)"$/\1/p' | head -n 1
}
preview_reads() { # SCREENSHOT SCALE: the text inside the preview's border
    # Inside Shape1's border: 9, 273, 518 x 113 pixels at 1x. The border
    # itself is too near the first bar for a quiet zone.
    convert "$1" -crop "$((518 * $2))x$((113 * $2))+$((9 * $2))+$((273 * $2))" +repage "$work/preview.png"
    decoded "$work/preview.png"
}

# First run at 1x: focus starts in the text box, Enter generates.
start_window 1
xdotool type --delay 30 "$typed"
xdotool key Return
sleep 0.5
import -window "$window" "$shots/window-1x.png"
[ "$(preview_reads "$shots/window-1x.png" 1)" = "$typed" ] ||
    fail "the preview on screen does not read as \"$typed\" (see $shots/window-1x.png)"

# "Save As JPG" (its centre at 2040, 6127 twips, 15 twips a pixel), the real
# dialog, a full path typed over the proposed name.
xdotool mousemove --window "$window" 136 408 click 1
dialog=$(timeout 10 xdotool search --sync --onlyvisible --name '^Add File' | head -n 1) ||
    fail "the save dialog did not open"
xdotool windowfocus --sync "$dialog"
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 10 "$work/out/label.jpg"
xdotool key Return
for _ in $(seq 100); do [ -s "$work/out/label.jpg" ] && break; sleep 0.1; done
[ -s "$work/out/label.jpg" ] || fail "nothing was saved at $work/out/label.jpg"
got=$(decoded "$work/out/label.jpg")
[ "$got" = "$typed" ] || fail "the saved JPEG reads \"$got\", not \"$typed\""
xdotool windowfocus --sync "$window"
close_window

# Second run at 2x: the text comes back. Ctrl+A, Ctrl+C copy it from the box.
start_window 2
xdotool key ctrl+a ctrl+c
sleep 0.3
restored=$(timeout 5 xclip -o -selection clipboard) || fail "nothing on the clipboard after Ctrl+C"
[ "$restored" = "$typed" ] || fail "the text came back as \"$restored\", not \"$typed\""
xdotool key End Return
sleep 0.5
import -window "$window" "$shots/window-2x.png"
[ "$(preview_reads "$shots/window-2x.png" 2)" = "$typed" ] ||
    fail "the preview at 2x does not read as \"$typed\" (see $shots/window-2x.png)"
close_window
echo "passed: saved and restored \"$typed\"; screenshots in $shots"
