#!/bin/sh
# Builds the player and the demo game and plays it in a window (installing
# missing Debian packages first). Without a display it plays the demo
# headless for three seconds and writes a screenshot instead.
# Usage: scripts/run-demo.sh [BUILD_DIR]
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
build=${1:-$root/build}
cmake -S "$root" -B "$build"
cmake --build "$build" -j"$(nproc)" --target demo_game
game="$build/demo-game"
if [ -n "$DISPLAY" ] || [ -n "$WAYLAND_DISPLAY" ]; then
  exec "$build/bin/quenmoor" "$game"
fi
screenshot="$build/demo-screenshot.png"
"$build/bin/quenmoor" --headless --frames 180 --screenshot "180:$screenshot" "$game"
echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset): played the demo headless for 3 seconds."
echo "Screenshot of the last frame: $screenshot"
