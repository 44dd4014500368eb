// The window: opening it, presenting the framebuffer, pacing to 60 frames a second, and ending.
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "platform/internal.h"
#include "platform/platform.h"

namespace kvp {
namespace {

struct Settings {
    std::string title = "Kelvandorine";  // UTF-8
    int iconId = 0;
    int windowed = 1;
    int bits = 32;
    int refreshRate = 60;
    int acceleration = 0;
    int logFile = 0;
};
Settings gSettings;

SDL_Window* gWindow = nullptr;
bool gStarted = false;
// The window's pixels the last present filled, and whether they still hold that frame: SDL makes
// the window's pixels anew after a change of size, so any event of the window clears it.
SDL_Surface* gPresentedSurface = nullptr;
void* gPresentedPixels = nullptr;
bool gPresentedKept = false;

using Clock = std::chrono::steady_clock;
const Clock::duration kFrame = std::chrono::nanoseconds(1000000000LL / 60);
Clock::time_point gNextFrame{};
// Longer than any one decode takes here (a battlefield, 2 ms; a converted sound, under 1 ms).
const Clock::duration kDecodeMargin = std::chrono::milliseconds(6);

/// Waits for the next 60th of a second. Every duration in the game is counted in frames, so the
/// pace must not follow the display's refresh rate.
void Pace() {
    const Clock::time_point now = Clock::now();
    if (gNextFrame == Clock::time_point{} || now - gNextFrame > 6 * kFrame) {
        // First frame, or far behind (a stall): start counting afresh instead of racing.
        gNextFrame = now + kFrame;
    } else {
        gNextFrame += kFrame;
    }
    // Pictures and sounds left for later are decoded in the wait, one at a time, while more
    // than a margin is left: the frame keeps its pace, and they are ready before their first
    // use (a use before that decodes it there and then).
    while (Clock::now() + kDecodeMargin < gNextFrame && (DecodeOneDeferredImage() || DecodeOneDeferredSound())) {
    }
    std::this_thread::sleep_until(gNextFrame);
}

/// Starts SDL's video on a real display. SDL would otherwise settle for its offscreen driver
/// when there is none, and the game would run with no window at all.
bool StartVideo() {
    if (SDL_Init(SDL_INIT_EVENTS) != 0) return false;
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    if (chosen && *chosen) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    } else {
        for (int i = 0; i < SDL_GetNumVideoDrivers(); i++) {
            const char* name = SDL_GetVideoDriver(i);
            if (!name || !std::strcmp(name, "offscreen") || !std::strcmp(name, "dummy") ||
                !std::strcmp(name, "evdev"))
                continue;
            // Override: an empty SDL_VIDEODRIVER in the environment would otherwise win, and SDL
            // would settle for a driver without a window.
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, name, SDL_HINT_OVERRIDE);
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        }
    }
    SDL_Quit();
    return false;
}

void Shutdown() {
    EndSound();
    EndText();
    ResetImages();
    if (gWindow) SDL_DestroyWindow(gWindow);
    gWindow = nullptr;
    gPresentedKept = false;
    SDL_Quit();
    gStarted = false;
}

}  // namespace

void FinishDeferredLoads() {
    while (DecodeOneDeferredImage() || DecodeOneDeferredSound()) {
    }
}

void NoteWindowEvent() { gPresentedKept = false; }

void PresentToWindow() {
    if (!gWindow) return;
    SDL_Surface* surface = SDL_GetWindowSurface(gWindow);
    if (!surface) return;
    auto* windowPixels = static_cast<std::uint32_t*>(surface->pixels);
    if (surface->format->format == SDL_PIXELFORMAT_RGB888 && surface->w == kScreenWidth &&
        surface->h == kScreenHeight && surface->pitch == kScreenWidth * 4 && !SDL_MUSTLOCK(surface)) {
        // The usual case: the window's pixels are laid out like ours. We draw in our own
        // buffer all the same and copy it over once: drawing straight into pixels the display
        // server reads at every present paid for that twice over in every draw. Pixels that
        // still hold the last frame take only what changed since.
        const bool kept = gPresentedKept && surface == gPresentedSurface && windowPixels == gPresentedPixels;
        CopyScreenTo(windowPixels, kept);
        gPresentedSurface = surface;
        gPresentedPixels = windowPixels;
        gPresentedKept = true;
    } else {
        gPresentedKept = false;
        auto* pixels = const_cast<std::uint32_t*>(FrontBuffer());  // only read, as the blit's source
        if (SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(pixels, kScreenWidth, kScreenHeight, 32,
                                                                     kScreenWidth * 4, SDL_PIXELFORMAT_RGB888)) {
            SDL_BlitSurface(source, nullptr, surface, nullptr);
            SDL_FreeSurface(source);
        }
    }
    SDL_UpdateWindowSurface(gWindow);
}

}  // namespace kvp

using namespace kvp;

void SetWindowTitle(const char* title) {
    gSettings.title = title ? SjisToUtf8(title) : std::string();
    if (gWindow) SDL_SetWindowTitle(gWindow, gSettings.title.c_str());
}
void SetWindowIconId(int id) { gSettings.iconId = id; }
void ChangeWindowMode(int windowed) { gSettings.windowed = windowed; }
void SetScreenMode(int, int, int bits, int refreshRate) {
    gSettings.bits = bits;
    gSettings.refreshRate = refreshRate;
}
void SetHardwareAcceleration(int on) { gSettings.acceleration = on; }
void SetLogFileOutput(int on) { gSettings.logFile = on; }

int InitPlatform() {
    if (gStarted) return 0;
    ClearBackBuffer();
    ResetDrawState();
    ResetInputState();
    if (InTestMode()) {
        // No window; the dummy audio driver still lets sounds load and play silently.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (SDL_Init(0) != 0) return -1;
        StartSound(true);
        StartText();
        gStarted = true;
        // The harness keeps everything loaded between runs; it is all released with the process.
        static const bool releaseAtExit = std::atexit(Shutdown) == 0;
        (void)releaseAtExit;
        return 0;
    }
    // Our framebuffer goes straight to the window: no GL context, no window re-created for one.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!StartVideo()) {
        std::fprintf(stderr, "Kelvandorine: no display to open a window on.\n");
        return -1;
    }
    gWindow = SDL_CreateWindow(gSettings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kScreenWidth, kScreenHeight, SDL_WINDOW_SHOWN);
    if (!gWindow) {
        std::fprintf(stderr, "Kelvandorine: cannot open its window: %s\n", SDL_GetError());
        SDL_Quit();
        return -1;
    }
    // The game plays on without sound; the player hears why from us, not only from the library.
    if (!StartSound(true)) std::fputs("No sound device found: the game plays without sound.\n", stderr);
    StartText();
    SeedFromClock();
    gStarted = true;
    gNextFrame = {};
    PresentToWindow();
    return 0;
}

void EndPlatform() {
    if (InTestMode()) {
        NoteEndPlatform();  // the harness keeps its resources for the next run
        return;
    }
    if (gStarted) Shutdown();
}

void ExitGame(int code) {
    if (InTestMode()) throw testmode::GameEnded{code};
    std::exit(code);
}

void FlipScreen() {
    if (InTestMode()) {
        TestFrameEnd();
        return;
    }
    PresentToWindow();
    Pace();
    EndInputFrame();
    PumpEvents();
}
