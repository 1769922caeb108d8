#!/usr/bin/env bash
# Measures the peak memory of games whose script holds more than its file's
# size said when it was listed: a 1000 MiB script lengthened while it loads
# (past the 1 GiB bound, and within it), and a kernel file that reports size
# 0 (/proc/self/pagemap, far larger than the bound). The script's text may
# take at most the bound; with the player's own memory the peak must stay
# at most 1,300 MB.
#
#   scripts/benchmark-script-memory.sh [BUILD_DIR]
#
# The scripts are sparse files, lengthened by raising their size once the
# player has read 200 MiB of them. The peak is the largest resident size the
# system counted for the player (its VmHWM), taken when it has ended.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
player="$build/bin/quenmoor"
[[ -x "$player" ]] || { echo "build the player first ($player)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 - "$player" "$work" <<'PY'
import os
import subprocess
import sys
import time

player, work = sys.argv[1:3]
MIB = 1 << 20
MB = 1000 * 1000
LARGEST_PEAK_MB = 1300


def read_so_far(pid):
    try:
        with open(f"/proc/{pid}/io") as io:
            for line in io:
                if line.startswith("rchar:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def run(label, make, lengthen_by=0):
    game = os.path.join(work, f"game{len(os.listdir(work))}")
    os.makedirs(os.path.join(game, "scr"))
    script = os.path.join(game, "scr", "main.txt")
    make(script)
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen")
    started = time.monotonic()
    child = subprocess.Popen([player, "--headless", "--frames", "5", game], env=env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    lengthened = lengthen_by == 0
    while not lengthened and child.poll() is None:
        if read_so_far(child.pid) >= 200 * MIB:
            os.truncate(script, os.path.getsize(script) + lengthen_by)
            lengthened = True
        time.sleep(0.002)
    _, status, usage = os.wait4(child.pid, 0)
    child.returncode = os.waitstatus_to_exitcode(status)
    errors = child.stderr.read().decode(errors="replace").strip().splitlines()
    peak_mb = usage.ru_maxrss * 1024 // MB
    verdict = "ok" if peak_mb <= LARGEST_PEAK_MB else f"over {LARGEST_PEAK_MB} MB"
    note = "" if lengthened else "  (ended before it was lengthened)"
    print(f"{label:<44} exit {child.returncode:>3}  {time.monotonic() - started:5.1f} s  "
          f"peak {peak_mb:>5} MB  {verdict}{note}")
    for line in errors[:2]:
        print(f"    {line[:150]}")
    return peak_mb <= LARGEST_PEAK_MB


def sparse_script(size):
    def make(path):
        with open(path, "wb") as script:
            script.write(b"jump !end\n")
        os.truncate(path, size)
    return make


def link_to(target):
    return lambda path: os.symlink(target, path)


ok = True
ok &= run("1000 MiB, lengthened by 600 MB as it loads", sparse_script(1000 * MIB), 600 * MB)
ok &= run("1000 MiB, lengthened by 20 MB as it loads", sparse_script(1000 * MIB), 20 * MB)
ok &= run("/proc/self/pagemap (size 0)", link_to("/proc/self/pagemap"))
sys.exit(0 if ok else 1)
PY
