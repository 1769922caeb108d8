#!/bin/sh
# Peak memory of loading tiny picture files whose headers claim huge pictures
# ("picture bombs"), one process each, measured with GNU time.
#   measure_picture_memory.sh [BUILD_DIR]   (default: build)
# Prints the peak resident size of each load in MB; the goal for the bombs
# (bomb.*, claims.bmp) is below 300. largest.png is a real picture of the
# largest accepted area, for comparison: one full-size ARGB copy is 256 MB.
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
tool="$build/bin/fennisk_load_picture"
[ -x "$tool" ] || { echo "build fennisk_load_picture first (cmake --build $build --target fennisk_load_picture)"; exit 1; }
[ -x /usr/bin/time ] || { echo "needs GNU time (Debian package time)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work" <<'PY'
import struct, sys, zlib
work = sys.argv[1]

# TGA: an 18-byte header claiming 6667 x 12810 true-colour pixels, no data.
with open(f"{work}/bomb.tga", "wb") as f:
    f.write(struct.pack("<BBB5sHHHHBB", 0, 0, 2, b"\0" * 5, 0, 0, 6667, 12810, 24, 0x20))

# BMP: a 54-byte file and information header claiming 16384 x 16384, 24 bits.
with open(f"{work}/bomb.bmp", "wb") as f:
    f.write(b"BM" + struct.pack("<IHHI", 54, 0, 0, 54))
    f.write(struct.pack("<IiiHHIIiiII", 40, 16384, 16384, 1, 24, 0, 0, 2835, 2835, 0, 0))

# BMP: the same header claiming 8192 x 8192, within the pixel cap but far
# more than the file holds.
with open(f"{work}/claims.bmp", "wb") as f:
    f.write(b"BM" + struct.pack("<IHHI", 54, 0, 0, 54))
    f.write(struct.pack("<IiiHHIIiiII", 40, 8192, 8192, 1, 24, 0, 0, 2835, 2835, 0, 0))

# PNG: valid black pictures, 1 bit a pixel: 16384 x 16384 (about 32 KB), and
# 8192 x 8192, the largest accepted, which is decoded for real.
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
def black_png(name, side):
    row = b"\0" * (1 + side // 8)
    packer = zlib.compressobj(9)
    idat = b"".join(packer.compress(row) for _ in range(side)) + packer.flush()
    with open(f"{work}/{name}", "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 1, 0, 0, 0, 0)))
        f.write(chunk(b"IDAT", idat))
        f.write(chunk(b"IEND", b""))
black_png("bomb.png", 16384)
black_png("largest.png", 8192)
PY

for bomb in bomb.tga bomb.bmp bomb.png claims.bmp largest.png; do
  size=$(wc -c < "$work/$bomb")
  /usr/bin/time -f "%M %e" -o "$work/time" "$tool" "$work/$bomb" > "$work/out" 2> "$work/err" || true
  set -- $(cat "$work/time")
  echo "$bomb ($size bytes): peak $(( $1 / 1024 )) MB, $2 s; $(sed "s|$work/||" "$work/out")"
done
