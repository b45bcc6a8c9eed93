#!/usr/bin/env bash
# Prints Larkspan's speed and memory table: the Google Benchmark programs for
# single symbols, and larkspan-cli batches timed as a user runs them (start-up
# and files included) side by side with Debian's zint on the same lines in the
# same run, when the zint package is installed.
# Usage: bench/run.sh [BUILD_DIR]   (a Release build)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
bench="$build/bench/bench_render"
cli="$build/cli/larkspan-cli"
digest="$build/bench/pixel_digest"
sizes="$build/bench/matrix_sizes"
for program in "$bench" "$cli" "$digest" "$sizes"; do
    [ -x "$program" ] || { echo "missing $program: build with -DCMAKE_BUILD_TYPE=Release first" >&2; exit 1; }
done
[ -x /usr/bin/time ] || { echo "needs GNU time (Debian package: time)" >&2; exit 1; }
zint=$(command -v zint || true)

export QT_QPA_PLATFORM=offscreen
# Batches into tmpfs (/dev/shm) and into a folder on the disk (the build's).
ram=$(mktemp -d /dev/shm/larkspan-bench-XXXXXX)
disk=$(mktemp -d "$build/bench-disk-XXXXXX")
trap 'rm -rf "$ram" "$disk"' EXIT

echo "Machine: $(nproc) processors, load average $(cut -d' ' -f1-3 /proc/loadavg) at start"
echo

# --- single symbols --------------------------------------------------------
"$bench" --benchmark_format=csv --benchmark_min_time=0.5 2>/dev/null >"$ram/render.csv"

# Prints "real / CPU" of one benchmark in the unit given.
timeOf() {
    awk -F, -v name="\"$1\"" -v unit="$2" '
        $1 == name {
            scale = 1
            if ($5 == "ns" && unit == "us") scale = 1 / 1000
            if ($5 == "us" && unit == "ns") scale = 1000
            printf "%.1f / %.1f %s", $3 * scale, $4 * scale, unit
        }' "$ram/render.csv"
}

row() { printf '| %-56s | %-22s | %-22s | %-6s | %-12s |\n' "$@"; }

row "Single symbol" "Larkspan (real / CPU)" "" "" "Target"
row "--------------------------------------------------------" "----------------------" "----------------------" "------" "------------"
row "Code 128 batch line, no caption: draw + PNG" "$(timeOf BM_BatchLine/Code128_NoCaption_Png us)" "" "" ""
row "Code 128 batch line, no caption: draw only" "$(timeOf BM_BatchLine/Code128_NoCaption_RenderOnly us)" "" "" ""
row "Code 128 batch line, caption: draw + PNG" "$(timeOf BM_BatchLine/Code128_Caption_Png us)" "" "" ""
row "Code 128, 21 chars with caption: DrawCode128" "$(timeOf BM_DrawCode128_21WithCaption us)" "" "" "< 50 us"
row "Code 128, 21 chars with caption: generate command" "$(timeOf BM_Generate/Code128_21WithCaption us)" "" "" ""
row "Code 39, 21 chars: generate command" "$(timeOf BM_Generate/Code39_21 us)" "" "" ""
row "UPC-A: generate command" "$(timeOf BM_Generate/UpcA us)" "" "" ""
row "UPC-E: generate command" "$(timeOf BM_Generate/UpcE us)" "" "" ""
row "PNG encoding, Code 128 without / with caption" "$(timeOf BM_EncodePng/NoCaption us); $(timeOf BM_EncodePng/Caption us)" "" "" ""
row "SavePictureAsJPG of it, quality 80, synced file" "$(timeOf BM_SavePictureAsJPG_Q80 us)" "" "" ""
row "Scan check, Code 128 21 chars with caption" "$(timeOf BM_ScanCheck/Code128_21WithCaption us)" "" "" ""
row "Scan check, Code 39 21 chars" "$(timeOf BM_ScanCheck/Code39_21 us)" "" "" ""
row "Scan check, UPC-A" "$(timeOf BM_ScanCheck/UpcA us)" "" "" ""
row "Scan check, UPC-E" "$(timeOf BM_ScanCheck/UpcE us)" "" "" ""
row "Form1 generate command with its scan check, Code 128" "$(timeOf BM_Form1_PushButton2_Click/Code128_21WithCaption us)" "" "" "< 16000 us"
row "Form1 generate command with its scan check, Code 39" "$(timeOf BM_Form1_PushButton2_Click/Code39_21 us)" "" "" "< 16000 us"
row "Labels window: preview after an edit, 24 EAN-13 labels" "$(timeOf BM_LabelsPreviewAfterEdit ms)" "" "" "< 100 ms"
row "Label-grade Code 128 line, PNG --scale 2 (no / with reader check)" "$(timeOf BM_LabelLine/Png_Scale2 us); $(timeOf BM_LabelLine/Png_Scale2_Checked us)" "" "" ""
row "Label-grade Code 128 line, SVG / one-page PDF (no reader check)" "$(timeOf BM_LabelLine/Svg us); $(timeOf BM_LabelLine/Pdf us)" "" "" ""
for s in Ean13 Ean8 Itf14 Gs1128 Code128Auto; do
    row "$s at its nominal module: picture / PNG line, read back" "$(timeOf BM_RetailRender/$s us); $(timeOf BM_RetailLine/$s us)" "" "" ""
