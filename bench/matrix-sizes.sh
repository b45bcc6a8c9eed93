#!/usr/bin/env bash
# Compares the size of Larkspan's QR Codes (levels L, M, Q and H) and square
# Data Matrix symbols with Debian zint's for the same data: 500 payloads of
# each kind (digits, upper case, mixed ASCII text, UTF-8 beyond Latin-1, GS1
# element strings), the same every run. Prints per kind and symbol how many
# of ours are smaller, equal and larger, and writes the larger ones to
# BUILD_DIR/matrix-sizes-larger.txt.
# Both encode the same data: zint is given the ECI our encoder chose (none,
# an ISO 8859 part or UTF-8) and GS1 data in the same bracket form.
# Usage: bench/matrix-sizes.sh [BUILD_DIR] [COUNT]
set -euo pipefail

build=${1:-build}
count=${2:-500}
sizes="$build/bench/matrix_sizes"
[ -x "$sizes" ] || { echo "missing $sizes: build the target matrix_sizes first" >&2; exit 1; }
zint=$(command -v zint || true)
[ -n "$zint" ] || { echo "zint is not installed (Debian package: zint)"; exit 0; }

work=$(mktemp -d /dev/shm/larkspan-sizes-XXXXXX)
trap 'rm -rf "$work"' EXIT
larger="$build/matrix-sizes-larger.txt"
: >"$larger"

# The ECI zint is given for each line of $2 (our sizes in $1), one a line:
# the one our encoder chose, and for a QR Code ($3 "qr") of text beyond
# ASCII without one (Kanji mode, Shift JIS's double bytes) ECI 20, Shift JIS,
# which zint's byte mode needs for them (without it a reader takes its bytes
# as ISO 8859-1). With $3 "own", none: zint's own choice.
peerEcis() {
    LC_ALL=C awk -v how="$3" 'NR == FNR { eci[FNR] = $1 == "refused" ? -1 : $2; next }
        { print (how == "own" && eci[FNR] >= 0) ? 0 : (how == "qr" && eci[FNR] == 0 && /[\200-\377]/) ? 20 : eci[FNR] }' "$1" "$2"
}

# zint's side of each line of $1 into $2 ("SIDE", or "refused"), the line
# given the ECI in the same line of $3 (-1: not run); zint's options follow.
zintSides() {
    local input=$1 out=$2 ecis=$3 eci
    shift 3
    : >"$work/zint.txt"
    for eci in $(awk '$1 >= 0' "$ecis" | sort -un); do
        rm -rf "$work/z" && mkdir "$work/z"
        # This ECI's lines, and which line of the input each is.
        : >"$work/lines.txt"
        awk -v e="$eci" 'NR == FNR { if ($1 == e) keep[FNR] = 1; next }
                         FNR in keep { print FNR > "'"$work/lines.txt"'"; print }' "$ecis" "$input" >"$work/group.txt"
        local eciOption=()
        [ "$eci" -gt 0 ] && eciOption=(--eci="$eci")
        (cd "$work/z" && "$zint" --batch --filetype=txt -o 'z~~~~~.txt' "${eciOption[@]}" "$@" \
            -i "$work/group.txt" >/dev/null 2>&1) || true
        # A symbol's text file is one line a row of modules; no file, a refusal.
        (cd "$work/z" && find . -name 'z*.txt' -exec wc -l {} +) |
            awk 'NR == FNR { if ($2 != "total") { n = substr($2, 4, 5) + 0; rows[n] = $1 } next }
                 { print $1, (FNR in rows) ? rows[FNR] : "refused" }' - "$work/lines.txt" >>"$work/zint.txt"
    done
    awk 'NR == FNR { side[$1] = $2; next } { print (FNR in side) ? side[FNR] : "refused" }' \
        "$work/zint.txt" "$ecis" >"$out"
}

# Counts "smaller equal larger refused" of our sides ($1, column 1) against
# the peer's ($2), and adds the larger ones, with their text ($3), to $larger.
compare() {
    paste -d' ' "$1" "$2" "$3" |
        awk -v what="$4" -v larger="$larger" '
            $1 == "refused" || $3 == "refused" { r++; next }
            { if ($1 < $3) s++; else if ($1 == $3) e++; else {
                  l++; print (what ": ours " $1 " (ECI " $2 "), zint " $3 ": " substr($0, length($1 $2 $3) + 4)) >> larger } }
            END { print s + 0, e + 0, l + 0, r + 0 }'
}

row() { printf '| %-8s | %-24s | %7s | %5s | %6s | %7s |\n' "$@"; }
row "Kind" "Symbol" "Smaller" "Equal" "Larger" "Refused"
row "--------" "------------------------" "-------" "-----" "------" "-------"
for kind in digits upper mixed utf8 gs1; do
    "$sizes" payloads "$kind" "$count" >"$work/$kind.txt"
    for symbol in L M Q H datamatrix; do
        gs1=""
        [ "$kind" = gs1 ] && gs1="gs1-"
        case $symbol in
        datamatrix)
            "$sizes" sizes "${gs1}datamatrix" <"$work/$kind.txt" >"$work/ours.txt"
            label="Data Matrix (square)"
            how=dm
            peer=(-b 71 --square) ;;
        *)
            "$sizes" sizes "${gs1}qr" "$symbol" <"$work/$kind.txt" >"$work/ours.txt"
            label="QR Code, level $symbol"
            how=qr
            peer=(-b 58 --secure="$(expr index LMQH "$symbol")") ;;
        esac
        [ -n "$gs1" ] && peer+=(--gs1)
        peerEcis "$work/ours.txt" "$work/$kind.txt" "$how" >"$work/ecis.txt"
        zintSides "$work/$kind.txt" "$work/peer.txt" "$work/ecis.txt" "${peer[@]}"
        read -r smaller equal bigger refused < <(compare "$work/ours.txt" "$work/peer.txt" "$work/$kind.txt" "$kind $label")
        row "$kind" "$label" "$smaller" "$equal" "$bigger" "$refused"
        if [ "$kind" = utf8 ]; then
            # zint left to choose: no ECI where Shift JIS holds the text.
            peerEcis "$work/ours.txt" "$work/$kind.txt" own >"$work/ecis.txt"
            zintSides "$work/$kind.txt" "$work/peer.txt" "$work/ecis.txt" "${peer[@]}"
            read -r smaller equal bigger refused < <(compare "$work/ours.txt" "$work/peer.txt" "$work/$kind.txt" \
                "$kind $label, zint's own ECI")
            row "" "  zint's own ECI choice" "$smaller" "$equal" "$bigger" "$refused"
        fi
    done
done
