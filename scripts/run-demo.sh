#!/bin/sh
# Builds the player, its plug-in and the demo game (no tests or benchmarks)
# and plays the demo in a window, installing missing Debian packages first.
# Without a display it plays the demo headless for three seconds and writes a
# screenshot instead.
# Usage: scripts/run-demo.sh [BUILD_DIR]   (default: build-demo)
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" --player
build=${1:-$root/build-demo}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUENMOOR_TESTS=OFF -DQUENMOOR_BENCHMARKS=OFF
cmake --build "$build" -j"$(nproc)" --target demo_game
game="$build/demo-game"
if [ -n "$DISPLAY" ] || [ -n "$WAYLAND_DISPLAY" ]; then
  exec "$build/bin/quenmoor" "$game"
fi
screenshot="$build/demo-screenshot.png"
"$build/bin/quenmoor" --headless --frames 180 --screenshot "180:$screenshot" "$game"
echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset): played the demo headless for 3 seconds."
echo "Screenshot of the last frame: $screenshot"
