# Sourced by the end-to-end scripts: a private X display (Xvfb) for one
# run. Needs $work (a folder of the run's) and the array pids (killed on
# exit); exits 77, skipped, when Xvfb cannot start.
start_display() { # SIZE, e.g. 1280x1024
    # -displayfd picks a free display and writes its number when it is ready.
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
    pids+=($!)
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        kill -0 "${pids[0]}" 2> /dev/null || break
        sleep 0.1
    done
    if [ ! -s "$work/display" ]; then
        echo "SKIPPED: Xvfb could not start: $(tail -n 1 "$work/xvfb.log")"
        exit 77
    fi
    export DISPLAY=":$(head -n 1 "$work/display")"
}
