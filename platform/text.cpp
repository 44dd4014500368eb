// Text: faces found through fontconfig, strings rasterised by SDL_ttf into cached coverage masks
// and drawn by our rasterizer in any colour. Strings arrive as Shift-JIS.
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/internal.h"
#include "platform/platform.h"

namespace kvp {
namespace {

// Faces the game names that this machine knows by another name.
struct FaceAlias {
    const char* name;
    const char* family;
};
// ResolveFace swaps a face name found here for its family before asking fontconfig; the match is
// exact byte equality on the UTF-8 name.
const FaceAlias kFaceAliases[] = {
    {"HGS行書体", "KouzanBrushFontGyousyo"},
};
// The default font's face, and the face CreateFontToHandle uses when it is given no face.
const char* const kDefaultFace = "IPAGothic";

// OpenFont asks for a bold face when the thickness is kBoldThickness or more, so 7 gives a regular
// face and 9 a bold one.
const int kNormalThickness = 6;
const int kBoldThickness = 8;

// ResolveFace's result, cached per face and boldness. synthBold is set when bold was asked for but
// the matched file is lighter than demibold, so that SDL_ttf's bold style is applied instead.
struct FaceFile {
    std::string path;  // empty: no usable face on this machine
    int index = 0;
    bool synthBold = false;
};

// One entry per handle from CreateFontToHandle. Its ttf pointer is shared through gOpenFonts,
// which alone closes it.
struct Font {
    std::string face;  // UTF-8
    int size = 16;
    int thickness = kNormalThickness;
    TTF_Font* ttf = nullptr;  // null: the face is missing and texts are not drawn
};

// One coverage byte per pixel, row by row, width times height; a width of 0 means there is nothing
// to blit.
struct Rendered {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
};

bool gTextReady = false;
std::vector<Font> gFonts;
Font gDefaultFont{kDefaultFace, 16, kNormalThickness, nullptr};
// The default-font setters only set this flag; DefaultTtf reopens the font at the next draw or
// measurement.
bool gDefaultDirty = true;

// Failures (an empty path) are cached as well, so a missing face is looked up once per face and
// boldness until EndText.
std::map<std::pair<std::string, bool>, FaceFile> gFaceCache;
// Handles with the same file, index, size and synthetic bold share one TTF_Font. A null from a
// failed open is stored too, so it is not retried until EndText.
std::map<std::tuple<std::string, int, int, bool>, TTF_Font*> gOpenFonts;

// A frame draws the same strings again and again; each is rasterised once.
std::unordered_map<std::string, Rendered> gRenderCache;
// When the cache holds this many strings it is emptied whole before the next insert, which also
// invalidates every pointer Render returned earlier.
const std::size_t kRenderCacheLimit = 4096;
// Counts every rasterisation, including those repeated after the cache was emptied.
int gRasterised = 0;

// A font with no charset counts as lacking them; both fixed code points must be present.
bool HasJapanese(FcPattern* font) {
    FcCharSet* chars = nullptr;
    return FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) == FcResultMatch && chars &&
           FcCharSetHasChar(chars, 0x3042) && FcCharSetHasChar(chars, 0x6F22);
}

// Every family name the match lists is compared, ignoring case, because fontconfig returns its
// best substitute rather than failing when the family is absent.
bool FamilyIs(FcPattern* font, const std::string& family) {
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &value) == FcResultMatch; i++)
        if (FcStrCmpIgnoreCase(value, reinterpret_cast<const FcChar8*>(family.c_str())) == 0) return true;
    return false;
}

// An empty path when the match names no file. The index stays 0 and the weight regular when the
// match gives none, so a regular file chosen for a bold request gets synthetic bold.
FaceFile FromMatch(FcPattern* font, bool bold) {
    FaceFile file;
    FcChar8* path = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &path) != FcResultMatch) return file;
    file.path = reinterpret_cast<const char*>(path);
    FcPatternGetInteger(font, FC_INDEX, 0, &file.index);
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
    file.synthBold = bold && weight < FC_WEIGHT_DEMIBOLD;
    return file;
}

// Takes ownership of pattern and destroys it; the caller destroys the returned font, which may be
// null.
FcPattern* Match(FcPattern* pattern) {
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* font = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    return font;
}