done
echo

# --- batches against the peer ------------------------------------------------
# 10,000 texts of 5 to 21 characters of letters, space, '-' and '.', the same
# every run (a fixed seed), drawn as Code 128 without a caption.
awk 'BEGIN {
    srand(7); s = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz -."
    for (i = 1; i <= 10000; i++) {
        n = 5 + int(rand() * 17); t = ""
        for (j = 0; j < n; j++) t = t substr(s, 1 + int(rand() * length(s)), 1)
        print t
    }
}' >"$ram/10k.txt"
for ((i = 0; i < 10; i++)); do cat "$ram/10k.txt"; done >"$ram/100k.txt"

# Runs one batch into a new folder under $1; prints "seconds user-seconds peak-KB".
ours() {
    local base=$1 input=$2 format=$3 jobs=$4 out
    out=$(mktemp -d "$base/ours-XXXXXX")
    shift 4
    /usr/bin/time -f "%e %U %M" -o "$ram/time.txt" "$cli" --batch "$input" --symbology code128 --caption none \
        --output-dir "$out" --format "$format" --jobs "$jobs" "$@" 2>"$ram/stderr.txt" ||
        { cat "$ram/stderr.txt" >&2; exit 1; }
    tail -n 1 "$ram/time.txt"
}
peer() {
    local base=$1 input=$2 out
    out=$(mktemp -d "$base/zint-XXXXXX")
    (cd "$out" && /usr/bin/time -f "%e %U %M" -o "$ram/time.txt" \
        "$zint" -b 60 --batch --scale=0.5 --notext --filetype=png -i "$input" >/dev/null 2>"$ram/stderr.txt") ||
        { cat "$ram/stderr.txt" >&2; exit 1; }
    tail -n 1 "$ram/time.txt"
}

# The fastest of three runs (other programs on a shared machine only ever
# add time), ours and the peer's taking turns; sets best_<name> to
# "seconds user-seconds".
declare -A best
measure() {
    local name=$1
    shift
    local seconds user _
    read -r seconds user _ < <("$@")
    if [ -z "${best[$name]:-}" ] || awk -v a="$seconds" -v b="${best[$name]% *}" 'BEGIN { exit !(a < b) }'; then
        best[$name]="$seconds $user"
    fi
}
for ((try = 0; try < 3; try++)); do
    measure ram1 ours "$ram" "$ram/10k.txt" png 1
    measure ram2 ours "$ram" "$ram/10k.txt" png 2
    [ -n "$zint" ] && measure zint peer "$ram" "$ram/10k.txt"
    measure diskpng ours "$disk" "$ram/10k.txt" png 2
    measure diskjpg ours "$disk" "$ram/10k.txt" jpg 2
done

rate() { awk -v s="${1% *}" 'BEGIN { printf "%.0f/s (%.2f s)", 10000 / s, s }'; }
perBarcode() { awk -v u="${1#* }" 'BEGIN { printf "%.1f us user", u * 1e6 / 10000 }'; }
ratio() { [ -n "$zint" ] && awk -v a="${1% *}" -v b="${best[zint]% *}" 'BEGIN { printf "%.2fx", b / a }' || echo "-"; }
peerRate() { [ -n "$zint" ] && rate "${best[zint]}" || echo "zint not installed"; }

row "Batch of 10,000 Code 128 lines, best of 3" "Larkspan" "zint 2.11 (--scale 0.5)" "Ratio" "Target"
row "--------------------------------------------------------" "----------------------" "----------------------" "------" "------------"
row "PNG into tmpfs, --jobs 1" "$(rate "${best[ram1]}")" "$(peerRate)" "$(ratio "${best[ram1]}")" ">= 1.5x"
row "PNG into tmpfs, --jobs 2" "$(rate "${best[ram2]}")" "$(peerRate)" "$(ratio "${best[ram2]}")" ">= 2.0x"
row "User CPU per barcode, --jobs 1 (whole process / 10,000)" "$(perBarcode "${best[ram1]}")" \
    "$([ -n "$zint" ] && perBarcode "${best[zint]}" || echo -)" "" "<= 12 us"
