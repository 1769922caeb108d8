#!/usr/bin/env bash
# Measures what memory the player gives back: the resident memory of a game
# that made 200 text objects and deleted them again, against a game that
# never made them, both some seconds after the deletes; and the peak of each.
# Then the peak of a game that asks for a million items of one PATTERN, each
# drawn: the memory budget refuses what would pass it, so the peak stays
# within the budget (1024 MB) and the player's own memory, at most 1,224 MB.
#
#   scripts/benchmark-memory.sh [BUILD_DIR]
#
# The games run headless with the real clock. A click at frame 20, given as
# replayed input, makes the text games delete their text objects.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
player="$build/bin/quenmoor"
[[ -x "$player" ]] || { echo "build the player first ($player)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/idle/scr" "$work/texts/scr" "$work/texts_opaque/scr"
printf '%s\n' 'LIB Pirrelt.dll' 'POLYGON p' > "$work/idle/scr/main.txt"
# Both games move one small polygon after the click, so frames go on being
# drawn after the deletes; it is the last thing drawn, translucent in one
# game and opaque (drawn without blending) in the other. The text is three
# full-width letters in Shift-JIS.
# texts_game ALPHA: the game whose moving polygon has that alpha.
texts_game() {
  printf '%s\n' 'LIB Pirrelt.dll' 'BUTTON b' 'b' '	size 640 480' '	link *gone' 'end'
  printf '%s\n' 'TEXTDRAW t[200]' '%0 = 0' 'FOR %0 200' 't[%0]' '	text_speed 1'
  printf '\ttext_set \x82\x60\x82\x61\x82\x62\n'
  printf '%s\n' 'end' 'FOR_END' 'exit' '*gone' 'DELETE b' '%0 = 0' 'FOR %0 200' 'DELETE t[%0]' 'FOR_END'
  printf '%s\n' 'POLYGON m' 'm' '	size 8 8' "	alpha $1" '	pos_add 600 0 600' 'end' 'exit'
}
texts_game 128 > "$work/texts/scr/main.txt"
texts_game 255 > "$work/texts_opaque/scr/main.txt"
printf '%s\n' '20 mouse move 10 10' '20 mouse down left' '22 mouse up left' > "$work/click.txt"

# run NAME LABEL: resident memory 2.5 s after the game's peak stopped
# growing for 1.5 s (its text objects made; the click at frame 20 deletes
# them soon after), and the peak until then, in MB. Counted from the end of
# the growth, not from the start: making the texts takes some 2 s on a quiet
# machine and several times that on a busy one, and a reading taken while
# they are still being made says nothing about what is given back.
run() {
  SDL_VIDEODRIVER=offscreen "$player" --headless --frames 600 --input "$work/click.txt" "$work/$1" \
    > /dev/null 2> "$work/$1.err" &
  local pid=$!
  local peak=0 last=0 steady=0 ticks=0
  while (( steady < 6 && ticks < 240 )); do
    sleep 0.25
    ticks=$((ticks + 1))
    peak="$(awk '/^VmHWM:/ { print int($2 / 1024) }' "/proc/$pid/status")"
    if (( peak > last )); then steady=0; else steady=$((steady + 1)); fi
    last=$peak
  done
  (( steady >= 6 )) || echo "$2: still growing after 60 s; read anyway" >&2
  sleep 2.5
  local rss
  rss="$(awk '/^VmRSS:/ { print int($2 / 1024) }' "/proc/$pid/status")"
  peak="$(awk '/^VmHWM:/ { print int($2 / 1024) }' "/proc/$pid/status")"
  kill "$pid"
  wait "$pid" 2> /dev/null || true
  printf "%-24s %6s MB  %6s MB\n" "$2" "$rss" "$peak"
  echo "$rss" > "$work/$1.rss"
}

printf "%-24s %9s  %9s\n" game "resident" "peak"
run idle "idle"
run texts "200 texts, translucent last"
run texts_opaque "200 texts, opaque last"
echo "kept above idle, translucent last fan: $(( $(cat "$work/texts.rss") - $(cat "$work/idle.rss") )) MB"
echo "kept above idle, opaque last fan:      $(( $(cat "$work/texts_opaque.rss") - $(cat "$work/idle.rss") )) MB"

# A million pattern items, all drawn every frame (one 16 x 16 cell each).
mkdir -p "$work/items/scr" "$work/items/image"
cp "$build/demo-game/image/ball.png" "$work/items/image/" 2> /dev/null ||
  { echo "build the demo first ($build/demo-game)" >&2; exit 1; }
printf '%s\n' 'LIB Pirrelt.dll' 'PATTERN p' 'p ball.png 16 16' '%0 = 0' 'FOR %0 1000000' 'p' \
  '	add_obj 0' 'end' 'FOR_END' 'exit' > "$work/items/scr/main.txt"

# peak NAME FRAMES: the peak resident memory of a run of that many frames,
# in MB, read until the player ends.
peak() {
  SDL_VIDEODRIVER=offscreen "$player" --headless --frames "$2" "$work/$1" > /dev/null 2> "$work/$1.err" &
  local pid=$! high=0 now
  while kill -0 "$pid" 2> /dev/null; do
    now="$(awk '/^VmHWM:/ { print int($2 / 1024) }' "/proc/$pid/status" 2> /dev/null || true)"
    [[ -n "$now" ]] && high=$now
    sleep 0.1
  done
  wait "$pid" 2> /dev/null || true
  echo "$high"
}
items_peak="$(peak items 3)"
echo "a million pattern items:  peak $items_peak MB (at most 1224 MB)"
sed -n '1p' "$work/items.err"
