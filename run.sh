#!/usr/bin/env bash
# Installs what playing needs, builds the game and its File/ tree (no tests, no benchmarks), lays
# it out in game/ and starts the game there. game/ sits beside the sources, where no build step
# deletes it, so the saves in game/File/save/ outlive a clean rebuild (rm -rf build).
set -euo pipefail
cd "$(dirname "$0")"
source .ci/setup.sh

kv_install "${KV_PACKAGES_GAME[@]}"
kv_build build -DCMAKE_BUILD_TYPE=Release -DKV_TESTS=OFF -DKV_BENCH=OFF

# The built game into game/: the binary, the default-name file and every folder of File/ but
# save/, which holds the player's saves and is never written here.
built=build/game
mkdir -p game/File
cp "$built/kelvandorine" "$built"/*.txt game/
for entry in "$built"/File/*; do
    [ "$(basename "$entry")" = save ] || cp -R "$entry" game/File/
done

# Saves from before the game moved to game/ (it played in build/game/) come along once: only while
# game/ holds no save, and never over a file that is already there.
old=build/game/File/save
new=game/File/save
if compgen -G "$old/*.sav" >/dev/null && ! compgen -G "$new/*.sav" >/dev/null; then
    mkdir -p "$new"
    copied=0
    for save in "$old"/*.sav; do
        [ -e "$new/$(basename "$save")" ] && continue
        cp -p "$save" "$new/"
        copied=$((copied + 1))
    done
    echo "Copied $copied save file(s) from $old/ to $new/, where the game keeps its saves now."
fi

cd game
status=0
./kelvandorine || status=$?
case "$status" in
    # Escape or closing the window ends the game with status 1: a normal end.
    1) exit 0 ;;
    255) echo "The game could not open its window: it needs a graphical display (X11 or Wayland)." >&2 ;;
esac
exit "$status"
