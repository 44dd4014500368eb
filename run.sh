#!/usr/bin/env bash
# Installs what is missing, builds, lays out build/game (the game beside its File/ tree) and
# starts the game there.
set -euo pipefail
cd "$(dirname "$0")"
source .ci/setup.sh

kv_install "${KV_PACKAGES_GAME[@]}"
kv_build build -DCMAKE_BUILD_TYPE=Release

cd build/game
status=0
./kelvandorine || status=$?
if [ "$status" -eq 255 ]; then
    echo "The game could not open its window: it needs a graphical display (X11 or Wayland)." >&2
fi
exit "$status"
