#!/usr/bin/env bash
# The soak run, beyond CI: random input through every screen and real battles, one process per
# seed, under AddressSanitizer and UndefinedBehaviorSanitizer. Prints, per seed, the frames run,
# games, battles, the longest battle in steps, the advances its player ordered and the screens
# reached. A battle that runs long makes the random player order an advance from the tactic
# menu; one that still runs after 60000 steps is a fault. A fault is printed with its seed and
# frame, which replay it:
#   KV_SOAK_SETUP=... KV_SOAK_SEED=seed KV_SOAK_FRAMES=frame+1 build-sanitize/test_soak
# Usage: tools/soak.sh [FRAMES-PER-SEED [SEED...]]   (defaults: 100000 frames, seeds 1 2 3)
# KV_SOAK_BUILD names the build folder (default build-sanitize, the sanitizer build of test.sh).
# KV_SOAK_SETUP=tactics starts every game from slots with every tactic researched and nine in
# each organisation, or in one of the extra modes.
set -uo pipefail
cd "$(dirname "$0")/.."
frames=${1:-100000}
shift $(( $# > 0 ? 1 : 0 ))
seeds=("$@")
[ ${#seeds[@]} -gt 0 ] || seeds=(1 2 3)
build=${KV_SOAK_BUILD:-build-sanitize}
# KV_SOAK_SANITIZE=OFF runs an optimised build without the sanitizers, some ten times as many
# frames in the same time.
sanitize=${KV_SOAK_SANITIZE:-ON}
type=Debug
[ "$sanitize" = ON ] || type=Release

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=$type -DKV_SANITIZE="$sanitize" >/dev/null || exit 1
cmake --build "$build" -j3 --target test_soak game_assets >/dev/null || exit 1

export ASAN_OPTIONS=halt_on_error=1:abort_on_error=0:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export KV_GAME_DIR=$PWD/$build/game KV_SOAK_FRAMES=$frames
logs=$(mktemp -d)
start=$(date +%s)
for seed in "${seeds[@]}"; do
    KV_SOAK_SEED=$seed "$build/test_soak" --gtest_brief=1 >"$logs/$seed.log" 2>&1 &
done
wait

faults=0
total=0
for seed in "${seeds[@]}"; do
    log=$logs/$seed.log
    if line=$(grep -m1 '^SOAK seed' "$log") && grep -q 'PASSED' "$log"; then
        echo "$line"
        total=$(( total + $(echo "$line" | sed 's/.*: \([0-9]*\) frames.*/\1/') ))
    else
        faults=$((faults + 1))
        echo "seed $seed FAILED ($log):"
        grep -m1 'SOAK FAULT' "$log" || echo "  (no frame recorded; see the log)"
        grep -m3 -E 'runtime error|ERROR: AddressSanitizer|Failure' "$log" | sed 's/^/  /'
    fi
done
battles=0
longest=0
for seed in "${seeds[@]}"; do
    line=$(grep -m1 '^SOAK seed' "$logs/$seed.log") || continue
    battles=$(( battles + $(echo "$line" | sed 's/.* \([0-9]*\) battles.*/\1/') ))
    steps=$(echo "$line" | sed 's/.*longest \([0-9]*\) steps.*/\1/')
    [ "$steps" -gt "$longest" ] && longest=$steps
done
echo "soak: $battles battles, the longest $longest steps"
echo "soak: $total frames in $(( $(date +%s) - start )) s over ${#seeds[@]} seeds, $faults fault(s); logs in $logs"
[ "$faults" -eq 0 ]
