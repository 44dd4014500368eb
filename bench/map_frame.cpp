// The platform's two budgets: one typical map frame (under 1 ms of CPU) and the start-up load
// of every resource (under 300 ms), beside the memcpy floor. Both run in test mode: same
// drawing and loading code, no window to wait for.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/floor.h"
#include "data/resources.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/testmode.h"
#include "shell/shell.h"

namespace {

namespace fs = std::filesystem;

std::string GameDir() {
    const char* env = std::getenv("KV_GAME_DIR");
    return env ? env : KV_GAME_DIR;
}

bool HasAssets() { return fs::exists(fs::path(GameDir()) / "File" / "system" / "map.bmp"); }

/// Writes a picture of our own for the frame when the built asset tree is missing.
void WritePicture(const std::string& path, int w, int h, bool keyedCorners) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    auto* px = static_cast<unsigned char*>(s->pixels);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            unsigned char* p = px + y * s->pitch + x * 3;
            const bool key = keyedCorners && (x < 3 || x >= w - 3);
            p[0] = key ? 190 : static_cast<unsigned char>(x * 7 + y);
            p[1] = key ? 179 : static_cast<unsigned char>(y * 5);
            p[2] = key ? 145 : static_cast<unsigned char>(x ^ y);
        }
    SDL_SaveBMP(s, path.c_str());
    SDL_FreeSurface(s);
}

struct FrameImages {
    int map = -1;
    int sprites[12] = {};
    int menuFont = -1;
};

FrameImages LoadFrameImages() {
    FrameImages images;
    SetTransparentColor(190, 179, 145);
    if (HasAssets()) {
        const std::string file = GameDir() + "/File/";
        images.map = LoadImageFile((file + "system/map.bmp").c_str());
        LoadImageGrid((file + "unit/05a.bmp").c_str(), 12, 3, 4, 16, 16, images.sprites);
    } else {
        const std::string dir = fs::temp_directory_path().string();
        WritePicture(dir + "/kv_bench_map.bmp", 640, 480, false);
        WritePicture(dir + "/kv_bench_unit.bmp", 48, 64, true);
        images.map = LoadImageFile((dir + "/kv_bench_map.bmp").c_str());
        LoadImageGrid((dir + "/kv_bench_unit.bmp").c_str(), 12, 3, 4, 16, 16, images.sprites);
    }
    images.menuFont = CreateFontToHandle(testmode::ToSjis("HGS行書体").c_str(), 32, 3);
    SetDefaultFontSize(20);
    SetDefaultFontThickness(6);
    return images;
}

// A map frame as the strategic map draws one: the map, 30 territory figures at scale 2, the
// status and territory panels' texts, and translucent panels; then the present. With argument
// 1 everything is drawn dimmed, as a rainy battle draws its field.
void BM_MapFrame(benchmark::State& state) {
    const int brightness = state.range(0) ? 155 : 255;
    testmode::Start();
    testmode::SetFrameHistory(2);
    const FrameImages images = LoadFrameImages();
    const std::string names[4] = {testmode::ToSjis("資金"), testmode::ToSjis("人口"),
                                  testmode::ToSjis("工業力"), testmode::ToSjis("ロア王の国")};
    const std::string month = testmode::ToSjis("%d月前期");
    const int white = MakeColor(255, 255, 255), black = MakeColor(0, 0, 0), blue = MakeColor(0, 0, 255);
    int frame = 0;
    const int kScript = 100000;
    testmode::SetScript(std::vector<testmode::InputFrame>(kScript));
    for (auto _ : state) {
        if (++frame % kScript == 0) testmode::SetScript(std::vector<testmode::InputFrame>(kScript));
        SetDrawBrightness(brightness, brightness, brightness);
        DrawImage(0, 0, images.map, 1);
        for (int i = 0; i < 30; i++)
            DrawImageRotated(40 + (i % 6) * 100, 50 + (i / 6) * 90, 2.0, 0.0,
                             images.sprites[(frame / 15 + i) % 3], 1);
        SetBlendMode(BLEND_ALPHA, 120);
        DrawBox(60, 54, 280, 410, blue, 1);
        DrawBox(180, 330, 460, 460, blue, 1);
        for (int i = 0; i < 8; i++) DrawBox(70, 60 + 40 * i, 270, 90 + 40 * i, blue, 1);
        SetBlendMode(BLEND_OPAQUE, 255);
        for (int i = 0; i < 5; i++) {
            DrawText(481, 11 + 22 * i, names[i % 4].c_str(), black);
            DrawText(480, 10 + 22 * i, names[i % 4].c_str(), white);
        }
        for (int i = 0; i < 5; i++) {
            DrawFormattedTextWithFont(71, 61 + 44 * i, black, images.menuFont, "%d", 1000000 + i);
            DrawFormattedTextWithFont(70, 60 + 44 * i, white, images.menuFont, month.c_str(), 1 + i);
        }
        FlipScreen();
        benchmark::DoNotOptimize(testmode::Pixels()[1000]);
    }
}
BENCHMARK(BM_MapFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Start-up steps 3 to 10 from scratch: with argument 0 what is done before the title (pictures
// and sounds the title does not show wait), with 1 everything decoded, the wait included.
void BM_StartUpLoad(benchmark::State& state) {
    if (!HasAssets()) {
        state.SkipWithError("no built File/ tree (build the game first)");
        return;
    }
    testmode::Start();
    const std::string previous = fs::current_path().string();
    fs::current_path(GameDir());
    for (auto _ : state) {
        state.PauseTiming();
        testmode::ForgetLoaded();
        state.ResumeTiming();
        LoadGameResources();
        if (state.range(0)) kvp::FinishDeferredLoads();
        benchmark::DoNotOptimize(gMapImage);
    }
    fs::current_path(previous);
    if (gMapImage < 0) state.SkipWithError("the map did not load");
}
BENCHMARK(BM_StartUpLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

KV_BENCHMARK_FLOOR();

}  // namespace

BENCHMARK_MAIN();