// Tries the named family with Japanese coverage, then any face for the language, then any face at
// all. The result is cached even when all three fail.
FaceFile ResolveFace(const std::string& face, bool bold) {
    const auto key = std::make_pair(face, bold);
    if (auto it = gFaceCache.find(key); it != gFaceCache.end()) return it->second;
    std::string family = face;
    for (const FaceAlias& alias : kFaceAliases)
        if (face == alias.name) family = alias.family;
    const int weight = bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;

    FaceFile file;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, weight);
    if (FcPattern* font = Match(pattern)) {
        if (FamilyIs(font, family) && HasJapanese(font)) file = FromMatch(font, bold);
        FcPatternDestroy(font);
    }
    if (file.path.empty()) {
        // Any face that can write the game's texts beats none.
        pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
        FcPatternAddInteger(pattern, FC_WEIGHT, weight);
        if (FcPattern* font = Match(pattern)) {
            if (HasJapanese(font)) file = FromMatch(font, bold);
            FcPatternDestroy(font);
        }
    }
    if (file.path.empty()) {
        // No face here writes Japanese: whatever face there is still shows the Latin labels and
        // the menus, and the start-up report says what to install.
        pattern = FcPatternCreate();
        FcPatternAddInteger(pattern, FC_WEIGHT, weight);
        std::string fallback;
        if (FcPattern* font = Match(pattern)) {
            file = FromMatch(font, bold);
            FcChar8* name = nullptr;
            if (!file.path.empty() && FcPatternGetString(font, FC_FAMILY, 0, &name) == FcResultMatch)
                fallback = reinterpret_cast<const char*>(name);
            FcPatternDestroy(font);
        }
        // Reported once per uncached face and boldness, with the fallback family's name, or an
        // empty name when nothing matched at all.
        NoteNoJapaneseFace(fallback);
    }
    gFaceCache[key] = file;
    return file;
}

// Leaves ttf null when text is not started, when the size is 0 or less, or when no face resolves.
// StartText reopens every handle later.
void OpenFont(Font& font) {
    font.ttf = nullptr;
    if (!gTextReady || font.size <= 0) return;
    const bool bold = font.thickness >= kBoldThickness;
    const FaceFile file = ResolveFace(font.face, bold);
    if (file.path.empty()) return;
    const auto key = std::make_tuple(file.path, file.index, font.size, file.synthBold);
    if (auto it = gOpenFonts.find(key); it != gOpenFonts.end()) {
        font.ttf = it->second;
        return;
    }
    TTF_Font* ttf = TTF_OpenFontIndex(file.path.c_str(), font.size, file.index);
    // The style is set on the shared font. synthBold is part of the key, so a font made bold this
    // way is never handed out as the regular one.
    if (ttf && file.synthBold) TTF_SetFontStyle(ttf, TTF_STYLE_BOLD);
    gOpenFonts[key] = ttf;
    font.ttf = ttf;
}

TTF_Font* DefaultTtf() {
    if (gDefaultDirty) {
        OpenFont(gDefaultFont);
        gDefaultDirty = false;
    }
    return gDefaultFont.ttf;
}

// A handle out of range gives null, so its text is not drawn and measures 0 wide.
TTF_Font* FontTtf(int handle) {
    if (handle < 0 || handle >= int(gFonts.size())) return nullptr;
    return gFonts[std::size_t(handle)].ttf;
}

// The key is the TTF_Font pointer's bytes followed by the Shift-JIS bytes, so one string in two
// fonts is cached twice. A null font or an empty string returns a shared empty result without
// counting a rasterisation.
const Rendered* Render(TTF_Font* ttf, std::string_view sjis) {
    static const Rendered kEmpty;
    if (!ttf || sjis.empty()) return &kEmpty;
    std::string key(reinterpret_cast<const char*>(&ttf), sizeof ttf);
    key.append(sjis);
    if (auto it = gRenderCache.find(key); it != gRenderCache.end()) return &it->second;
    if (gRenderCache.size() >= kRenderCacheLimit) gRenderCache.clear();

    gRasterised++;
    Rendered out;
    const std::string utf8 = SjisToUtf8(sjis);
    // Rendered in white and only the alpha kept, so the colour is applied at the blit. When
    // rendering fails, the empty result is still cached and is not retried.
    if (SDL_Surface* surface = TTF_RenderUTF8_Blended(ttf, utf8.c_str(), SDL_Color{255, 255, 255, 255})) {
        if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0)) {
            out.width = argb->w;
            out.height = argb->h;
            out.coverage.resize(std::size_t(argb->w) * std::size_t(argb->h));
            SDL_LockSurface(argb);
            // Rows are read through the pitch, because a surface row may be longer than its width
            // in pixels.
            for (int y = 0; y < argb->h; y++) {
                const auto* row =
                    reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                           std::size_t(y) * std::size_t(argb->pitch));
                for (int x = 0; x < argb->w; x++)
                    out.coverage[std::size_t(y) * std::size_t(argb->w) + std::size_t(x)] =
                        std::uint8_t(row[x] >> 24);
            }
            SDL_UnlockSurface(argb);
            SDL_FreeSurface(argb);
        }
        SDL_FreeSurface(surface);
    }
    return &gRenderCache.emplace(std::move(key), std::move(out)).first->second;
}

