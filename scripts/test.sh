#!/usr/bin/env bash
# Installs what is missing, builds everything with the tests and runs them
# headless through ctest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-test"
"$root/scripts/deps.sh" test
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLARKSPAN_BUILD_TESTS=ON > /dev/null
cmake --build "$build"
# A real print queue for the end-to-end print tests; they skip without one.
"$root/scripts/cups-test-printer.sh"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
cd "$build"
ctest --output-on-failure -j "$(nproc)"
# The Debian package, built, linted, unpacked and checked; its Release build
# is kept beside the test build for the next run.
"$root/scripts/package-check.sh" "$root/build-package"
# Robustness: every fuzzing harness for a few seconds (about a minute in all),
# then the whole suite again under AddressSanitizer and UBSan, and the batch
# mode under ThreadSanitizer.
"$root/scripts/fuzz.sh"
"$root/scripts/sanitize.sh"
