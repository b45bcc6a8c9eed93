#!/usr/bin/env bash
# The labels window on a real X display, driven with xdotool as a person
# would: open a CSV through the real file dialog, choose a sheet from the
# stock list, export a PDF through the real save dialog, print through the
# real print dialog to the test queue; every label of the exported and the
# printed PDF must read back. Screenshots at 1x and 2x go to SHOT_DIR.
#
# Usage: labels-end-to-end.sh LARKSPAN SHOT_DIR
# Exit status: 0 passed, 1 failed (the reason on the last line), 77 skipped
# because no X server or no test print queue is there.
set -euo pipefail
larkspan=$1
shots=$2
spool=${LARKSPAN_CUPS_PDF_DIR:-/var/spool/cups-pdf/larkspan}

fail() { echo "FAILED: $*" >&2; exit 1; }
for tool in xdotool import pdftoppm zbarimg; do
    command -v "$tool" > /dev/null || fail "$tool is missing; scripts/deps.sh test installs it"
done
command -v Xvfb > /dev/null || { echo "SKIPPED: Xvfb is not installed"; exit 77; }
lpstat -p Larkspan_PDF > /dev/null 2>&1 || { echo "SKIPPED: no test print queue (scripts/cups-test-printer.sh)"; exit 77; }

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; done
    wait 2> /dev/null || true
    cp "$work/larkspan.log" "$shots/labels.log" 2> /dev/null; rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/config" "$work/home" "$work/runtime" "$shots"
chmod 700 "$work/runtime"

# shellcheck source=x-display.sh
source "$(dirname "$0")/x-display.sh"
start_display 2560x1800

printf 'sku\nLK-0001\nLK-0002\nLK-0003\nLK-0004\nLK-0005\n' > "$work/items.csv"
expected=$(printf 'LK-0001\nLK-0002\nLK-0003\nLK-0004\nLK-0005')

start_window() { # SCALE
    env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$1" PRINTER=Larkspan_PDF \
        HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" \
        "$larkspan" --labels > "$work/larkspan.log" 2>&1 &
    app=$!
    pids+=("$app")
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Labels - Larkspan$' | head -n 1) ||
        fail "the labels window did not appear within 20 s: $(tail -n 3 "$work/larkspan.log")"
    xdotool windowfocus --sync "$window"
    sleep 0.5
}
dialog() { # TITLE: waits for a window of that title other than the labels window, and focuses it
    local found=
    for _ in $(seq 200); do
        found=$(xdotool search --onlyvisible --name "^$1\$" 2> /dev/null | grep -vx "$window" | head -n 1 || true)
        [ -n "$found" ] && break
        sleep 0.1
    done
    [ -n "$found" ] || fail "no \"$1\" dialog within 20 s"
    xdotool windowfocus --sync "$found"
    sleep 0.5
}
close_window() {
    xdotool windowfocus --sync "$window"
    xdotool key --clearmodifiers ctrl+q
    for _ in $(seq 100); do kill -0 "$app" 2> /dev/null || break; sleep 0.1; done
    kill -0 "$app" 2> /dev/null && fail "Ctrl+Q did not close the labels window within 10 s"
    wait "$app" || fail "larkspan exited with status $?: $(tail -n 3 "$work/larkspan.log")"
}
labels_of() { # PDF: the text of every symbol on its pages, sorted
    pdftoppm -r 300 -gray -png "$1" "$work/page" 2> /dev/null
    zbarimg --raw -q "$work"/page*.png | sort
    rm -f "$work"/page*.png
}

start_window 1
# Ctrl+O: the real file dialog, its name box focused.
xdotool key --clearmodifiers ctrl+o
dialog 'Open Data'
xdotool type --delay 20 "$work/items.csv"
xdotool key Return
sleep 1
# The stock list (Alt+K), a sheet chosen by typing its name's start.
xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers alt+k
xdotool type --delay 20 'a4-3x8'
sleep 1
import -window "$window" "$shots/labels-1x.png"

xdotool key --clearmodifiers ctrl+e
dialog 'Export PDF'
xdotool key ctrl+a
xdotool type --delay 20 "$work/labels.pdf"
xdotool key Return
dialog 'Labels - Larkspan'
xdotool key Return # the "written" message
[ -s "$work/labels.pdf" ] || fail "Export PDF wrote nothing: $(tail -n 3 "$work/larkspan.log")"
pdfinfo "$work/labels.pdf" | grep -q 'Page size: *595.276 x 841.89 pts' || fail "the exported page is not A4"
[ "$(labels_of "$work/labels.pdf")" = "$expected" ] || fail "the exported labels read $(labels_of "$work/labels.pdf" | tr '\n' ' ')"

# One test process prints at a time; the newest PDF in the spool is ours.
exec 9> "$spool/.larkspan-print.lock"
flock 9
before=$(ls "$spool" | wc -l)
xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers ctrl+p
dialog 'Print'
xdotool key Return
# The test queue cannot print the sheet's edges: Yes to the warning.
dialog 'Labels - Larkspan'
xdotool key --clearmodifiers alt+y
printed=
for _ in $(seq 300); do
    printed=$(find "$spool" -name '*.pdf' -newer "$work/labels.pdf" | head -n 1)
    [ -n "$printed" ] && [ "$(ls "$spool" | wc -l)" -gt "$before" ] && sleep 1 && break
    sleep 0.1
done
[ -n "$printed" ] || fail "nothing reached the print queue within 30 s"
pdfinfo "$printed" | grep -Eq 'Page size: *595[.0-9]* x 84[12][.0-9]* pts' || fail "the printed page is not A4: $(pdfinfo "$printed" | grep 'Page size')"
[ "$(labels_of "$printed")" = "$expected" ] || fail "the printed labels read $(labels_of "$printed" | tr '\n' ' ')"
close_window

# At twice the scale, for the screenshot: the choices come back.
start_window 2
sleep 1
import -window "$window" "$shots/labels-2x.png"
close_window
echo "passed: 5 labels exported and printed on A4 3 x 8, all read back; screenshots in $shots"
