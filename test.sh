#!/usr/bin/env bash
# Installs what is missing, then builds twice and runs every test in both builds: Release, and
# Debug with AddressSanitizer and UndefinedBehaviorSanitizer. The window test runs the real game
# under a virtual X display in each. In the Release build every test program also runs whole, in
# a shuffled order, so no test can come to depend on what another left behind.
set -euo pipefail
cd "$(dirname "$0")"
source .ci/setup.sh

kv_install "${KV_PACKAGES_GAME[@]}" "${KV_PACKAGES_TEST[@]}"

# Runs every test program of a build whole with one shuffle seed, several programs at a time, the
# longest first; a program that fails has its output printed.
run_whole_shuffled() {
    local dir=$1 seed=$2 logs program name
    logs=$(mktemp -d)
    local programs=()
    for name in test_ai_battles test_tactics; do [ -x "$dir/$name" ] && programs+=("$dir/$name"); done
    for program in "$dir"/test_*; do
        name=$(basename "$program")
        if [ ! -f "$program" ] || [ ! -x "$program" ]; then continue; fi
        [ "$name" = test_ai_battles ] || [ "$name" = test_tactics ] || programs+=("$program")
    done
    printf '%s\n' "${programs[@]}" | xargs -P "$(kv_jobs)" -I{} sh -c \
        '"$1" --gtest_shuffle --gtest_random_seed="$2" --gtest_brief=1 >"$3/$(basename "$1").log" 2>&1 ||
         basename "$1" >>"$3/failed"' _ {} "$seed" "$logs"
    if [ -s "$logs/failed" ]; then
        while read -r name; do
            echo "-- $name failed with shuffle seed $seed:"
            cat "$logs/$name.log"
        done <"$logs/failed"
        rm -rf "$logs"
        return 1
    fi
    rm -rf "$logs"
    echo "${#programs[@]} test programs passed whole with shuffle seed $seed"
}

export ASAN_OPTIONS=halt_on_error=1:abort_on_error=0:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

echo "== Release build"
kv_build build -DCMAKE_BUILD_TYPE=Release -DKV_TESTS=ON -DKV_BENCH=ON
ctest --test-dir build --output-on-failure -j "$(kv_jobs)"

echo "== Each test program whole, shuffled"
# A new seed each run, printed so a failure can be run again: KV_SHUFFLE_SEED=N ./test.sh, or
# build/test_x --gtest_shuffle --gtest_random_seed=N.
seed=${KV_SHUFFLE_SEED:-$(( $(date +%s) % 99991 + 1 ))}
echo "Shuffle seed $seed"
run_whole_shuffled build "$seed"

echo "== Debug build with AddressSanitizer and UndefinedBehaviorSanitizer"
kv_build build-sanitize -DCMAKE_BUILD_TYPE=Debug -DKV_SANITIZE=ON -DKV_TESTS=ON -DKV_BENCH=ON
ctest --test-dir build-sanitize --output-on-failure -j "$(kv_jobs)"

echo "== All tests passed in both builds"
