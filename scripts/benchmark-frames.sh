#!/usr/bin/env bash
# Runs the player on small games with the real clock and reports, for each,
# the CPU it takes (% of one core), the intervals between presented frames
# (p50 / p99, and frames a second), measured after a warm-up, and the peak
# of its resident memory over the whole run.
#
#   scripts/benchmark-frames.sh [--window] [BUILD_DIR]
#
# --window: run in a window on $DISPLAY (e.g. under Xvfb) instead of
# --headless. WARMUP (default 4) and MEASURE (default 8) set the seconds.
# Games: an idle picture, one 64 x 64 picture moving over a 640 x 480
# background, 1,000 moving cells and a heavy scene (both written here), and
# the demo's menu.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
mode=(--headless)
if [[ "${1:-}" == "--window" ]]; then
  mode=()
  shift
fi
build="${1:-$here/build}"
player="$build/bin/quenmoor"
images="$build/demo-game/image"
warmup="${WARMUP:-4}"
measure="${MEASURE:-8}"
[[ -x "$player" && -d "$images" ]] || { echo "build the player and the demo first ($player)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A game folder from a script, with the demo's pictures.
make_game() {
  mkdir -p "$work/$1/scr" "$work/$1/image"
  cp "$images"/title.png "$images"/ball.png "$work/$1/image/"
}
for game in idle one_picture; do
  make_game "$game"
  cp "$here/benchmarks/games/$game/scr/"*.txt "$work/$game/scr/"
done
make_game cells
{
  echo "; 1,000 small pictures, each moving on its own path"
  echo "LIB Pirrelt.dll"
  for ((i = 0; i < 1000; ++i)); do
    x=$(( (i * 37) % 608 )); y=$(( (i * 53) % 448 ))
    echo "OBJECT c$i"
    echo "c$i ball.png"
    echo "c$i"
    echo "	scall 0.25 0.25"
    echo "	pos $x $y"
    for ((k = 0; k < 4; ++k)); do
      echo "	pos_add $(( 608 - x )) $(( 448 - y )) 240"
      echo "	pos_add $x $y 240"
    done
    echo "end"
  done
} > "$work/cells/scr/main.txt"

# A 256 x 64 BMP (24 bits, rows bottom-up) of four 64 x 64 cells, each of its
# own colour with a lighter upper half, so that every flip changes pixels.
le32() { printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(( $1 & 255 )) $(( ($1 >> 8) & 255 )) $(( ($1 >> 16) & 255 )) $(( ($1 >> 24) & 255 )); }
write_cells_bmp() {
  local row_lower="" row_upper="" k x
  local -a lower=('\x40\x40\xc0' '\x40\xc0\x40' '\xc0\x40\x40' '\x40\xc0\xc0')
  local -a upper=('\x80\x80\xff' '\x80\xff\x80' '\xff\x80\x80' '\x80\xff\xff')
  for ((k = 0; k < 4; ++k)); do
    for ((x = 0; x < 64; ++x)); do
      row_lower+="${lower[k]}"
      row_upper+="${upper[k]}"
    done
  done
  {
    printf "BM$(le32 $(( 54 + 256 * 3 * 64 )))$(le32 0)$(le32 54)"
    printf "$(le32 40)$(le32 256)$(le32 64)\x01\x00\x18\x00$(le32 0)$(le32 $(( 256 * 3 * 64 )))$(le32 2835)$(le32 2835)$(le32 0)$(le32 0)"
    for ((x = 0; x < 32; ++x)); do printf "$row_lower"; done
    for ((x = 0; x < 32; ++x)); do printf "$row_upper"; done
  } > "$1"
}

# The heavy scene: 1,000 objects of 64 x 64 cells over a 640 x 480
# background, each moving 32 pixels right and back and flipping through its
# picture's four cells, so that most of the picture changes every frame.
make_game heavy
write_cells_bmp "$work/heavy/image/cells.bmp"
{
  echo "; 1,000 animated 64 x 64 cells over a background"
  echo "LIB Pirrelt.dll"
  echo "OBJECT back"
  echo "back title.png"
  echo "back"
  echo "	priority -1"
  echo "end"
  echo "OBJECT c[1000]"
  for ((i = 0; i < 1000; ++i)); do
    x=$(( (i * 37) % 544 )); y=$(( (i * 53) % 416 ))
    echo "c[$i] cells.bmp 64 64"
    echo "c[$i]"
    echo "	pos $x $y"
    for ((k = 0; k < 4; ++k)); do
      echo "	pos_add $(( x + 32 )) $y 200"
      echo "	pos_add $x $y 200"
      echo "	image_add 3 200"
      echo "	image_add 0 200"
    done
    echo "end"
  done
} > "$work/heavy/scr/main.txt"

ticks_per_second="$(getconf CLK_TCK)"
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# run NAME COMMAND...: one line of results. Frame intervals come from the
# player's present log; another program gets CPU alone.
run() {
  local name="$1" log="$work/$1.log"
  shift
  : > "$log"
  QUENMOOR_PRESENT_LOG="$log" "$@" > /dev/null 2> "$work/$name.err" &
  local pid=$!
  sleep "$warmup"
  local start_ticks start_us end_ticks end_us
  start_ticks="$(cpu_ticks "$pid")"
  start_us="$(date +%s%6N)"
  sleep "$measure"
  end_ticks="$(cpu_ticks "$pid")"
  end_us="$(date +%s%6N)"
  local peak_kb
  peak_kb="$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")"
  kill "$pid"
  wait "$pid" 2> /dev/null || true
  local seconds cpu
  seconds="$(awk -v a="$start_us" -v b="$end_us" 'BEGIN { print (b - a) / 1e6 }')"
  cpu="$(awk -v t="$(( end_ticks - start_ticks ))" -v s="$seconds" -v hz="$ticks_per_second" \
    'BEGIN { printf "%.1f", 100 * t / hz / s }')"
  # The log's last `measure` seconds of presents (monotonic microseconds).
  awk -v span="$(( measure * 1000000 ))" '{ t[NR] = $1 } END {
      for (i = 2; i <= NR; ++i) if (t[i] >= t[NR] - span) print t[i] - t[i - 1]
    }' "$log" | sort -n | awk -v span="$measure" '{ d[NR] = $1 } END {
      if (NR == 0) { print "- - 0"; exit }
      printf "%.2f %.2f %.1f\n", d[int(NR * 0.5) + 1] / 1000, d[int(NR * 0.99) + 1] / 1000, NR / span
    }' | {
    read -r p50 p99 fps
    printf "%-12s %7s %%  %8s ms  %8s ms  %6s fps  %5s MB\n" "$name" "$cpu" "$p50" "$p99" "$fps" \
      "$(( peak_kb / 1024 ))" | sed "s/ - ms/ -   /g"
  }
}

