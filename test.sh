#!/usr/bin/env bash
# Installs what is missing, then builds twice and runs every test in both builds: Release, and
# Debug with AddressSanitizer and UndefinedBehaviorSanitizer. The window test runs the real game
# under a virtual X display in each.
set -euo pipefail
cd "$(dirname "$0")"
source .ci/setup.sh

kv_install "${KV_PACKAGES_GAME[@]}" "${KV_PACKAGES_TEST[@]}"

export ASAN_OPTIONS=halt_on_error=1:abort_on_error=0:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

echo "== Release build"
kv_build build -DCMAKE_BUILD_TYPE=Release -DKV_TESTS=ON -DKV_BENCH=ON
ctest --test-dir build --output-on-failure -j "$(kv_jobs)"

echo "== Debug build with AddressSanitizer and UndefinedBehaviorSanitizer"
kv_build build-sanitize -DCMAKE_BUILD_TYPE=Debug -DKV_SANITIZE=ON -DKV_TESTS=ON -DKV_BENCH=ON
ctest --test-dir build-sanitize --output-on-failure -j "$(kv_jobs)"

echo "== All tests passed in both builds"
