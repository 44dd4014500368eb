// Pointer, buttons, wheel and Escape from SDL's events (or the test script), the millisecond
// clock, and the game's random numbers.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <utility>

#include "platform/internal.h"
#include "platform/platform.h"

namespace kvp {
namespace {

struct InputState {
    int x = 0;
    int y = 0;
    int wheel = 0;
    bool closed = false;
    // Presses seen while pumping events, so a tap shorter than a frame still counts. Once a read
    // has seen one it stays seen for the rest of that frame: a screen reads the buttons more
    // than once a frame (the right button, then the left), and each read must agree.
    int buttonsPressed = 0;
    int buttonsSeen = 0;
    bool escapePressed = false;
    bool escapeSeen = false;
    // Every pump is a round of calls to the display server, and a frame pumps twice, moments
    // apart (its present, then its check for a close): one within a millisecond of the last is
    // left out. A loop that only pumps still pumps every millisecond.
    std::chrono::steady_clock::time_point lastPump{};
};
InputState gInput;

const auto gClockStart = std::chrono::steady_clock::now();

// PCG32 (XSH-RR): small, fast and the same on every machine.
struct Pcg32 {
    std::uint64_t state = 0x853c49e6748fea9bULL;
    std::uint64_t increment = 0xda3e39cb94b95bdbULL;

    void Seed(std::uint64_t seed) {
        state = 0;
        Next();
        state += seed;
        Next();
    }
    std::uint32_t Next() {
        const std::uint64_t old = state;
        state = old * 6364136223846793005ULL + increment;
        const auto xorshifted = std::uint32_t(((old >> 18u) ^ old) >> 27u);
        const auto rot = std::uint32_t(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
};
Pcg32 gRandom;

}  // namespace

void PumpEvents() {
    const auto now = std::chrono::steady_clock::now();
    if (gInput.lastPump != decltype(now){} && now - gInput.lastPump < std::chrono::milliseconds(1)) return;
    gInput.lastPump = now;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: gInput.closed = true; break;
            case SDL_WINDOWEVENT:
                NoteWindowEvent();
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) gInput.closed = true;
                break;
            case SDL_MOUSEMOTION:
                gInput.x = event.motion.x;
                gInput.y = event.motion.y;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT) gInput.buttonsPressed |= MOUSE_LEFT;
                if (event.button.button == SDL_BUTTON_RIGHT) gInput.buttonsPressed |= MOUSE_RIGHT;
                break;
            case SDL_KEYDOWN:
                if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE) gInput.escapePressed = true;
                break;
            case SDL_MOUSEWHEEL: {
                const int notches = event.wheel.y;
                gInput.wheel += event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches;
                break;
            }
            default: break;
        }
    }
}

void ResetInputState() { gInput = InputState{}; }

void EndInputFrame() {
    gInput.buttonsSeen = 0;
    gInput.escapeSeen = false;
}

std::int64_t RealMillis() {
    if (InTestMode()) return TestClock();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 gClockStart)
        .count();
}

void SeedFromClock() {
    gRandom.Seed(std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count()));
}

void ResetRandom() { gRandom = Pcg32{}; }

}  // namespace kvp

using namespace kvp;

void GetMousePosition(int* x, int* y) {
    int px = gInput.x;
    int py = gInput.y;
    if (InTestMode()) {
        px = TestInput().x;
        py = TestInput().y;
    }
    // Coordinates outside the window must never reach the game's grid arithmetic.
    if (x) *x = std::clamp(px, 0, kScreenWidth - 1);
    if (y) *y = std::clamp(py, 0, kScreenHeight - 1);
}

int GetMouseButtons() {
    if (InTestMode()) return TestInput().buttons & (MOUSE_LEFT | MOUSE_RIGHT);
    const std::uint32_t state = SDL_GetMouseState(nullptr, nullptr);
    const int held =
        ((state & SDL_BUTTON_LMASK) ? MOUSE_LEFT : 0) | ((state & SDL_BUTTON_RMASK) ? MOUSE_RIGHT : 0);
    gInput.buttonsSeen |= std::exchange(gInput.buttonsPressed, 0);
    return held | gInput.buttonsSeen;
}

int GetMouseWheelDelta() {
    if (InTestMode()) return TakeTestWheel();
    const int notches = gInput.wheel;
    gInput.wheel = 0;
    return notches;
}

int IsKeyDown(int key) {
    if (key != KEY_ESCAPE) return 0;
    if (InTestMode()) return TestInput().escape ? 1 : 0;
    const std::uint8_t* keys = SDL_GetKeyboardState(nullptr);
    const bool held = keys && keys[SDL_SCANCODE_ESCAPE];
    gInput.escapeSeen = gInput.escapeSeen || std::exchange(gInput.escapePressed, false);
    return held || gInput.escapeSeen ? 1 : 0;
}

int ProcessMessage() {
    if (InTestMode()) return TestWindowClosed() ? -1 : 0;
    PumpEvents();
    return gInput.closed ? -1 : 0;
}

int GetTimeMillis(int) {
    // A 32-bit counter that wraps: callers subtract two readings, which stays right across a wrap.
    return int(std::uint32_t(std::uint64_t(RealMillis())));
}

int GetRandom(int n) {
    int queued = 0;
    if (TakeQueuedRandom(n, &queued)) return queued;
    if (n <= 0) return 0;
    // Rejection keeps every value of 0..n equally likely.
    const std::uint32_t bound = std::uint32_t(n) + 1u;
    const std::uint32_t threshold = (0u - bound) % bound;
    for (;;) {
        const std::uint32_t r = gRandom.Next();
        if (r >= threshold) return int(r % bound);
    }
}

void SeedRandom(unsigned int seed) { gRandom.Seed(seed); }
