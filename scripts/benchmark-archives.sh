#!/usr/bin/env bash
# Measures the player with many archives and with one huge archive entry:
#  - 300 distinct archives added by PACKAUTO, plus one holding the picture,
#    under `ulimit -n 256`: the exit status, whether the picture was drawn
#    and the screenshot written, and the lines on stderr;
#  - one entry of 256 MiB (an 8192 x 8192 32-bit BMP, stored sparse): the
#    resident memory 3 s after it was read, and the peak.
#
#   scripts/benchmark-archives.sh [BUILD_DIR]
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
player="$build/bin/quenmoor"
[[ -x "$player" ]] || { echo "build the player first ($player)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# archive FILE ENTRY DATA_FILE [SIZE]: one entry, its data from DATA_FILE
# (or SIZE zero bytes, left sparse).
archive() {
  python3 - "$@" <<'PY'
import os, struct, sys
out, entry = sys.argv[1], sys.argv[2].encode()
data = open(sys.argv[3], 'rb').read() if sys.argv[3] != '-' else b''
size = len(data) if sys.argv[3] != '-' else int(sys.argv[4])
padded = (size + 3) & ~3
with open(out, 'wb') as f:
    f.write(bytes(36) + struct.pack('<I', 1))
    f.write(entry.ljust(32, b'\0') + struct.pack('<II', 80, padded))
    f.write(data)
    f.truncate(80 + padded)
PY
}

# A 64 x 64 red 24-bit BMP.
python3 - "$work/red.bmp" <<'PY'
import struct, sys
w = h = 64
row = b'\x00\x00\xff' * w
pixels = row * h
head = b'BM' + struct.pack('<IHHI', 54 + len(pixels), 0, 0, 54)
info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
open(sys.argv[1], 'wb').write(head + info + pixels)
PY

# 1. Many archives under a low descriptor limit.
game="$work/many"
mkdir -p "$game/scr"
printf 'filler\n' > "$work/filler"
archive "$game/a000.vyn" "filler.txt" "$work/filler"
# Copies are distinct files: none is taken for another.
for i in $(seq -w 1 299); do cp "$game/a000.vyn" "$game/a$i.vyn"; done
archive "$game/z.vyn" "pic.bmp" "$work/red.bmp"
printf '%s\n' 'LIB Pirrelt.dll' 'PACKAUTO' 'OBJECT o' 'o pic.bmp' 'o' '	pos 100 100' 'end' > "$game/scr/main.txt"
status=0
(ulimit -n 256 && SDL_VIDEODRIVER=offscreen "$player" --headless --fixed-clock --frames 3 \
  --screenshot "3:$work/many.png" "$game") > /dev/null 2> "$work/many.err" || status=$?
shot="no screenshot"
if [[ -s "$work/many.png" ]]; then
  shot="$(python3 - "$work/many.png" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
pos, idat, w, h, ctype = 8, b'', 0, 0, 0
while pos < len(data):
    length, kind = struct.unpack('>I4s', data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    if kind == b'IHDR':
        w, h, _, ctype = struct.unpack('>IIBB', body[:10])
    elif kind == b'IDAT':
        idat += body
    pos += 12 + length
bpp = 4 if ctype == 6 else 3
raw = zlib.decompress(idat)
stride = w * bpp
rows, prev = [], bytearray(stride)
for y in range(h):
    f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        a = line[i - bpp] if i >= bpp else 0
        b, c = prev[i], (prev[i - bpp] if i >= bpp else 0)
        if f == 1: line[i] = (line[i] + a) & 255
        elif f == 2: line[i] = (line[i] + b) & 255
        elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
        elif f == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    rows.append(line)
    prev = line
px = rows[130][130 * bpp:130 * bpp + 3]
print('picture drawn' if tuple(px) == (255, 0, 0) else 'picture missing (pixel %s)' % tuple(px))
PY
)"
fi
echo "300 archives + 1, ulimit -n 256: exit $status, $shot, $(wc -l < "$work/many.err") lines on stderr"
head -n 3 "$work/many.err" | sed 's/^/  stderr: /'

# 2. One huge entry: read at the first frame, then 3 s of frames.
game="$work/huge"
mkdir -p "$game/scr"
python3 - "$work/huge.bmp" <<'PY'
import struct, sys
w = h = 8192
size = w * h * 4
head = b'BM' + struct.pack('<IHHI', 54 + size, 0, 0, 54)
info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 32, 0, size, 2835, 2835, 0, 0)
with open(sys.argv[1], 'wb') as f:
    f.write(head + info)
    f.truncate(54 + size)
PY
archive "$game/huge.vyn" "huge.bmp" - "$(stat -c %s "$work/huge.bmp")"
python3 - "$game/huge.vyn" "$work/huge.bmp" <<'PY'
import sys
with open(sys.argv[1], 'r+b') as f, open(sys.argv[2], 'rb') as src:
    f.seek(80)
    f.write(src.read(54))
PY
printf '%s\n' 'LIB Pirrelt.dll' 'PACKFILE - huge.vyn' 'OBJECT o' 'o huge.bmp' \
  'POLYGON m' 'm' '	size 8 8' '	pos_add 600 0 6000' 'end' > "$game/scr/main.txt"
SDL_VIDEODRIVER=offscreen "$player" --headless --frames 100000 "$game" > /dev/null 2> "$work/huge.err" &
pid=$!
# The entry is read while the first frame is made; wait until the load is over
# (the peak stops growing), then 3 s more.
last=0
for _ in $(seq 1 100); do
  sleep 0.2
  peak="$(awk '/^VmHWM:/ { print int($2 / 1024) }' "/proc/$pid/status")"
  [[ "$peak" -gt 250 && "$peak" == "$last" ]] && break
  last="$peak"
done
sleep 3
rss="$(awk '/^VmRSS:/ { print int($2 / 1024) }' "/proc/$pid/status")"
peak="$(awk '/^VmHWM:/ { print int($2 / 1024) }' "/proc/$pid/status")"
kill "$pid"
wait "$pid" 2> /dev/null || true
echo "256 MiB entry: resident 3 s after the read $rss MB, peak $peak MB"
