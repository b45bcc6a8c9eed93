#!/usr/bin/env bash
# Prepares a real CUPS print queue for the end-to-end print tests: starts
# cupsd when it is not running and makes a cups-pdf queue the default
# destination. Pages printed to it land as PDF files in $out_dir.
#
# The queue's PPD is the cups-pdf one with margins added to every page size
# (0.25 in left and right, 0.5 in top and bottom), so the tests can tell the
# printable area's corner from the paper's. A second queue, $full_queue,
# prints the whole page (the cups-pdf PPD as it comes, no margins): there a
# print must start at the paper's very corner, which no margin of the
# printing library's own may push inwards. It is never the default.
#
# Never fails the test run: where CUPS cannot be set up it says why and
# exits 0, and the print tests report themselves as skipped.
set -uo pipefail

queue=Larkspan_PDF
full_queue=Larkspan_PDF_FullPage
out_dir=/var/spool/cups-pdf/larkspan
ppd_source=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd

give_up() {
    echo "cups-test-printer: $*; the end-to-end print tests will be skipped" >&2
    exit 0
}

[ "$(id -u)" -eq 0 ] || give_up "not root, cannot configure CUPS"
command -v cupsd > /dev/null || give_up "cupsd is not installed (package cups)"
command -v lpadmin > /dev/null || give_up "lpadmin is not installed (package cups-client)"
[ -x /usr/lib/cups/backend/cups-pdf ] || give_up "the cups-pdf backend is missing (package printer-driver-cups-pdf)"
[ -f "$ppd_source" ] || give_up "$ppd_source is missing (package printer-driver-cups-pdf)"

# Every job's PDF goes to one known folder, whoever printed it.
conf=/etc/cups/cups-pdf.conf
mkdir -p "$out_dir"
chmod 0777 "$out_dir"
set_conf() {
    local key=$1 value=$2
    if grep -Eq "^#?${key}[[:space:]]" "$conf"; then
        sed -i -E "s|^#?${key}[[:space:]].*|${key} ${value}|" "$conf"
    else
        echo "${key} ${value}" >> "$conf"
    fi
}
set_conf Out "$out_dir"
set_conf AnonDirName "$out_dir"
set_conf Label 1
set_conf UserUMask 0000

scheduler_up() { lpstat -r 2> /dev/null | grep -q "is running"; }
if scheduler_up; then
    # A running scheduler re-reads nothing by itself; the backend reads
    # cups-pdf.conf per job, so no restart is needed.
    :
else
    # No systemd here: start the daemon directly; it detaches by itself.
    cupsd || give_up "cupsd did not start"
    for _ in $(seq 1 50); do
        scheduler_up && break
        sleep 0.2
    done
    scheduler_up || give_up "cupsd started but the scheduler does not answer"
fi

ppd=$(mktemp --suffix=.ppd)
trap 'rm -f "$ppd"' EXIT
awk '
    /^\*ImageableArea / && match($0, /"0 0 [0-9.]+ [0-9.]+"/) {
        split(substr($0, RSTART + 1, RLENGTH - 2), box, " ")
        printf "%s\"18 36 %s %s\"\n", substr($0, 1, RSTART - 1), box[3] - 18, box[4] - 36
        next
    }
    { print }
' "$ppd_source" > "$ppd"

add_queue() {
    local name=$1 ppd_file=$2
    lpadmin -p "$name" -E -v cups-pdf:/ -P "$ppd_file" -o PageSize=A4 -o Resolution=300dpi \
        || give_up "lpadmin could not add the queue $name"
    cupsenable "$name" 2> /dev/null || true
    cupsaccept "$name" 2> /dev/null || true
}
add_queue "$queue" "$ppd"
grep -q '^\*ImageableArea A4/A4: "0 0 595 842"' "$ppd_source" \
    || give_up "$ppd_source no longer prints the whole A4 page"
add_queue "$full_queue" "$ppd_source"
lpoptions -d "$queue" > /dev/null || give_up "lpoptions could not make $queue the default"
lpadmin -d "$queue" 2> /dev/null || true
echo "cups-test-printer: queue $queue is the default destination, $full_queue prints the whole page;" \
    "PDFs go to $out_dir"