// Every call is recorded with the measured size, even one that draws nothing. The UTF-8 copy is
// made only in test mode.
void Draw(int x, int y, std::string_view sjis, int color, TTF_Font* ttf, int handle) {
    const Rendered* text = Render(ttf, sjis);
    auto rec = NewRecord(testmode::DrawRecord::TEXT);
    rec.x = x, rec.y = y, rec.color = color, rec.handle = handle;
    rec.width = text->width, rec.height = text->height;
    if (InTestMode()) rec.text = SjisToUtf8(sjis);
    Record(std::move(rec));
    if (text->width > 0) BlitCoverage(text->coverage.data(), text->width, text->height, x, y, color);
}

// Formats into 256 bytes on a copy of args, because a va_list is consumed by use. For longer
// output, e.g. n = 300, a 301-byte buffer is filled from the original args and then cut to 300. A
// negative result gives an empty string.
std::string Format(const char* format, va_list args) {
    if (!format) return {};
    va_list copy;
    va_copy(copy, args);
    char small[256];
    const int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0) return {};
    if (std::size_t(n) < sizeof small) return std::string(small, std::size_t(n));
    std::string out(std::size_t(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), format, args);
    out.resize(std::size_t(n));
    return out;
}

// The length caps the bytes taken, and a NUL ends it sooner: "abc" with length 10 gives 3 bytes.
std::string_view Prefix(const char* text, int length) {
    if (!text || length <= 0) return {};
    return std::string_view(text, strnlen(text, std::size_t(length)));
}

}  // namespace

// Does nothing while text is ready. Fontconfig is initialised once per process. Fonts created
// before this call were left without a ttf and are opened here.
void StartText() {
    if (gTextReady) return;
    gTextReady = TTF_WasInit() || TTF_Init() == 0;
    static const bool fontconfigReady = [] {
        const bool ready = FcInit();
        // Fontconfig keeps its configuration until told otherwise; release it with the process.
        if (ready) std::atexit(FcFini);
        return ready;
    }();
    (void)fontconfigReady;
    gDefaultDirty = true;
    for (Font& font : gFonts) OpenFont(font);
}

// The render cache is cleared before the fonts close, because its keys hold font addresses a later
// font may reuse. Fonts are closed once each through gOpenFonts, since gFonts entries share those
// pointers. Clearing gFonts makes every handle stale.
void EndText() {
    NoteLoadedForgotten();
    gRenderCache.clear();
    gFaceCache.clear();
    for (auto& entry : gOpenFonts)
        if (entry.second) TTF_CloseFont(entry.second);
    gOpenFonts.clear();
    gFonts.clear();
    gDefaultFont.ttf = nullptr;
    gDefaultDirty = true;
    if (gTextReady) TTF_Quit();
    gTextReady = false;
}

void DefaultFontSettings(int* size, int* thickness) {
    *size = gDefaultFont.size;
    *thickness = gDefaultFont.thickness;
}

int TextsRasterised() { return gRasterised; }

void ForgetRasterisedTexts() { gRenderCache.clear(); }

// Keeps the default face and marks the font for reopening.
void ResetTextDefaults() {
    gDefaultFont.size = 16;
    gDefaultFont.thickness = kNormalThickness;
    gDefaultDirty = true;
}

}  // namespace kvp

using namespace kvp;

// Handles are indices in creation order and stay valid until EndText. The face is converted from
// Shift-JIS, and a size of 0 or less gives a handle that draws nothing.
int CreateFontToHandle(const char* face, int size, int thickness) {
    Font font;
    font.face = face ? SjisToUtf8(face) : kDefaultFace;
    font.size = size;
    font.thickness = thickness;
    OpenFont(font);
    gFonts.push_back(font);
    return int(gFonts.size()) - 1;
}

void SetDefaultFontSize(int size) {
    gDefaultFont.size = size;
    gDefaultDirty = true;
}

void SetDefaultFontThickness(int thickness) {
    gDefaultFont.thickness = thickness;
    gDefaultDirty = true;
}

void DrawText(int x, int y, const char* text, int color) {
    Draw(x, y, text ? text : "", color, DefaultTtf(), -1);
}

// The last two arguments are ignored.
void DrawTextWithFont(int x, int y, const char* text, int color, int font, int, int) {
    Draw(x, y, text ? text : "", color, FontTtf(font), font);
}

void DrawFormattedText(int x, int y, int color, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = Format(format, args);
    va_end(args);
    Draw(x, y, text, color, DefaultTtf(), -1);
}

void DrawFormattedTextWithFont(int x, int y, int color, int font, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = Format(format, args);
    va_end(args);
    Draw(x, y, text, color, FontTtf(font), font);
}

// Measures by rasterising, so measuring fills the cache for a later draw of the same prefix. The
// third argument is ignored, and the result is 0 when there is no default font.
int GetTextWidth(const char* text, int length, int) {
    return Render(DefaultTtf(), Prefix(text, length))->width;
}

int GetTextWidthWithFont(const char* text, int length, int font) {
    return Render(FontTtf(font), Prefix(text, length))->width;
}
