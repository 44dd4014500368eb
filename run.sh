#!/usr/bin/env bash
# Installs what playing needs, builds the game and its File/ tree (no tests, no benchmarks), lays
# out build/game (the game beside its File/ tree) and starts the game there.
set -euo pipefail
cd "$(dirname "$0")"
source .ci/setup.sh

kv_install "${KV_PACKAGES_GAME[@]}"
kv_build build -DCMAKE_BUILD_TYPE=Release -DKV_TESTS=OFF -DKV_BENCH=OFF

cd build/game
status=0
./kelvandorine || status=$?
case "$status" in
    # Escape or closing the window ends the game with status 1: a normal end.
    1) exit 0 ;;
    255) echo "The game could not open its window: it needs a graphical display (X11 or Wayland)." >&2 ;;
esac
exit "$status"
