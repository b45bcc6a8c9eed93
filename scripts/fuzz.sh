#!/usr/bin/env bash
# Builds the libFuzzer harnesses (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz and runs each one for the given
# number of seconds, starting from its committed seeds in fuzz/corpus/<name>/.
# Prints the executions of every harness; fails on the first finding.
#
# Usage: scripts/fuzz.sh [seconds-per-harness]
#   default 5: about a minute for all of them, as the test command runs it;
#   scripts/fuzz.sh 600 is a long run (ten minutes a harness).
#
# Inputs a run discovers are kept in build-fuzz/corpus/<name>/, so repeated
# runs go deeper. A finding is written to build-fuzz/findings/<name>/;
# reproduce it with build-fuzz/fuzz/fuzz_<name> <file>, and once fixed copy
# the file into fuzz/corpus/<name>/ so every later run replays it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
seconds="${1:-5}"
case "$seconds" in
    '' | *[!0-9]*) echo "usage: $0 [seconds-per-harness]" >&2; exit 2 ;;
esac

"$root/scripts/deps.sh" test
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DLARKSPAN_BUILD_FUZZERS=ON \
    -DLARKSPAN_BUILD_TESTS=OFF -DLARKSPAN_BUILD_BENCHMARKS=OFF > /dev/null
cmake --build "$build" --target fuzzers

# The core's and the command line's harnesses run without the window's
# libraries, as larkspan-cli does.
while read -r fuzzer; do
    [ -n "$fuzzer" ] || continue
    if ldd "$build/fuzz/$fuzzer" | grep -E 'libQt6(Widgets|PrintSupport)'; then
        echo "$fuzzer links the window's libraries" >&2
        exit 1
    fi
done < "$build/fuzzers-without-widgets.txt"

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
export ASAN_OPTIONS="detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0"

status=0
summary=()
while read -r fuzzer; do
    [ -n "$fuzzer" ] || continue
    name="${fuzzer#fuzz_}"
    work="$build/corpus/$name"
    findings="$build/findings/$name"
    log="$build/logs/$name.log"
    mkdir -p "$work" "$findings" "$(dirname "$log")"
    echo "== $fuzzer: $seconds s"
    # -timeout: one input taking longer is a hang. -rss_limit_mb also caps any
    # single allocation (libFuzzer's malloc limit follows it), so an input
    # that makes the program ask for gigabytes is a finding too.
    set +e
    "$build/fuzz/$fuzzer" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -max_len=4096 \
        -print_final_stats=1 -artifact_prefix="$findings/" "$work" "$root/fuzz/corpus/$name" > "$log" 2>&1
    rc=$?
    set -e
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    if [ "$rc" -ne 0 ]; then
        status=1
        summary+=("$(printf '%-16s %12s  FAILED (exit %s), see %s' "$fuzzer" "${executions:-?}" "$rc" "$log")")
        grep -E 'ERROR|SUMMARY|property failed|runtime error|Test unit written' "$log" | head -n 20 || true
    else
        summary+=("$(printf '%-16s %12s  ok' "$fuzzer" "${executions:-?}")")
    fi
done < "$build/fuzzers.txt"

echo
printf '%-16s %12s\n' "harness" "executions"
printf '%s\n' "${summary[@]}"
exit "$status"
