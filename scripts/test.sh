#!/bin/sh
# Fresh machine to green tests: installs missing packages, builds, runs every test.
# Usage: scripts/test.sh [BUILD_DIR] [extra cmake arguments...]
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
build=${1:-$root/build}
[ $# -gt 0 ] && shift
cmake -S "$root" -B "$build" "$@"
cmake --build "$build" -j"$(nproc)"
cd "$build"
ctest --output-on-failure -j"$(nproc)" --timeout 300
