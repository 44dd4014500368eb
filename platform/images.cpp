// Image loading: SDL_image decodes BMP, PNG and JPEG once; the colour key is applied to the
// source pixels at load, and grids are cut into cells of their own.
#include <SDL.h>
#include <SDL_image.h>
#include <sys/stat.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/internal.h"
#include "platform/platform.h"

namespace kvp {
namespace {

struct ColorKey {
    bool set = false;
    std::uint32_t rgb = 0;
};
ColorKey gKey;

std::vector<std::shared_ptr<const Image>> gImages;

// A picture is decoded once per process: tests load the resources many times over, the game
// once. The file's size and time are part of the key so a rewritten file is read again.
using DecodeKey = std::tuple<std::string, bool, std::uint32_t, long long, long long>;
std::map<DecodeKey, std::shared_ptr<const Image>> gDecoded;

std::shared_ptr<const Image> Decode(const char* path) {
    if (!path) return nullptr;
    const std::string osPath = SjisToUtf8(path);
    struct stat info {};
    if (stat(osPath.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        NoteLoadProblem(osPath, LoadProblem::MISSING);
        return nullptr;
    }
    const DecodeKey key{osPath, gKey.set, gKey.rgb, (long long)info.st_size,
                        (long long)info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec};
    if (auto it = gDecoded.find(key); it != gDecoded.end()) return it->second;

    SDL_Surface* loaded = IMG_Load(osPath.c_str());
    SDL_Surface* argb = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    if (!argb) {
        NoteLoadProblem(osPath, LoadProblem::UNDECODABLE);
        return nullptr;
    }

    auto image = std::make_shared<Image>();
    image->width = argb->w;
    image->height = argb->h;
    const std::size_t count = std::size_t(argb->w) * std::size_t(argb->h);
    image->rgb.resize(count);
    std::vector<std::uint8_t> alpha(count);
    bool anyClear = false;
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; y++) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(argb->pixels) + std::size_t(y) * std::size_t(argb->pitch));
        for (int x = 0; x < argb->w; x++) {
            const std::uint32_t p = row[x];
            const std::size_t i = std::size_t(y) * std::size_t(argb->w) + std::size_t(x);
            image->rgb[i] = p & 0xFFFFFFu;
            std::uint8_t a = std::uint8_t(p >> 24);
            if (gKey.set && (p & 0xFFFFFFu) == gKey.rgb) a = 0;
            alpha[i] = a;
            anyClear |= a != 255;
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    if (anyClear) image->alpha = std::move(alpha);
    gDecoded[key] = image;
    return image;
}

int AddImage(std::shared_ptr<const Image> image) {
    gImages.push_back(std::move(image));
    return int(gImages.size()) - 1;
}

std::shared_ptr<const Image> Cut(const Image& source, int left, int top, int width, int height) {
    auto cell = std::make_shared<Image>();
    cell->width = width;
    cell->height = height;
    cell->rgb.resize(std::size_t(width) * std::size_t(height));
    bool anyClear = false;
    std::vector<std::uint8_t> alpha(cell->rgb.size(), 255);
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            const std::size_t from = std::size_t(top + y) * std::size_t(source.width) + std::size_t(left + x);
            const std::size_t to = std::size_t(y) * std::size_t(width) + std::size_t(x);
            cell->rgb[to] = source.rgb[from];
            if (!source.alpha.empty()) {
                alpha[to] = source.alpha[from];
                anyClear |= alpha[to] != 255;
            }
        }
    }
    if (anyClear) cell->alpha = std::move(alpha);
    return cell;
}

}  // namespace

const Image* FindImage(int handle) {
    if (handle < 0 || handle >= int(gImages.size())) return nullptr;
    return gImages[std::size_t(handle)].get();
}

void ResetColorKey() { gKey = ColorKey{}; }

bool ColorKeyInForce(std::uint32_t* rgb) {
    *rgb = gKey.rgb;
    return gKey.set;
}

void ResetImages() {
    NoteLoadedForgotten();
    gImages.clear();
    gDecoded.clear();
    gKey = ColorKey{};
}

}  // namespace kvp

using namespace kvp;

void SetTransparentColor(int r, int g, int b) {
    gKey.set = true;
    gKey.rgb = std::uint32_t(MakeColor(r, g, b));
}

int LoadImageFile(const char* path) {
    auto image = Decode(path);
    return image ? AddImage(std::move(image)) : -1;
}

int LoadImageGrid(const char* path, int total, int across, int down, int cellWidth, int cellHeight,
                  int* handles) {
    if (!handles || total < 0) return -1;
    for (int i = 0; i < total; i++) handles[i] = -1;
    auto image = Decode(path);
    if (!image || across <= 0 || down <= 0 || cellWidth <= 0 || cellHeight <= 0) return -1;
    // Every cell must lie inside the picture, or the whole grid fails.
    const int rows = (total + across - 1) / across;
    if ((long long)std::min(total, across) * cellWidth > image->width ||
        (long long)rows * cellHeight > image->height) {
        NoteLoadProblem(SjisToUtf8(path), LoadProblem::TOO_SMALL);
        return -1;
    }
    for (int i = 0; i < total; i++)
        handles[i] =
            AddImage(Cut(*image, (i % across) * cellWidth, (i / across) * cellHeight, cellWidth, cellHeight));
    return 0;
}

int MakeFilledImage(int width, int height, int color) {
    if (width < 1 || height < 1) return -1;
    auto image = std::make_shared<Image>();
    image->width = width;
    image->height = height;
    image->rgb.assign(std::size_t(width) * std::size_t(height), std::uint32_t(color) & 0xFFFFFFu);
    return AddImage(std::move(image));
}

int GetImageSize(int handle, int* width, int* height) {
    const Image* image = FindImage(handle);
    if (!image) return -1;
    if (width) *width = image->width;
    if (height) *height = image->height;
    return 0;
}

void DrawImage(int x, int y, int handle, int transparent) {
    const Image* image = FindImage(handle);
    if (InTestMode()) {
        auto rec = NewRecord(testmode::DrawRecord::IMAGE);
        rec.x = x, rec.y = y, rec.handle = handle, rec.filled = transparent;
        if (image) rec.width = image->width, rec.height = image->height;
        Record(std::move(rec));
    }
    if (image) BlitImage(*image, x, y, transparent != 0);
}

void DrawImageRotated(int x, int y, double scale, double angle, int handle, int transparent, int mirrored) {
    const Image* image = FindImage(handle);
    if (InTestMode()) {
        auto rec = NewRecord(testmode::DrawRecord::IMAGE_ROTATED);
        rec.x = x, rec.y = y, rec.handle = handle, rec.filled = transparent, rec.scale = scale;
        rec.angle = angle, rec.mirrored = mirrored;
        if (image) rec.width = image->width, rec.height = image->height;
        Record(std::move(rec));
    }
    if (image) BlitTransformed(*image, x, y, scale, angle, transparent != 0, mirrored != 0);
}
