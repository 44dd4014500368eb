// Checks the File/ tree the asset tool writes into the playable folder.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <iconv.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/kvtest.h"
#include "tools/output.h"

namespace fs = std::filesystem;

namespace {

fs::path GameFiles() {
    const std::string dir = kvtest::GameDir();
    return fs::path(dir.empty() ? "build/game" : dir) / "File";
}

std::string Read(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Loads any of our pictures as 8-bit RGBA in memory order.
Surface Load(const fs::path& p) {
    Surface raw(IMG_Load(p.c_str()));
    if (!raw) return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

struct Px {
    int r, g, b, a;
    bool IsKey() const { return r == 190 && g == 179 && b == 145; }
};

Px At(SDL_Surface* s, int x, int y) {
    auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + 4 * x;
    return {p[0], p[1], p[2], p[3]};
}

struct Picture {
    std::string path;
    int w, h;
    int cellW = 0, cellH = 0;   // grid sheets: every cell must hold a figure on the key colour
};

std::vector<Picture> Pictures() {
    std::vector<Picture> v = {
        {"system/suu.bmp", 30, 5, 3, 5},       {"system/emo.bmp", 70, 36, 14, 18},
        {"system/item.bmp", 120, 72, 24, 24},  {"unit/fire.bmp", 64, 11, 16, 11},
        {"system/narabi.bmp", 54, 48, 18, 24}, {"system/sys.bmp", 308, 18},
        {"system/map.bmp", 640, 480},          {"system/huki.png", 16, 24},
        {"unit/ana.png", 20, 8},               {"unit/iwa.png", 40, 36},
        {"unit/saku.png", 20, 24},
    };
    for (int n = 1; n <= 4; ++n) v.push_back({"system/bamen" + std::to_string(n) + ".bmp", 200, 160});
    for (int n = 0; n <= 10; ++n) v.push_back({"system/back_" + std::to_string(n) + ".jpg", 640, 480});
    for (int kind = 0; kind < 28; ++kind)
        for (char sheet : {'a', 'b', 's'}) {
            char name[32];
            std::snprintf(name, sizeof name, "unit/%02d%c.bmp", kind, sheet);
            int cw = kind == 4 ? 32 : 16, ch = kind == 4 ? (sheet == 'a' ? 72 : 56) : 16;
            v.push_back({name, 3 * cw, 4 * ch, cw, ch});
        }
    return v;
}

TEST(AssetFiles, EveryPictureHasItsSizeAndEveryCellAFigureOnTheKey) {
    for (const Picture& pic : Pictures()) {
        SCOPED_TRACE(pic.path);
        Surface s = Load(GameFiles() / pic.path);
        ASSERT_TRUE(s) << IMG_GetError();
        EXPECT_EQ(s->w, pic.w);
        EXPECT_EQ(s->h, pic.h);
        if (!pic.cellW || s->w != pic.w || s->h != pic.h) continue;
        for (int cy = 0; cy < pic.h; cy += pic.cellH)
            for (int cx = 0; cx < pic.w; cx += pic.cellW) {
                int key = 0, ink = 0;
                for (int y = cy; y < cy + pic.cellH; ++y)
                    for (int x = cx; x < cx + pic.cellW; ++x) (At(s.get(), x, y).IsKey() ? key : ink)++;
                EXPECT_GT(ink, 0) << "empty cell at " << cx << "," << cy;
                EXPECT_GT(key, 0) << "cell without key background at " << cx << "," << cy;
                if (pic.path.rfind("unit/", 0) != 0) continue;
                // Figures stand free in their cells: the corners are background.
                for (int dx : {0, pic.cellW - 1})
                    for (int dy : {0, pic.cellH - 1}) {
                        EXPECT_TRUE(At(s.get(), cx + dx, cy + dy).IsKey()) << "corner of " << cx << "," << cy;
                    }
            }
    }
}

// A figure shows its side at a glance, also on the map's small scale: a good part of every cell
// is plainly the side's colour, blue for the player's sheet and red for the enemy's.
TEST(AssetFiles, EveryUnitCellWearsItsSidesColour) {
    auto plainly = [](const Px& p, char sheet) {
        return sheet == 'a' ? p.b - std::max(p.r, p.g) >= 60 : p.r - std::max(p.g, p.b) >= 60;
    };
    for (int kind = 0; kind < 28; ++kind)
        for (char sheet : {'a', 'b'}) {
            char name[32];
            std::snprintf(name, sizeof name, "unit/%02d%c.bmp", kind, sheet);
            SCOPED_TRACE(name);
            Surface s = Load(GameFiles() / name);
            ASSERT_TRUE(s);
            int cw = s->w / 3, ch = s->h / 4;
            for (int cy = 0; cy < s->h; cy += ch)
                for (int cx = 0; cx < s->w; cx += cw) {
                    int figure = 0, team = 0;
                    for (int y = cy; y < cy + ch; ++y)
                        for (int x = cx; x < cx + cw; ++x) {
                            Px p = At(s.get(), x, y);
                            if (p.IsKey()) continue;
                            figure++;
                            team += plainly(p, sheet);
                        }
                    EXPECT_GE(team * 100, figure * 15)
                        << "cell " << cx / cw << "," << cy / ch << ": " << team << " of " << figure;
                }
        }
}

TEST(AssetFiles, OpaquePicturesNeverShowTheKeyColour) {
    // The game draws even the map and the battlefields with the colour key on.
    std::vector<std::string> opaque = {"system/map.bmp"};
    for (int n = 0; n <= 10; ++n) opaque.push_back("system/back_" + std::to_string(n) + ".jpg");
    for (const std::string& path : opaque) {
        SCOPED_TRACE(path);
        Surface s = Load(GameFiles() / path);
        ASSERT_TRUE(s);
        int holes = 0;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) holes += At(s.get(), x, y).IsKey();
        EXPECT_EQ(holes, 0);
    }
}

TEST(AssetFiles, BarFrameLeavesTheBarsVisible) {
    // The bars are drawn at x 14..313, y 434..443 under a frame placed at (10, 430).
    Surface s = Load(GameFiles() / "system/sys.bmp");
    ASSERT_TRUE(s);
    for (int y = 4; y < 14; ++y)
        for (int x = 4; x < 304; ++x) ASSERT_TRUE(At(s.get(), x, y).IsKey()) << x << "," << y;
    EXPECT_FALSE(At(s.get(), 0, 0).IsKey());
}

TEST(AssetFiles, SoundsAndMusicArePlayable) {
    static const char* kEffects[] = {"bosu20", "bosu23", "coin06", "coin07", "cursor01", "cursor26",
                                     "eco00", "cursor04", "fire02", "gun16", "hit_p09", "power03",
                                     "power20", "swing41", "pyoro65", "water02", "push48"};
    for (const char* name : kEffects) {
        SCOPED_TRACE(name);
        SDL_AudioSpec format;
        Uint8* buf = nullptr;
        Uint32 len = 0;
        fs::path p = GameFiles() / "sound" / (std::string(name) + ".wav");
        ASSERT_TRUE(SDL_LoadWAV(p.c_str(), &format, &buf, &len)) << SDL_GetError();
        int peak = 0;
        for (Uint32 i = 0; i + 1 < len; i += 2) peak = std::max(peak, std::abs(int(int16_t(buf[i] | buf[i + 1] << 8))));
        SDL_FreeWAV(buf);
        EXPECT_GT(len, 1000u);
        EXPECT_GT(peak, 10000) << "too quiet";
    }
    for (const char* name : {"naisei", "kaisi", "sentou", "syouri", "haiboku"}) {
        SCOPED_TRACE(name);
        std::string mp3 = Read(GameFiles() / "music" / (std::string(name) + ".mp3"));
        ASSERT_GT(mp3.size(), 20000u);
        // Starts on an MPEG-1 Layer III frame header.
        EXPECT_EQ(uint8_t(mp3[0]), 0xFF);
        EXPECT_EQ(uint8_t(mp3[1]) & 0xFE, 0xFA);
    }
}

// Red cells of the kanji boards: the first kanji of each initial sound.
const std::vector<std::vector<int>> kRedCells = {
    {0, 11, 48, 55, 89, 113}, {64, 200}, {17, 98}, {9, 78}, {171, 194}, {85, 158},
    {19, 88, 96, 141}, {14, 19, 32, 39, 46, 119, 170}, {17, 44, 114, 133, 143, 150, 163, 176, 185},
    {3, 34, 48, 93, 98, 122, 137}};

TEST(AssetFiles, DefaultNameSitsBesideFileAsAShortShiftJisName) {
    // "ロア王" in Shift-JIS, read by the name entry with one scan of up to 20 bytes.
    const std::string name = Read(GameFiles().parent_path() / "名前初期.txt");
    EXPECT_EQ(name, "\x83\x8D\x83\x41\x89\xA4\n");
}

TEST(AssetFiles, BoardsAre204DistinctShiftJisCharacters) {
    iconv_t cd = iconv_open("UTF-8", "CP932");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    for (int n = 1; n <= 14; ++n) {
        SCOPED_TRACE(n);
        char name[32];
        std::snprintf(name, sizeof name, "mojiban/moji_%02d.txt", n);
        std::string b = Read(GameFiles() / name);
        ASSERT_EQ(b.size(), 408u);
        std::set<std::string> seen;
        int used = 0;
        for (int c = 0; c < 204; ++c) {
            std::string cell = b.substr(2 * c, 2);
            auto lead = uint8_t(cell[0]), trail = uint8_t(cell[1]);
            EXPECT_TRUE((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) << c;
            EXPECT_TRUE(trail >= 0x40 && trail <= 0xFC && trail != 0x7F) << c;
            char out[8];
            char* in = cell.data();
            char* o = out;
            size_t inLeft = 2, outLeft = sizeof out;
            EXPECT_NE(iconv(cd, &in, &inLeft, &o, &outLeft), size_t(-1)) << "cell " << c;
            if (cell == "\x81\x40") continue;   // unused cells are full-width spaces
            ++used;
            EXPECT_TRUE(seen.insert(cell).second) << "duplicate in cell " << c;
        }
        EXPECT_GT(used, 60);
        if (n < 5) continue;
        for (int c : kRedCells[n - 5]) {
            EXPECT_GE(uint8_t(b[2 * c]), 0x88) << "red cell " << c << " holds no kanji";
        }
    }
    iconv_close(cd);
}

TEST(AssetTool, SameFilesEveryRunAndQuick) {
    fs::path tool = GameFiles().parent_path().parent_path() / "tools" / "kvassets";
    ASSERT_TRUE(fs::exists(tool)) << tool;
    fs::path dir = fs::temp_directory_path() / ("kvassets_test_" + std::to_string(getpid()));
    fs::remove_all(dir);
    auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(std::system((tool.string() + " " + (dir / "one").string()).c_str()), 0);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(std::system((tool.string() + " " + (dir / "two").string()).c_str()), 0);
    // A guard against a maker gone badly slow, not a measure of speed (bench/ times the tool): a
    // loaded machine has taken 15 s over a run that takes under 1 s alone.
    EXPECT_LT(seconds, 60.0);
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(dir / "one")) {
        if (!e.is_regular_file()) continue;
        ++files;
        fs::path rel = fs::relative(e.path(), dir / "one");
        EXPECT_EQ(Read(e.path()), Read(dir / "two" / rel)) << rel;
        // The build installs the same files into the playable folder.
        EXPECT_EQ(Read(e.path()), Read(GameFiles() / rel)) << rel;
    }
    EXPECT_EQ(files, 84 + 26 + 17 + 5 + 14);
    fs::remove_all(dir);
}

// A root given relative to the working folder: the default name lands in that folder itself.
TEST(AssetTool, WritesBelowAndBesideARelativeRoot) {
    const fs::path base = fs::temp_directory_path() / ("kvassets_relative_" + std::to_string(getpid()));
    fs::remove_all(base);
    fs::create_directories(base);
    const fs::path previous = fs::current_path();
    fs::current_path(base);
    std::string failure;
    try {
        kvassets::Output out("File.new");
        out.Bytes("../name.txt", {1});
        out.Bytes("system/x.bin", {2});
        kvassets::Output(".").Bytes("sheet.bin", {3});
    } catch (const std::exception& e) {
        failure = e.what();
    }
    fs::current_path(previous);
    EXPECT_EQ(failure, "");
    EXPECT_EQ(Read(base / "name.txt"), "\x01");
    EXPECT_EQ(Read(base / "File.new" / "system" / "x.bin"), "\x02");
    EXPECT_EQ(Read(base / "sheet.bin"), "\x03");
    fs::remove_all(base);
}

// The tool's threads write into a root none of them has made yet, one of them beside it
// (the default name, "../"), the others below it.
TEST(AssetTool, ThreadsWriteBesideAndBelowAFreshRootAtOnce) {
    fs::path base = fs::temp_directory_path() / ("kvassets_threads_" + std::to_string(getpid()));
    fs::remove_all(base);
    for (int round = 0; round < 1000; ++round) {
        fs::path root = base / std::to_string(round) / "File.new";
        kvassets::Output beside(root), below(root);
        std::string failures[2];
        std::atomic<int> ready{0};
        // The fault lies in a microsecond or two of the folders' making: both start at once,
        // the writer beside the root a little later each round.
        const auto lag = std::chrono::nanoseconds(200 * (round % 25));
        auto write = [&](int i, kvassets::Output& out, const std::string& path,
                         std::chrono::nanoseconds wait) {
            for (++ready; ready < 2;) {
            }
            for (auto until = std::chrono::steady_clock::now() + wait;
                 std::chrono::steady_clock::now() < until;) {
            }
            try {
                out.Bytes(path, {7});
            } catch (const std::exception& e) {
                failures[i] = e.what();
            }
        };
        std::thread first(write, 0, std::ref(beside), "../name.txt", lag);
        std::thread second(write, 1, std::ref(below), "x.bin", std::chrono::nanoseconds(0));
        first.join();
        second.join();
        ASSERT_EQ(failures[0] + failures[1], "") << "round " << round;
        ASSERT_EQ(Read(root.parent_path() / "name.txt"), "\x07");
        ASSERT_EQ(Read(root / "x.bin"), "\x07");
    }
    fs::remove_all(base);
}

}  // namespace
