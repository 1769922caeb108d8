#!/bin/sh
# Installs the Debian packages the project needs, only those that are missing.
# Usage: scripts/install-deps.sh [--player]
#   --player  only what building and running the player, its plug-in and the
#             demo needs (no compilers for fuzzing, test or benchmark libraries)
set -e
player_packages="build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsquish-dev libx11-dev
  libgl-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  libfreetype-dev libfontconfig-dev fonts-ipafont-gothic"
test_packages="clang clang-format libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  lintian fonts-dejavu-core python3"
case "$1" in
  "") packages="$player_packages $test_packages" ;;
  --player) packages="$player_packages" ;;
  *) echo "usage: $0 [--player]" >&2; exit 2 ;;
esac
missing=""
for p in $packages; do
  dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "installing:$missing"
if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q || true
$SUDO apt-get install -y -q $missing
