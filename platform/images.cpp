// Image loading: SDL_image decodes BMP, PNG and JPEG once; the colour key is applied to the
// source pixels at load, and grids are cut into cells of their own.
#include <SDL.h>
#include <SDL_image.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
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

/// A file found on disk, with the colour key in force when it was asked for.
struct Source {
    std::string osPath;
    bool keySet = false;
    std::uint32_t keyRgb = 0;
    long long size = 0;
    long long time = 0;
    DecodeKey Key() const { return {osPath, keySet, keyRgb, size, time}; }
};

/// A picture whose header was read at load and whose pixels are decoded on first use, or
/// earlier while a frame waits for its turn (DecodeOneDeferredImage).
struct Deferred {
    Source source;
    int width = 0;
    int height = 0;
    /// Held open from load, so the pixels decoded are the file's as it was then, even when it
    /// is replaced or removed in between.
    std::shared_ptr<std::FILE> file;
};
std::map<int, Deferred> gDeferred;

bool FindSource(const char* path, Source* source) {
    if (!path) return false;
    source->osPath = SjisToUtf8(path);
    struct stat info {};
    if (stat(source->osPath.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        NoteLoadProblem(source->osPath, LoadProblem::MISSING);
        return false;
    }
    source->keySet = gKey.set;
    source->keyRgb = gKey.rgb;
    source->size = (long long)info.st_size;
    source->time = (long long)info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec;
    return true;
}

/// The picture of a file, from `file` when it is given (held open since load), else by path.
std::shared_ptr<const Image> Decode(const Source& source, std::FILE* file = nullptr) {
    const DecodeKey key = source.Key();
    if (auto it = gDecoded.find(key); it != gDecoded.end()) return it->second;

    SDL_Surface* loaded = nullptr;
    if (!file) {
        loaded = IMG_Load(source.osPath.c_str());
    } else if (std::fseek(file, 0, SEEK_SET) == 0) {
        if (SDL_RWops* from = SDL_RWFromFP(file, SDL_FALSE)) loaded = IMG_Load_RW(from, 1);
    }
    // Three-byte pixels (BMP, JPEG) and our own layout are read as they are; anything else is
    // converted by SDL first. Either way each pixel becomes the same 0xAARRGGBB.
    const std::uint32_t format = loaded ? loaded->format->format : 0;
    const bool asLoaded = format == SDL_PIXELFORMAT_RGB24 || format == SDL_PIXELFORMAT_BGR24 ||
                          format == SDL_PIXELFORMAT_ARGB8888;
    SDL_Surface* argb = loaded;
    if (loaded && !asLoaded) {
        argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
    }
    if (!argb) {
        NoteLoadProblem(source.osPath, LoadProblem::UNDECODABLE);
        return nullptr;
    }
    const std::uint32_t layout = asLoaded ? format : std::uint32_t(SDL_PIXELFORMAT_ARGB8888);

    auto image = std::make_shared<Image>();
    image->width = argb->w;
    image->height = argb->h;
    const std::size_t count = std::size_t(argb->w) * std::size_t(argb->h);
    image->rgb.resize(count);
    std::vector<std::uint8_t> alpha;  // made at the first pixel that is not opaque
    bool anyClear = false;
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; y++) {
        const auto* row = static_cast<const std::uint8_t*>(argb->pixels) + std::size_t(y) * std::size_t(argb->pitch);
        for (int x = 0; x < argb->w; x++) {
            const std::uint8_t* at = row + 3 * x;
            std::uint32_t p;
            if (layout == SDL_PIXELFORMAT_RGB24)
                p = 0xFF000000u | std::uint32_t(at[0]) << 16 | std::uint32_t(at[1]) << 8 | at[2];
            else if (layout == SDL_PIXELFORMAT_BGR24)
                p = 0xFF000000u | std::uint32_t(at[2]) << 16 | std::uint32_t(at[1]) << 8 | at[0];
            else
                std::memcpy(&p, row + 4 * x, 4);
            const std::size_t i = std::size_t(y) * std::size_t(argb->w) + std::size_t(x);
            image->rgb[i] = p & 0xFFFFFFu;
            std::uint8_t a = std::uint8_t(p >> 24);
            if (source.keySet && (p & 0xFFFFFFu) == source.keyRgb) a = 0;
            if (a != 255 && !anyClear) {
                alpha.assign(count, 255);
                anyClear = true;
            }
            if (anyClear) alpha[i] = a;
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    if (anyClear) image->alpha = std::move(alpha);
    gDecoded[key] = image;
    return image;
}

std::shared_ptr<const Image> Decode(const char* path) {
    Source source;
    return FindSource(path, &source) ? Decode(source) : nullptr;
}

unsigned Big16(const unsigned char* p) { return unsigned(p[0]) << 8 | p[1]; }
unsigned Big32(const unsigned char* p) { return Big16(p) << 16 | Big16(p + 2); }
long Little32(const unsigned char* p) {
    return long(std::int32_t(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                             std::uint32_t(p[3]) << 24));
}

/// Reads the size of a BMP, PNG or JPEG from its header without decoding it. False for any
/// other file, or a header that does not read whole: such a file is decoded at once instead.
bool ReadImageHeader(std::FILE* file, int* width, int* height) {
    static unsigned char head[65536];
    const std::size_t got = std::fread(head, 1, sizeof head, file);
    long w = 0, h = 0;
    if (got >= 26 && head[0] == 'B' && head[1] == 'M') {
        const long info = Little32(head + 14);
        if (info >= 40) {
            w = Little32(head + 18);
            h = std::labs(Little32(head + 22));
        }
    } else if (got >= 24 && !std::memcmp(head, "\x89PNG\r\n\x1a\n", 8) && !std::memcmp(head + 12, "IHDR", 4)) {
        w = long(Big32(head + 16));
        h = long(Big32(head + 20));
    } else if (got >= 4 && head[0] == 0xFF && head[1] == 0xD8) {
        // Markers up to the frame header, which holds the size.
        for (std::size_t at = 2; at + 9 <= got && head[at] == 0xFF;) {
            const unsigned marker = head[at + 1];
            if (marker == 0xFF) {
                at++;
                continue;
            }
            const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                               marker != 0xCC;
            if (frame) {
                h = long(Big16(head + at + 5));
                w = long(Big16(head + at + 7));
                break;
            }
            if (marker == 0xD9 || marker == 0xDA) break;
            at += 2 + Big16(head + at + 2);
        }
    }
    if (w < 1 || h < 1 || w > 16384 || h > 16384) return false;
    *width = int(w);
    *height = int(h);
    return true;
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
    auto deferred = gDeferred.find(handle);
    if (deferred == gDeferred.end()) return gImages[std::size_t(handle)].get();
    const Deferred later = std::move(deferred->second);
    gDeferred.erase(deferred);
    std::shared_ptr<const Image> image = Decode(later.source, later.file.get());
    if (!image) {
        // Its header read but its pixels do not: black of its size covers what the last frame
        // left, as a plain stand-in would, and the player hears why now.
        auto black = std::make_shared<Image>();
        black->width = later.width;
        black->height = later.height;
        black->rgb.assign(std::size_t(later.width) * std::size_t(later.height), 0);
        image = std::move(black);
        ReportLoadProblems();
    }
    gImages[std::size_t(handle)] = std::move(image);
    return gImages[std::size_t(handle)].get();
}

bool DecodeOneDeferredImage() {
    if (gDeferred.empty()) return false;
    FindImage(gDeferred.begin()->first);
    return true;
}

void ResetColorKey() { gKey = ColorKey{}; }

bool ColorKeyInForce(std::uint32_t* rgb) {
    *rgb = gKey.rgb;
    return gKey.set;
}

void ResetImages() {
    NoteLoadedForgotten();
    gImages.clear();
    gDeferred.clear();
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
    Source source;
    if (!FindSource(path, &source)) return -1;
    // Most single pictures are first drawn long after start-up: their pixels wait, so the first
    // frame comes sooner. A picture decoded before, or one whose header does not read, is
    // decoded now.
    if (!gDecoded.count(source.Key())) {
        std::shared_ptr<std::FILE> file(std::fopen(source.osPath.c_str(), "rb"), [](std::FILE* f) {
            if (f) std::fclose(f);
        });
        int width = 0, height = 0;
        if (file && ReadImageHeader(file.get(), &width, &height)) {
            const int handle = AddImage(nullptr);
            gDeferred[handle] = Deferred{std::move(source), width, height, std::move(file)};
            return handle;
        }
    }
    auto image = Decode(source);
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

void PrepareImageDraw(int handle, int scale, int r, int g, int b) {
    if (const Image* image = FindImage(handle)) PrepareCopiesAtBrightness(*image, scale, r, g, b);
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
