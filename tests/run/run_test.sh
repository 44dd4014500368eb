#!/bin/bash
# run.sh's own steps: the game laid out in game/ beside the sources, the saves of the old place
# (build/game/File/save/) copied over once and said in one line, and no save ever overwritten.
# It runs a copy of run.sh in a scratch checkout whose .ci/setup.sh installs nothing and whose
# "build" is a stand-in game that records the folder it was started in and the saves it sees.
# Usage: run_test.sh PATH-TO-run.sh
set -u
run_sh=$(realpath "$1")
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
repo=$scratch/repo
mkdir -p "$repo/.ci"
cp "$run_sh" "$repo/run.sh"
cat >"$repo/.ci/setup.sh" <<'EOF'
KV_PACKAGES_GAME=()
kv_install() { :; }
# The stand-in build: a game folder like the real one, with a map of the given version.
kv_build() {
    mkdir -p build/game/File/system build/game/File/sound
    echo "${KV_FAKE_MAP:-map 1}" >build/game/File/system/map.bmp
    echo sound >build/game/File/sound/click.wav
    echo name >build/game/名前初期.txt
    cat >build/game/kelvandorine <<GAME
#!/bin/sh
# Built with ${KV_FAKE_MAP:-map 1}. Exits as Escape does.
{ pwd; ls File/save 2>/dev/null; } >"\$KV_FAKE_LOG"
exit 1
GAME
    chmod +x build/game/kelvandorine
}
EOF

old=$repo/build/game/File/save
new=$repo/game/File/save
log=$scratch/game.log
out=$scratch/out

# Runs run.sh; its standard output (both streams) goes to $out, its status to $status.
run() {
    (cd "$repo" && KV_FAKE_LOG="$log" bash ./run.sh) >"$out" 2>&1
    status=$?
}

# expect_file FILE CONTENT WHAT
expect_file() {
    [ "$(cat "$1" 2>/dev/null)" = "$2" ] || fail "$3: $1 holds \"$(cat "$1" 2>/dev/null)\", not \"$2\""
}

# 1. Old saves and no game/ yet: laid out, the saves copied, said once, the game started in game/.
mkdir -p "$old"
echo slot1-old >"$old/save_01.sav"
echo system-old >"$old/save_sys.sav"
echo half-written >"$old/save_02.sav.tmp"
run
[ "$status" = 0 ] || fail "first run: status $status (Escape is a normal end)"
[ "$(head -n 1 "$log")" = "$repo/game" ] || fail "first run: the game started in $(head -n 1 "$log")"
[ "$(tail -n +2 "$log" | tr '\n' ' ')" = "save_01.sav save_sys.sav " ] ||
    fail "first run: the game saw the saves: $(tail -n +2 "$log" | tr '\n' ' ')"
[ -x "$repo/game/kelvandorine" ] || fail "first run: no game/kelvandorine"
expect_file "$repo/game/File/system/map.bmp" "map 1" "first run"
expect_file "$repo/game/File/sound/click.wav" sound "first run"
expect_file "$repo/game/名前初期.txt" name "first run"
expect_file "$new/save_01.sav" slot1-old "first run"
expect_file "$new/save_sys.sav" system-old "first run"
[ -e "$new/save_02.sav.tmp" ] && fail "first run: a half-written file was copied as a save"
expect_file "$old/save_01.sav" slot1-old "first run: the old save stays"
[ "$(wc -l <"$out")" = 1 ] || fail "first run printed $(wc -l <"$out") lines, not 1: $(cat "$out")"
grep -q "^Copied 2 save file(s) from build/game/File/save/ to game/File/save/" "$out" ||
    fail "first run said: $(cat "$out")"

# 2. A second run says nothing and copies nothing, even when an old save changed meanwhile.
echo slot1-changed >"$old/save_01.sav"
run
[ -s "$out" ] && fail "second run said: $(cat "$out")"
expect_file "$new/save_01.sav" slot1-old "second run"

# 3. A rebuild with new assets refreshes game/ but never its saves, nor from the build's own
# save folder; a save made in game/ stays, and an old slot that game/ lacks is not brought in.
echo slot1-new >"$new/save_01.sav"
rm "$new/save_sys.sav"
echo slot3-old >"$old/save_03.sav"
(cd "$repo" && KV_FAKE_MAP="map 2" KV_FAKE_LOG="$log" bash ./run.sh) >"$out" 2>&1
expect_file "$repo/game/File/system/map.bmp" "map 2" "rebuild"
grep -q "Built with map 2" "$repo/game/kelvandorine" || fail "rebuild: game/kelvandorine is the old one"
expect_file "$new/save_01.sav" slot1-new "rebuild"
[ -e "$new/save_sys.sav" ] && fail "rebuild: a save was brought in while game/ held saves"
[ -e "$new/save_03.sav" ] && fail "rebuild: a save was brought in while game/ held saves"
[ -s "$out" ] && fail "rebuild said: $(cat "$out")"

# 4. No old saves at all (a fresh clone): nothing said, no save folder made.
rm -rf "$repo/game" "$old"
run
[ -s "$out" ] && fail "fresh clone said: $(cat "$out")"
[ -e "$new" ] && fail "fresh clone: game/File/save was made"
[ "$(head -n 1 "$log")" = "$repo/game" ] || fail "fresh clone: the game started in $(head -n 1 "$log")"

if [ "$failures" -gt 0 ]; then
    echo "run.sh test: $failures failure(s)"
    exit 1
fi
echo "run.sh test: passed"