row "PNG into a folder on disk, --jobs 2" "$(rate "${best[diskpng]}")" "" "" ""
row "JPEG into the same folder, --jobs 2" "$(rate "${best[diskjpg]}")" "" \
    "$(awk -v p="${best[diskpng]% *}" -v j="${best[diskjpg]% *}" 'BEGIN { printf "%.0f%%", 100 * p / j }')" \
    ">= 60% of PNG"
measure verify ours "$ram" "$ram/10k.txt" png 2 --verify
row "PNG into tmpfs with --verify (every file read back), --jobs 2" "$(rate "${best[verify]}")" "" "" ">= 5000/s"

# --- label-grade output ------------------------------------------------------
# The same 10,000 lines with quiet zones and text (the caption below), as a
# label printer gets them. zint draws its text and, with --quietzones, the
# same 10-module quiet zones; it writes no PDF and no label pages.
labels() {
    local base=$1 input=$2 out
    out=$(mktemp -d "$base/labels-XXXXXX")
    shift 2
    /usr/bin/time -f "%e %U %M" -o "$ram/time.txt" "$cli" --batch "$input" --symbology "${symbology:-code128}" --jobs 2 "$@" \
        2>"$ram/stderr.txt" || { cat "$ram/stderr.txt" >&2; exit 1; }
    tail -n 1 "$ram/time.txt"
}
labelFiles() { local base=$1 input=$2; shift 2; labels "$base" "$input" --output-dir "$(mktemp -d "$base/files-XXXXXX")" "$@"; }
labelPdf() { local base=$1 input=$2; shift 2; labels "$base" "$input" --output "$base/labels.pdf" --force "$@"; }
peerLabels() {
    local base=$1 input=$2 type=$3 scale=$4 out
    out=$(mktemp -d "$base/zint-labels-XXXXXX")
    (cd "$out" && /usr/bin/time -f "%e %U %M" -o "$ram/time.txt" \
        "$zint" -b 20 --batch --quietzones --scale="$scale" --filetype="$type" -i "$input" >/dev/null 2>"$ram/stderr.txt") ||
        { cat "$ram/stderr.txt" >&2; exit 1; }
    tail -n 1 "$ram/time.txt"
}
declare -A peak
measurePeak() {
    local name=$1 seconds user kb
    shift
    read -r seconds user kb < <("$@")
    peak[$name]=$kb
    if [ -z "${best[$name]:-}" ] || awk -v a="$seconds" -v b="${best[$name]% *}" 'BEGIN { exit !(a < b) }'; then
        best[$name]="$seconds $user"
    fi
}
for ((try = 0; try < 3; try++)); do
    measurePeak lpng labelFiles "$ram" "$ram/10k.txt" --format png --scale 2 --no-verify
    measurePeak lpngv labelFiles "$ram" "$ram/10k.txt" --format png --scale 2
    measurePeak lsvg labelFiles "$ram" "$ram/10k.txt" --format svg --module 0.33
    # 80 mm: 21 characters of Code 128 at the smallest module a 300 dpi
    # label keeps (3 dots) take up to 73 mm; a 50 mm label refuses them.
    measurePeak lpdf labelPdf "$ram" "$ram/10k.txt" --label 80x25
    if [ -n "$zint" ]; then
        measure zpng peerLabels "$ram" "$ram/10k.txt" png 1
        measure zsvg peerLabels "$ram" "$ram/10k.txt" svg 1
    fi
done
peerOf() { [ -n "$zint" ] && rate "${best[$1]}" || echo "zint not installed"; }
ratioOf() { [ -n "$zint" ] && awk -v a="${best[$1]% *}" -v b="${best[$2]% *}" 'BEGIN { printf "%.2fx", b / a }' || echo "-"; }
mb() { echo "$((${peak[$1]} / 1024)) MB"; }
echo
row "Label-grade batch of 10,000 Code 128 lines, --jobs 2" "Larkspan" "zint (--quietzones)" "Ratio" "Peak memory"
row "--------------------------------------------------------" "----------------------" "----------------------" "------" "------------"
row "PNG --scale 2, no reader check (zint --scale=1)" "$(rate "${best[lpng]}")" "$(peerOf zpng)" "$(ratioOf lpng zpng)" "$(mb lpng)"
row "PNG --scale 2, every symbol read back" "$(rate "${best[lpngv]}")" "" "" "$(mb lpngv)"
row "SVG files, --module 0.33, every symbol read back" "$(rate "${best[lsvg]}")" "$(peerOf zsvg)" "$(ratioOf lsvg zsvg)" "$(mb lsvg)"
row "One PDF of 10,000 labels 80x25, every symbol read back" "$(rate "${best[lpdf]}")" "no PDF" "" "$(mb lpdf)"
echo

