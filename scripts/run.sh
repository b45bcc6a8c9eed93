#!/usr/bin/env bash
# Installs what is missing, builds a Release build and starts the window.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" run
cmake -S "$root" -B "$root/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DLARKSPAN_BUILD_TESTS=OFF -DLARKSPAN_BUILD_BENCHMARKS=OFF > /dev/null
cmake --build "$root/build-release" --target larkspan larkspan-cli
exec "$root/build-release/app/larkspan" "$@"
