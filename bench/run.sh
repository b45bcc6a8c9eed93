#!/usr/bin/env bash
# Prints Larkspan's speed and memory table: the Google Benchmark programs for
# single symbols, and larkspan-cli batches timed as a user runs them (start-up
# and files included). Usage: bench/run.sh [BUILD_DIR]   (a Release build)
set -euo pipefail

build=${1:-build}
bench="$build/bench/bench_render"
cli="$build/cli/larkspan-cli"
for program in "$bench" "$cli"; do
    [ -x "$program" ] || { echo "missing $program: build with -DCMAKE_BUILD_TYPE=Release first" >&2; exit 1; }
done
[ -x /usr/bin/time ] || { echo "needs GNU time (Debian package: time)" >&2; exit 1; }

export QT_QPA_PLATFORM=offscreen
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "Machine: $(nproc) processors, load average $(cut -d' ' -f1-3 /proc/loadavg) at start"
echo

# --- single symbols --------------------------------------------------------
"$bench" --benchmark_format=csv --benchmark_min_time=0.5 2>/dev/null >"$work/render.csv"

# Prints "real / CPU" of one benchmark in the unit given.
timeOf() {
    awk -F, -v name="\"$1\"" -v unit="$2" '
        $1 == name {
            scale = 1
            if ($5 == "ns" && unit == "us") scale = 1 / 1000
            if ($5 == "us" && unit == "ns") scale = 1000
            if ($5 == "ns" && unit == "ms") scale = 1 / 1000000
            if ($5 == "us" && unit == "ms") scale = 1 / 1000
            printf "%.1f / %.1f %s", $3 * scale, $4 * scale, unit
        }' "$work/render.csv"
}

row() { printf '| %-58s | %-24s | %-14s |\n' "$1" "$2" "$3"; }

row "Measure" "Result (real / CPU)" "Target"
row "----------------------------------------------------------" "------------------------" "--------------"
row "Code 128, 21 chars with caption: DrawCode128" "$(timeOf BM_DrawCode128_21WithCaption us)" "< 50 us"
row "Code 128, 21 chars with caption: whole generate command" "$(timeOf BM_Generate/Code128_21WithCaption us)" ""
row "Code 39, 21 chars: whole generate command" "$(timeOf BM_Generate/Code39_21 us)" ""
row "UPC-A: whole generate command" "$(timeOf BM_Generate/UpcA us)" ""
row "UPC-E: whole generate command" "$(timeOf BM_Generate/UpcE us)" ""
row "CopyPreview, largest preview (Code 128, 21 chars)" "$(timeOf BM_CopyPreview_Largest us)" ""
row "SavePictureAsJPG of that preview, quality 80 (with file)" "$(timeOf BM_SavePictureAsJPG_Q80 us)" ""
row "PNG encoding of that preview" "$(timeOf BM_EncodePng us)" ""
row "Form1 generate command, Code 128 21 chars with caption" "$(timeOf BM_Form1_PushButton2_Click/Code128_21WithCaption us)" "< 16000 us"
row "Form1 generate command, Code 39 21 chars" "$(timeOf BM_Form1_PushButton2_Click/Code39_21 us)" "< 16000 us"
row "Form1 generate command, UPC-A" "$(timeOf BM_Form1_PushButton2_Click/UpcA us)" "< 16000 us"
row "Form1 generate command, UPC-E" "$(timeOf BM_Form1_PushButton2_Click/UpcE us)" "< 16000 us"

# --- batches ---------------------------------------------------------------
# 21-character Code 128 texts with caption, all different.
lines() { awk -v n="$1" 'BEGIN { for (i = 1; i <= n; i++) printf "ITEM-%06d LOT %05d\n", i, (i * 7919) % 100000 }'; }
lines 10000 >"$work/10k.txt"
lines 100000 >"$work/100k.txt"

# Runs one batch into a new folder; prints "seconds peak-KB". The folders are
# removed only at the end: ext4 is slow to hand out inodes just freed, and
# deleting one batch's files right before the next would slow that one down.
batch() {
    local input=$1 format=$2 jobs=$3 out
    out=$(mktemp -d "$work/out-XXXXXX")
    /usr/bin/time -f "%e %M" -o "$work/time.txt" \
        "$cli" --batch "$input" --symbology code128 --output-dir "$out" --format "$format" --jobs "$jobs" \
        2>"$work/stderr.txt" || { cat "$work/stderr.txt" >&2; exit 1; }
    tail -n 1 "$work/time.txt"
}

# The fastest of `tries` runs, in seconds: on a shared machine the others
# only add what other programs took.
fastest() {
    local tries=$1 best="" seconds
    shift
    for ((i = 0; i < tries; i++)); do
        read -r seconds _ < <(batch "$@")
        best=$(awk -v a="$best" -v b="$seconds" 'BEGIN { print (a == "" || b < a) ? b : a }')
    done
    echo "$best"
}

rate() { awk -v n="$1" -v s="$2" 'BEGIN { printf "%.0f/s (%.2f s)", n / s, s }'; }

for format in png jpg; do
    for jobs in 1 2; do
        # JPEG files are flushed to the disk one by one: one run is enough.
        tries=3
        [ "$format" = jpg ] && tries=1
        seconds=$(fastest "$tries" "$work/10k.txt" "$format" "$jobs")
        target=""
        [ "$format" = png ] && [ "$jobs" = 2 ] && target=">= 10000/s"
        row "Batch of 10,000 lines to $format, $jobs job(s), best of $tries" "$(rate 10000 "$seconds")" "$target"
    done
done
read -r _ peak10k < <(batch "$work/10k.txt" png 2)
read -r _ peak100k < <(batch "$work/100k.txt" png 2)
row "Peak memory (max RSS), 10,000-line batch to png, 2 jobs" "$((peak10k / 1024)) MB" "< 100 MB"
row "Peak memory (max RSS), 100,000-line batch to png, 2 jobs" "$((peak100k / 1024)) MB" "< 100 MB, flat"
echo
echo "Load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