# --- labels from data --------------------------------------------------------
# The shelf template (an EAN-13 or UPC-A, a name and a price) from a CSV of
# 10,000 and 100,000 rows into one PDF on A4 3 x 7 stock, every barcode read
# back, --jobs 2: the rate, and the peak memory of the larger run.
awk 'BEGIN { srand(24); print "gtin,name,price";
    for (i = 0; i < 100000; i++) printf "%06d%06d,Item %d of the range,%d.%02d\n",
        int(rand() * 1e6), int(rand() * 1e6), i, int(rand() * 100), int(rand() * 100) }' >"$ram/shelf100k.csv"
head -n 10001 "$ram/shelf100k.csv" >"$ram/shelf10k.csv"
shelfPdf() {
    /usr/bin/time -f "%e %U %M" -o "$ram/time.txt" "$cli" --data "$1" --template shelf --stock a4-3x7-63.5x38.1 \
        --output "$ram/shelf.pdf" --force --jobs 2 2>"$ram/stderr.txt" || { cat "$ram/stderr.txt" >&2; exit 1; }
    tail -n 1 "$ram/time.txt"
}
for ((try = 0; try < 3; try++)); do
    measurePeak shelf10k shelfPdf "$ram/shelf10k.csv"
done
measurePeak shelf100k shelfPdf "$ram/shelf100k.csv"
rows100k() { awk -v s="${best[shelf100k]% *}" 'BEGIN { printf "%d/s (%.2f s)", 100000 / s, s }'; }
row "Labels from data: shelf template into one PDF, --jobs 2" "Larkspan" "" "" "Peak memory"
row "--------------------------------------------------------" "----------------------" "----------------------" "------" "------------"
row "10,000 rows, every barcode read back (>= 5000/s)" "$(rate "${best[shelf10k]}")" "" "" "$(mb shelf10k)"
row "100,000 rows, every barcode read back (< 100 MB)" "$(rows100k)" "" "" "$(mb shelf100k)"
echo

# --- EAN-13 against the peer -------------------------------------------------
# 10,000 random 12-digit numbers (a fixed seed) as EAN-13 PNG files: ours at
# the nominal 0.33 mm module and 300 dpi (4 pixels a module), each read back;
# zint at --scale=2 (4 pixels a module too), its text and quiet zones on.
awk 'BEGIN { srand(16); for (i = 0; i < 10000; i++) printf "%06d%06d\n", int(rand() * 1e6), int(rand() * 1e6) }' \
    >"$ram/ean.txt"
eanOurs() { local base=$1 input=$2; shift 2; symbology=ean13 labels "$base" "$input" --output-dir "$(mktemp -d "$base/ean-XXXXXX")" "$@"; }
# A zint batch of the lines of $2 into a new folder under $1, zint's options
# after them.
zintBatch() {
    local base=$1 input=$2 out
    shift 2
    out=$(mktemp -d "$base/zint-batch-XXXXXX")
    (cd "$out" && /usr/bin/time -f "%e %U %M" -o "$ram/time.txt" \
        "$zint" --batch "$@" -i "$input" >/dev/null 2>"$ram/stderr.txt") ||
        { cat "$ram/stderr.txt" >&2; exit 1; }
    tail -n 1 "$ram/time.txt"
}
# zint's options after the input: PNG at --scale=2, or SVG (no scale: a vector file).
eanPeer() { local base=$1 input=$2; shift 2; zintBatch "$base" "$input" -b 13 "$@"; }
for ((try = 0; try < 3; try++)); do
    measurePeak ean eanOurs "$ram" "$ram/ean.txt"
    measurePeak eansvg eanOurs "$ram" "$ram/ean.txt" --format svg
    if [ -n "$zint" ]; then
        measure zean eanPeer "$ram" "$ram/ean.txt" --scale=2 --filetype=png
        measure zeansvg eanPeer "$ram" "$ram/ean.txt" --quietzones --filetype=svg
    fi
done
row "Batch of 10,000 EAN-13 PNG files, --jobs 2" "$(rate "${best[ean]}")" "$(peerOf zean)" "$(ratioOf ean zean)" ">= 10000/s"
row "10,000 EAN-13 SVG files, every symbol read back (zint checks none)" "$(rate "${best[eansvg]}")" "$(peerOf zeansvg)" "$(ratioOf eansvg zeansvg)" ">= 1.0x"
echo

