#!/usr/bin/env bash
# Checks that the click which activates an inactive window reaches the game:
# on a private Xvfb display with openbox, the demo waits in its menu while
# another window (a second player on docs/examples/hello) has the focus; one
# click on the menu's first button, the triangle, must activate the demo's
# window and add 250 points (the score goes from 1500 to 1750).
#
#   scripts/check-focus-click.sh [BUILD_DIR]   (default: build)
#
# The score is compared, pixel for pixel, with the demo played headless
# without and with a click on that button. Needs Xvfb, openbox, xdotool, xwd
# (Debian: xvfb openbox xdotool x11-apps) and python3. Exit status 0 when the
# click counted, 1 when it did not, 2 when something needed is missing.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
player="$build/bin/quenmoor"
game="$build/demo-game"
other_game="$here/docs/examples/hello"
for tool in Xvfb openbox xdotool xwd python3; do
  command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 2; }
done
[[ -x "$player" && -d "$game" ]] || { echo "build the player and the demo first ($player, $game)" >&2; exit 2; }

work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# The score as the demo shows it resting on the menu (1500) and after a
# click on the triangle (1750), played headless.
for case in hover click; do
  "$player" --headless --fixed-clock --frames 360 --input "$here/tests/inputs/demo_menu_$case.txt" \
    --screenshot "360:$work/$case.png" "$game"
done

# Compares the score corner of an xwd grab of the window with a screenshot.
cat >"$work/same_score.py" <<'EOF'
import struct, sys, zlib

LEFT, TOP, RIGHT, BOTTOM = 480, 30, 640, 90  # the score's corner

def png_pixels(path):
    data = open(path, "rb").read()
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, _, colour = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
    channels = {2: 3, 6: 4}[colour]
    raw, stride = zlib.decompress(idat), width * channels
    rows, previous, offset = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[offset], bytearray(raw[offset + 1:offset + 1 + stride])
        offset += 1 + stride
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        previous = line
    return lambda x, y: tuple(rows[y][x * channels:x * channels + 3])

def xwd_pixels(path):
    data = open(path, "rb").read()
    header = struct.unpack(">25I", data[:100])
    header_size, width, height = header[0], header[4], header[5]
    byte_order, bits_per_pixel, line_bytes, colours = header[7], header[11], header[12], header[19]
    if bits_per_pixel != 32:
        sys.exit("xwd: %d bits a pixel" % bits_per_pixel)
    pixels = header_size + colours * 12
    order = "<I" if byte_order == 0 else ">I"
    def at(x, y):
        value = struct.unpack_from(order, data, pixels + y * line_bytes + x * 4)[0]
        return (value >> 16 & 255, value >> 8 & 255, value & 255)
    return at

grab, shot = xwd_pixels(sys.argv[1]), png_pixels(sys.argv[2])
differing = sum(grab(x, y) != shot(x, y) for y in range(TOP, BOTTOM) for x in range(LEFT, RIGHT))
sys.exit(0 if differing == 0 else 1)
EOF

Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 50); do [[ -s "$work/display" ]] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 1

"$player" "$game" >"$work/demo.log" 2>&1 &
pids+=($!)
demo=$(xdotool search --sync --onlyvisible --pid "${pids[-1]}" | head -n 1)
xdotool windowmove --sync "$demo" 0 0

score_is() {  # score_is hover|click: the window shows that picture's score
  xwd -silent -id "$demo" >"$work/grab.xwd" && python3 "$work/same_score.py" "$work/grab.xwd" "$work/$1.png"
}
# The menu, and its score counted up to 1500.
for _ in $(seq 100); do score_is hover && break; sleep 0.2; done
score_is hover || { echo "the demo did not reach its menu" >&2; exit 1; }

"$player" "$other_game" >"$work/other.log" 2>&1 &
pids+=($!)
other=$(xdotool search --sync --onlyvisible --pid "${pids[-1]}" | head -n 1)
xdotool windowmove --sync "$other" 800 0
xdotool windowactivate --sync "$other"
sleep 0.5
[[ "$(xdotool getactivewindow)" == "$other" ]] || { echo "the other window did not take the focus" >&2; exit 1; }

# Point at the triangle, let it light up, and click once.
xdotool mousemove --window "$demo" 320 204
sleep 0.5
xdotool click 1
sleep 1

status=0
if [[ "$(xdotool getactivewindow)" == "$demo" ]]; then
  echo "the click activated the demo's window"
else
  echo "the click did not activate the demo's window" >&2
  status=1
fi
if score_is click; then
  echo "the same click added 250 points (1500 to 1750)"
elif score_is hover; then
  echo "the click added nothing: the score is still 1500" >&2
  status=1
else
  echo "the score is neither 1500 nor 1750" >&2
  status=1
fi
exit "$status"