printf "%-12s %9s  %11s  %11s  %10s  %8s\n" game "CPU" "p50" "p99" "frames/s" "peak RSS"
run idle "$player" "${mode[@]}" "$work/idle"
run one_picture "$player" "${mode[@]}" "$work/one_picture"
run cells "$player" "${mode[@]}" "$work/cells"
run heavy "$player" "${mode[@]}" "$work/heavy"
run demo_menu "$player" "${mode[@]}" "$build/demo-game"

# For comparison, when installed: ONScripter (Debian package onscripter)
# moving the same picture over the same background, about 60 frames a second.
onscripter=/usr/games/onscripter
font=/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf
if [[ -x "$onscripter" && -f "$font" ]]; then
  peer="$work/onscripter"
  mkdir -p "$peer"
  cp "$images"/title.png "$images"/ball.png "$peer/"
  cp "$font" "$peer/default.ttf"
  printf '%s\n' '*define' 'game' '*start' 'bg "title.png",1' 'lsp 1,"ball.png",0,0' '*loop' \
    'for %1 = 0 to 575' 'amsp 1,%1,%1*416/576' 'print 1' 'wait 16' 'next' 'goto *loop' > "$peer/0.txt"
  if [[ ${#mode[@]} -gt 0 ]]; then
    run onscripter env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$onscripter" -r "$peer"
  else
    run onscripter env SDL_AUDIODRIVER=dummy "$onscripter" -r "$peer"
  fi
fi
