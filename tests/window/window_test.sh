#!/bin/bash
# The real game under a virtual X display: its window, its title and size, and its three ways
# to end, and the frame pacing. Usage: window_test.sh GAME-BINARY CLOSE-HELPER GAME-DIR WINDOW-TESTS
# Run it inside xvfb-run; the first check unsets DISPLAY itself. Every X client call has a
# time limit, so a display that misbehaves fails the test instead of hanging it.
set -u
game=$(realpath "$1")
close_helper=$(realpath "$2")
game_dir=$(realpath "$3")
window_tests=$(realpath "$4")
title="Kelvandorine 1.01"
failures=0
# A sanitizer build checks our leaks, not those of the system libraries behind a real window.
export LSAN_OPTIONS="suppressions=$(dirname "$(realpath "$0")")/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Waits up to ten seconds for the game's window; prints its id.
find_window() {
    local id=""
    for _ in $(seq 100); do
        id=$(xdotool search --name "^${title//./\\.}\$" 2>/dev/null | head -n 1)
        [ -n "$id" ] && break
        sleep 0.1
    done
    echo "$id"
}

# Waits up to ten seconds for the game to end and sets code to its exit status, or to "running"
# when it did not end (it is then killed outright: a polite signal would count as a close).
wait_exit() {
    local pid=$1 state
    for _ in $(seq 100); do
        state=$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null)
        if [ -z "$state" ] || [ "$state" = Z ]; then
            wait "$pid"
            code=$?
            return
        fi
        sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    code=running
}

# 1. No display at all: the platform cannot start, exit status 255, no game file touched.
empty=$(mktemp -d)
(cd "$empty" && env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$game" >/dev/null 2>&1)
code=$?
[ "$code" = 255 ] || fail "without a display the exit status is $code, not 255"
# An empty SDL_VIDEODRIVER is no choice: it must not let SDL fall back to a windowless driver.
(cd "$empty" && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER= timeout 20 "$game" >/dev/null 2>&1)
code=$?
[ "$code" = 255 ] || fail "with an empty SDL_VIDEODRIVER and no display the exit status is $code, not 255"
[ -z "$(ls -A "$empty")" ] || fail "without a display the game created: $(ls -A "$empty")"
rm -rf "$empty"

# 2. The window: title, 640×480 client area, a drawn frame; Escape ends with exit code 1. No
# sound device here: the game plays silently and says so in one line of its own.
cd "$game_dir" || exit 1
errors=$(mktemp)
SDL_AUDIODRIVER=no_such_driver "$game" >/dev/null 2>"$errors" &
pid=$!
window=$(find_window)
if [ -z "$window" ]; then
    fail "no window titled \"$title\" appeared"
    kill -9 "$pid" 2>/dev/null
else
    size=$(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
    [ "$size" = 640x480 ] || fail "client area is $size, not 640x480"
    sleep 1
    colours=$(timeout 10 import -window "$window" png:- 2>/dev/null | identify -format '%k' - 2>/dev/null)
    [ "${colours:-0}" -gt 1 ] 2>/dev/null || fail "the window shows no picture (${colours:-no} colours)"
    timeout 5 xdotool windowfocus --sync "$window" 2>/dev/null
    timeout 5 xdotool key Escape
    wait_exit "$pid"
    [ "$code" = 1 ] || fail "after Escape the exit status is $code, not 1"
    said=$(grep -c "^No sound device found: the game plays without sound\.$" "$errors")
    [ "$said" = 1 ] || fail "without a sound device the game said so $said times, not once"
fi
rm -f "$errors"

# 3. Closing the window ends the game with exit code 1.
"$game" >/dev/null 2>&1 &
pid=$!
window=$(find_window)
if [ -z "$window" ]; then
    fail "no window appeared for the close check"
    kill -9 "$pid" 2>/dev/null
else
    sleep 0.5
    window=$(find_window)
    timeout 10 "$close_helper" "$window"
    wait_exit "$pid"
    [ "$code" = 1 ] || fail "after closing the window the exit status is $code, not 1"
fi

# 4. The platform's own checks that need a real window.
KV_WINDOW_TESTS=1 timeout 60 "$window_tests" --gtest_brief=1 || fail "the real-window checks failed"

if [ "$failures" -gt 0 ]; then
    echo "window test: $failures failure(s)"
    exit 1
fi
echo "window test: passed"
