#include "tools/output.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace kvassets {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Opaque pixels that happen to equal the key would vanish in the game: nudge them.
Rgb NotKey(Rgb c) {
    if (c.r == kKey.r && c.g == kKey.g && c.b == kKey.b) c.b = static_cast<uint8_t>(kKey.b + 1);
    return c;
}

Surface Rgb24(const Image& img, bool keyForClear) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, img.w(), img.h(), 24, SDL_PIXELFORMAT_RGB24));
    if (!s) throw std::runtime_error(SDL_GetError());
    for (int y = 0; y < img.h(); ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        for (int x = 0; x < img.w(); ++x) {
            Rgb c = img.At(x, y);
            c = (c.a == 0 && keyForClear) ? kKey : NotKey(c);
            row[3 * x] = c.r;
            row[3 * x + 1] = c.g;
            row[3 * x + 2] = c.b;
        }
    }
    return s;
}

}  // namespace

std::filesystem::path Output::Prepare(const std::string& path) {
    // Written out without "..": the library's create_directories can read past an empty list
    // (and crash or fail with a wild error) when another thread makes a folder a ".." path
    // climbs through while it walks it, as the pieces' threads do with the root.
    std::filesystem::path full = (root_ / path).lexically_normal();
    // A file beside a relative root may now lie in the working folder, with no folder named.
    if (full.has_parent_path()) std::filesystem::create_directories(full.parent_path());
    return full;
}

void Output::Bmp(const std::string& path, const Image& img) {
    Surface s = Rgb24(img, true);
    // SDL writes 24-bit BMPs from BGR order; convert so the file holds the colours we mean.
    Surface bgr(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_BGR24, 0));
    if (!bgr || SDL_SaveBMP(bgr.get(), Prepare(path).c_str()) != 0)
        throw std::runtime_error(path + ": " + SDL_GetError());
    shown_.push_back({path, img});
}

void Output::Png(const std::string& path, const Image& img) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, img.w(), img.h(), 32, SDL_PIXELFORMAT_RGBA32));
    if (!s) throw std::runtime_error(SDL_GetError());
    for (int y = 0; y < img.h(); ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        for (int x = 0; x < img.w(); ++x) {
            Rgb c = img.At(x, y);
            if (c.a == 0) c = kClear;
            row[4 * x] = c.r;
            row[4 * x + 1] = c.g;
            row[4 * x + 2] = c.b;
            row[4 * x + 3] = c.a;
        }
    }
    if (IMG_SavePNG(s.get(), Prepare(path).c_str()) != 0)
        throw std::runtime_error(path + ": " + IMG_GetError());
    shown_.push_back({path, img});
}

void Output::Jpg(const std::string& path, const Image& img) {
    std::filesystem::path full = Prepare(path);
    Image work = img;
    // The game draws backgrounds with the colour key on; a decoded pixel that lands exactly on
    // the key would show as a hole, so such pixels are moved and the picture encoded again.
    for (int attempt = 0; attempt < 8; ++attempt) {
        Surface s = Rgb24(work, false);
        if (IMG_SaveJPG(s.get(), full.c_str(), 92) != 0)
            throw std::runtime_error(path + ": " + IMG_GetError());
        Surface back(IMG_Load(full.c_str()));
        if (!back) throw std::runtime_error(path + ": " + IMG_GetError());
        Surface rgb(SDL_ConvertSurfaceFormat(back.get(), SDL_PIXELFORMAT_RGB24, 0));
        bool clean = true;
        for (int y = 0; y < rgb->h; ++y) {
            auto* row = static_cast<uint8_t*>(rgb->pixels) + static_cast<size_t>(y) * rgb->pitch;
            for (int x = 0; x < rgb->w; ++x)
                if (row[3 * x] == kKey.r && row[3 * x + 1] == kKey.g && row[3 * x + 2] == kKey.b) {
                    clean = false;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx)
                            if (work.In(x + dx, y + dy)) {
                                Rgb& c = work.Ref(x + dx, y + dy);
                                c = Scale(c, 0.96);
                            }
                }
        }
        if (clean) {
            shown_.push_back({path, img});
            return;
        }
    }
    throw std::runtime_error(path + ": cannot keep the key colour out");
}

void Output::Bytes(const std::string& path, const std::vector<uint8_t>& data) {
    std::ofstream f(Prepare(path), std::ios::binary);
    f.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    if (!f) throw std::runtime_error(path + ": write failed");
}

Image MakeContactSheet(const std::vector<Output::Shown>& pictures) {
    // Pictures side by side in rows of at most 1300 pixels; small ones drawn three times bigger.
    const int kWidth = 1300, kGap = 8;
    struct Place {
        const Image* img;
        int scale, x, y;
    };
    std::vector<Place> places;
    int x = kGap, y = kGap, rowH = 0;
    for (const auto& p : pictures) {
        int scale = std::max(1, std::min(3, 200 / std::max(p.img.w(), p.img.h())));
        if (p.img.w() >= 320) scale = 1;
        int w = p.img.w() * scale, h = p.img.h() * scale;
        if (x + w > kWidth && x > kGap) {
            x = kGap;
            y += rowH + kGap;
            rowH = 0;
        }
        places.push_back({&p.img, scale, x, y});
        x += w + kGap;
        rowH = std::max(rowH, h);
    }
    Image sheet(kWidth, y + rowH + kGap, Hex(0x303438));
    for (const auto& pl : places) {
        sheet.Rect(pl.x, pl.y, pl.x + pl.img->w() * pl.scale - 1,
                   pl.y + pl.img->h() * pl.scale - 1, kKey);
        sheet.BlitScaled(*pl.img, pl.x, pl.y, pl.scale);
    }
    return sheet;
}

}  // namespace kvassets
