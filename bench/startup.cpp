// Start-up as the player sees it: from process start to the title's first frame on the screen,
// against a bare SDL window's first frame (the least any windowed program pays); then the
// present beside the memcpy floor. Needs a display (run under xvfb-run).
//
// Each start is a fresh process: this program runs itself again with --title (the whole game,
// ended by the first present of the title) or --bare (a window, cleared and presented once),
// and the parent times it from fork to exit. The sound path runs on SDL's dummy driver unless
// one is chosen, so the sounds are decoded as on a machine with a sound card.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>

#include "bench/floor.h"
#include "campaign/campaign.h"
#include "platform/internal.h"
#include "platform/platform.h"

// The game's FlipScreen reaches this through the linker's --wrap: the title's first frame is
// presented, and the process ends there.
extern "C" void __wrap__Z10FlipScreenv() {
    kvp::PresentToWindow();
    std::_Exit(0);
}

namespace {

std::string GameDir() {
    const char* env = std::getenv("KV_GAME_DIR");
    return env ? env : KV_GAME_DIR;
}

int RunTitleChild() {
    if (chdir(GameDir().c_str()) != 0) return 3;
    RunGame();
    return 4;  // the title never presented
}

int RunBareChild() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 3;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640,
                                          480, SDL_WINDOW_SHOWN);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface) return 4;
    SDL_FillRect(surface, nullptr, 0);
    SDL_UpdateWindowSurface(window);
    std::_Exit(0);
}

struct Start {
    double wallMs = 0;
    double cpuMs = 0;
    bool ok = false;
};

/// Runs this program again with `mode` and times it from fork to exit.
Start TimeChild(const char* mode) {
    Start start;
    const auto begin = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            dup2(quiet, 1);
            dup2(quiet, 2);
        }
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        execl("/proc/self/exe", "bench_startup", mode, static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid < 0) return start;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return start;
    start.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    start.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                  (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    start.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return start;
}

/// A bare window and the title, one after the other in each iteration so that both see the
/// same machine; the time is the title's, the counters give both and their ratio.
void BM_TitleAgainstBareWindow(benchmark::State& state) {
    double bareWall = 0, bareCpu = 0, titleCpu = 0, ratio = 0;
    for (auto _ : state) {
        const Start bare = TimeChild("--bare");
        const Start title = TimeChild("--title");
        if (!bare.ok || !title.ok) {
            state.SkipWithError(!bare.ok ? "no display (run under xvfb-run)"
                                         : "the title did not show (build the game first)");
            return;
        }
        state.SetIterationTime(title.wallMs / 1e3);
        bareWall += bare.wallMs;
        bareCpu += bare.cpuMs;
        titleCpu += title.cpuMs;
        ratio += title.wallMs / bare.wallMs;
    }
    const double n = double(state.iterations());
    state.counters["bare_ms"] = bareWall / n;
    state.counters["bare_cpu_ms"] = bareCpu / n;
    state.counters["title_cpu_ms"] = titleCpu / n;
    state.counters["title_per_bare"] = ratio / n;
}
BENCHMARK(BM_TitleAgainstBareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

/// One present of the window's pixels: little of the game's CPU, as the X server does the
/// copy, so its wall time (the Time column) is shown beside its CPU.
void BM_Present(benchmark::State& state) {
    if (InitPlatform() != 0) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    for (auto _ : state) kvp::PresentToWindow();
}
BENCHMARK(BM_Present)->Unit(benchmark::kMicrosecond);

KV_BENCHMARK_FLOOR();

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--title") == 0) return RunTitleChild();
    if (argc == 2 && std::strcmp(argv[1], "--bare") == 0) return RunBareChild();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