# --- matrix symbols against the peer -----------------------------------------
# 10,000 QR Codes of 40-character URLs and 10,000 GS1 DataMatrix symbols of
# 20-character element strings (matrix_sizes's payloads, a fixed seed), PNG
# at 4 pixels a module with the quiet zones, ours each read back; zint at
# --scale=2 (4 pixels a module) with --quietzones, checking nothing. Into
# tmpfs and into the folder on the disk, warmed by a first untimed batch.
"$sizes" payloads url 10000 >"$ram/urls.txt"
"$sizes" payloads gs1-20 10000 >"$ram/gs1.txt"
matrixOurs() { local base=$1 input=$2; shift 2; labels "$base" "$input" --output-dir "$(mktemp -d "$base/matrix-XXXXXX")" --scale 4 "$@"; }
qrOurs() { symbology=qr matrixOurs "$@"; }
dmOurs() { symbology=gs1-datamatrix matrixOurs "$@"; }
qrPeer() { zintBatch "$1" "$2" -b 58 --scale=2 --quietzones --filetype=png; }
dmPeer() { zintBatch "$1" "$2" -b 71 --gs1 --square --scale=2 --quietzones --filetype=png; }
qrOurs "$disk" "$ram/urls.txt" >/dev/null
dmOurs "$disk" "$ram/gs1.txt" >/dev/null
for ((try = 0; try < 3; try++)); do
    for place in ram disk; do
        base=$ram
        [ "$place" = disk ] && base=$disk
        measure "qr$place" qrOurs "$base" "$ram/urls.txt"
        measure "dm$place" dmOurs "$base" "$ram/gs1.txt"
        if [ -n "$zint" ]; then
            measure "zqr$place" qrPeer "$base" "$ram/urls.txt"
            measure "zdm$place" dmPeer "$base" "$ram/gs1.txt"
        fi
    done
done
row "10,000 matrix symbols, PNG 4 px a module, --jobs 2" "Larkspan (read back)" "zint (no check)" "Ratio" "Target"
row "--------------------------------------------------------" "----------------------" "----------------------" "------" "------------"
declare -A matrixRows=([qrram]="QR Code, 40-character URLs, into tmpfs"
    [qrdisk]="QR Code, 40-character URLs, into the folder on disk"
    [dmram]="GS1 DataMatrix, 20-character element strings, tmpfs"
    [dmdisk]="GS1 DataMatrix, 20-character element strings, disk")
for name in qrram qrdisk dmram dmdisk; do
    row "${matrixRows[$name]}" "$(rate "${best[$name]}")" "$(peerOf "z$name")" "$(ratioOf "$name" "z$name")" ">= 1.5x"
done
echo

# --- matrix symbol sizes against the peer ------------------------------------
"$root/bench/matrix-sizes.sh" "$build"
echo

# --- memory and hostile input ----------------------------------------------
read -r _ _ peak10k < <(ours "$ram" "$ram/10k.txt" png 2)
read -r _ _ peak100k < <(ours "$ram" "$ram/100k.txt" png 2)
# One line of 200 MB: kept in part, scanned to its end, refused.
head -c 200000000 /dev/zero | tr '\0' 'A' >"$ram/long.txt"
out=$(mktemp -d "$ram/long-XXXXXX")
/usr/bin/time -f "%e %U %M" -o "$ram/time.txt" "$cli" --batch "$ram/long.txt" --symbology code128 \
    --output-dir "$out" 2>/dev/null || true
# GNU time puts "Command exited with non-zero status 1" first: the figures
# are on the last line.
read -r longSeconds _ longPeak < <(tail -n 1 "$ram/time.txt")
row "Peak memory, 10,000 lines to PNG, --jobs 2" "$((peak10k / 1024)) MB" "" "" "< 100 MB"
row "Peak memory, 100,000 lines to PNG, --jobs 2" "$((peak100k / 1024)) MB" "" "" "< 100 MB"
row "One 200 MB line: time to its message, peak memory" "${longSeconds} s, $((longPeak / 1024)) MB" "" "" "< 2 s, < 100 MB"

# --- every pixel as before -------------------------------------------------
if "$digest" | diff -q "$root/bench/pixel-digest.txt" - >/dev/null; then
    row "Pixel digest of $(wc -l <"$root/bench/pixel-digest.txt") renderings" "unchanged" "" "" "unchanged"
else
    row "Pixel digest of $(wc -l <"$root/bench/pixel-digest.txt") renderings" "CHANGED" "" "" "unchanged"
fi
echo
echo "Load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
