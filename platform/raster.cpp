// The software rasterizer: every draw lands in one 640×480 0x00RRGGBB framebuffer, clipped at
// its edges, through the blend mode and brightness in force.
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "platform/internal.h"
#include "platform/platform.h"

namespace kvp {
namespace {

using u32 = std::uint32_t;

const std::size_t kScreenPixels = std::size_t(kScreenWidth) * kScreenHeight;
std::vector<u32> gBack(kScreenPixels, 0);
// A clear is owed until the next draw touches the screen: a battle frame clears and then covers
// every pixel with its opaque field, so the fill is skipped then.
bool gClearOwed = false;
bool gPlainBlits = false;

// ---- What changed -----------------------------------------------------------------------------
// Most frames lay the same whole-screen picture (a battlefield, the map) and draw a little over
// it. The screen is kept as tiles: the picture is put back only on the tiles drawn over since it
// was laid, and a copy to the window takes only the tiles changed since the copy before.
constexpr int kTileWidth = 16, kTileHeight = 8;
constexpr int kTileRows = kScreenHeight / kTileHeight;
static_assert(kScreenWidth % kTileWidth == 0 && kScreenHeight % kTileHeight == 0 &&
              kScreenWidth / kTileWidth <= 64);
constexpr std::uint64_t kEveryTile = (std::uint64_t(1) << (kScreenWidth / kTileWidth)) - 1;
using Tiles = std::array<std::uint64_t, kTileRows>;  // a word per row of tiles, a bit per tile

Tiles gDrawnOver{};  // tiles drawn on since the picture under the frame was laid
Tiles gChanged{};    // tiles changed since the last copy out
const u32* gCopiedTo = nullptr;  // where that copy went

/// The whole-screen picture the framebuffer shows wherever no tile of gDrawnOver is set, as it
/// was laid: where and under which brightness. Serial 0: none.
struct Under {
    std::uint64_t serial = 0;
    long long x = 0, y = 0;
    u32 brightness = 0;
    bool operator==(const Under& o) const {
        return serial == o.serial && x == o.x && y == o.y && brightness == o.brightness;
    }
};
Under gUnder;

// Many tiles a frame draws on come out as they were in the frame before: the bars under a
// battle, a fence, a troop standing still are drawn again just as they were. A frame keeps a
// record of each of its draws, all that the draw's pixels depend on; when it starts from what
// the one before started from, a tile that no draw found in only one of the two frames changes
// comes out as it was, and the copy to the window leaves it out.

/// One draw: its kind and flags, the blend and brightness, what it draws and where, and the
/// tiles it may change (rows and columns, first to last).
struct DrawRecord {
    std::uint64_t words[6];
    std::uint8_t firstRow, lastRow, firstColumn, lastColumn;
};

/// Where and what first: most draws that differ differ there.
inline bool SameDraw(const DrawRecord& a, const DrawRecord& b) {
    return a.words[3] == b.words[3] && a.words[2] == b.words[2] && a.words[0] == b.words[0] &&
           a.words[1] == b.words[1] && a.words[4] == b.words[4] && a.words[5] == b.words[5];
}

/// What a frame's draws start from: black, or the picture under the frame. Unknown frames are
/// never alike, and keep no records.
struct FrameBase {
    enum Kind { kUnknown, kCleared, kUnder } kind = kUnknown;
    Under under;
    bool operator==(const FrameBase& o) const {
        return kind == o.kind && (kind != kUnder || under == o.under);
    }
};

FrameBase gBase, gBaseBefore;  // this frame's, and the last copied one's
std::vector<DrawRecord> gDrawn, gDrawnBefore;
// A frame that draws more than this without starting afresh is taken as unknown.
constexpr std::size_t kMostRecords = 1 << 14;

void StartFrame(FrameBase::Kind kind) {
    gBase.kind = kind;
    gBase.under = gUnder;
    gDrawn.clear();
}

/// One draw under way. Its record joins the frame's with the draw's first touch; a later touch
/// (the next span of a circle) widens the tiles it names.
class Drawing {
  public:
    explicit Drawing(const DrawRecord& record) : record_(record) {}
    void Note(int firstRow, int lastRow, int firstColumn, int lastColumn) {
        if (gBase.kind == FrameBase::kUnknown) return;
        if (at_ >= gDrawn.size()) {
            if (gDrawn.size() == kMostRecords) {
                StartFrame(FrameBase::kUnknown);
                return;
            }
            at_ = gDrawn.size();
            gDrawn.push_back(record_);
            DrawRecord& r = gDrawn.back();
            r.firstRow = std::uint8_t(firstRow), r.lastRow = std::uint8_t(lastRow);
            r.firstColumn = std::uint8_t(firstColumn), r.lastColumn = std::uint8_t(lastColumn);
            return;
        }
        DrawRecord& r = gDrawn[at_];
        r.firstRow = std::min(r.firstRow, std::uint8_t(firstRow));
        r.lastRow = std::max(r.lastRow, std::uint8_t(lastRow));
        r.firstColumn = std::min(r.firstColumn, std::uint8_t(firstColumn));
        r.lastColumn = std::max(r.lastColumn, std::uint8_t(lastColumn));
    }

  private:
    DrawRecord record_;
    std::size_t at_ = ~std::size_t(0);
};

/// Tiles first..last of a row of tiles.
inline std::uint64_t TileColumns(int first, int last) {
    return (~std::uint64_t(0) >> (63 - last)) & (~std::uint64_t(0) << first);
}

u32* Screen();

/// Screen columns [x0, x1) of rows [y0, y1), inside the screen and not empty, are drawn on by
/// `drawing`. A clear still owed is done first, so the draw is recorded in the frame after it.
inline void Touch(int x0, int x1, int y0, int y1, Drawing& drawing) {
    if (gClearOwed) Screen();
    const int first = x0 / kTileWidth, last = (x1 - 1) / kTileWidth;
    const int firstRow = y0 / kTileHeight, lastRow = (y1 - 1) / kTileHeight;
    const std::uint64_t columns = TileColumns(first, last);
    for (int t = firstRow; t <= lastRow; t++) {
        gDrawnOver[std::size_t(t)] |= columns;
        gChanged[std::size_t(t)] |= columns;
    }
    drawing.Note(firstRow, lastRow, first, last);
}

/// Nothing is known of what the framebuffer holds but that it starts a frame of `kind`.
void ForgetTiles(FrameBase::Kind kind) {
    gUnder.serial = 0;
    gChanged.fill(kEveryTile);
    StartFrame(kind);
}

/// The changed tiles that this frame's draws and the last copied frame's leave alike are left
/// out of the copy. The two lists are walked side by side; a draw found in only one of them (a
/// troop that moved, a popup that came or went) makes its tiles changed, both where it is and
/// where it was.
void LeaveOutTilesAlike() {
    Tiles changed{};
    const auto mark = [&](const DrawRecord& r) {
        const std::uint64_t columns = TileColumns(r.firstColumn, r.lastColumn);
        for (int t = r.firstRow; t <= r.lastRow; t++) changed[std::size_t(t)] |= columns;
    };
    const std::vector<DrawRecord>&now = gDrawn, &before = gDrawnBefore;
    std::size_t i = 0, j = 0;
    while (i < now.size() && j < before.size()) {
        if (SameDraw(now[i], before[j])) {
            i++, j++;
        } else if (i + 1 < now.size() && SameDraw(now[i + 1], before[j])) {
            mark(now[i++]);  // a draw that came
        } else if (j + 1 < before.size() && SameDraw(now[i], before[j + 1])) {
            mark(before[j++]);  // one that went
        } else {
            mark(now[i++]);
            mark(before[j++]);
        }
    }
    for (; i < now.size(); i++) mark(now[i]);
    for (; j < before.size(); j++) mark(before[j]);
    for (int t = 0; t < kTileRows; t++) gChanged[std::size_t(t)] &= changed[std::size_t(t)];
}

/// n pixels, a whole number of tiles across, copied. A library copy of so few bytes costs more
/// in its start-up than in its moves, and a frame makes a thousand of them.
inline void CopyTileRow(u32* __restrict dst, const u32* __restrict src, std::size_t n) {
#if defined(__SSE2__)
    for (std::size_t i = 0; i < n; i += 8) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i + 4));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), a);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 4), b);
    }
#else
    std::memcpy(dst, src, n * sizeof(u32));
#endif
}

/// Calls run(row, x0, x1) for each screen row of each run of set tiles: columns [x0, x1).
template <typename Run>
void EachRowOf(const Tiles& tiles, Run&& run) {
    for (int t = 0; t < kTileRows; t++) {
        std::uint64_t m = tiles[std::size_t(t)];
        while (m) {
            const int first = __builtin_ctzll(m);
            const int count = __builtin_ctzll(~(m >> first));  // m has 64 - 40 clear top bits
            m &= ~(((std::uint64_t(1) << count) - 1) << first);
            for (int row = t * kTileHeight, end = row + kTileHeight; row < end; row++)
                run(row, first * kTileWidth, (first + count) * kTileWidth);
        }
    }
}

/// The framebuffer, with any owed clear done.
u32* Screen() {
    if (gClearOwed) {
        std::fill(gBack.begin(), gBack.end(), 0u);
        gClearOwed = false;
        ForgetTiles(FrameBase::kCleared);
    }
    return gBack.data();
}

struct DrawState {
    int mode = BLEND_OPAQUE;
    int value = 255;
    int bright[3] = {255, 255, 255};
    bool fullBright = true;
};
DrawState gState;

u32 BrightnessKey() {
    return u32(gState.bright[0]) << 16 | u32(gState.bright[1]) << 8 | u32(gState.bright[2]);
}

enum DrawKind : std::uint64_t {
    kDrawImage = 1, kDrawTurned, kDrawText, kDrawBox, kDrawLine, kDrawCircle, kDrawPixel
};

/// A draw of `kind` under the blend and brightness in force.
DrawRecord RecordOf(DrawKind kind, std::uint64_t flags, std::uint64_t what, std::uint64_t place,
                    std::uint64_t more = 0, std::uint64_t most = 0) {
    const std::uint64_t state =
        std::uint64_t(gState.mode) | std::uint64_t(gState.value) << 2 | std::uint64_t(BrightnessKey()) << 10;
    return DrawRecord{{kind | flags << 8, state, what, place, more, most}, 0, 0, 0, 0};
}

/// Two coordinates in one word.
std::uint64_t Place(long long x, long long y) {
    return std::uint64_t(std::uint32_t(x)) | std::uint64_t(y) << 32;
}

std::uint64_t Bits(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

/// round(x / 255) on each of the two 16-bit lanes of x (each at most 255 × 255).
inline u32 Div255Lanes(u32 x) {
    x += 0x00800080u;
    return ((x + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

inline int Div255(int x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

/// d·(255−a) + s·a over 255, all three channels.
inline u32 Lerp(u32 d, u32 s, u32 a) {
    const u32 ia = 255 - a;
    const u32 rb = (s & 0xFF00FFu) * a + (d & 0xFF00FFu) * ia;
    const u32 g = ((s >> 8) & 0xFFu) * a + ((d >> 8) & 0xFFu) * ia;
    return Div255Lanes(rb) | (Div255Lanes(g) << 8);
}

inline u32 AddSat(u32 d, u32 s, u32 a) {
    const u32 scaled = Div255Lanes((s & 0xFF00FFu) * a) | (Div255Lanes(((s >> 8) & 0xFFu) * a) << 8);
    u32 r = ((d >> 16) & 0xFF) + ((scaled >> 16) & 0xFF);
    u32 g = ((d >> 8) & 0xFF) + ((scaled >> 8) & 0xFF);
    u32 b = (d & 0xFF) + (scaled & 0xFF);
    r = r > 255 ? 255 : r;
    g = g > 255 ? 255 : g;
    b = b > 255 ? 255 : b;
    return (r << 16) | (g << 8) | b;
}

/// Each channel of c times its brightness over 255.
inline u32 Scale(u32 c, u32 r, u32 g, u32 b) {
    const u32 rb = ((((c >> 16) & 0xFFu) * r) << 16) | ((c & 0xFFu) * b);
    return Div255Lanes(rb) | (u32(Div255(int(((c >> 8) & 0xFFu) * g))) << 8);
}

inline u32 Brighten(u32 c) {
    if (gState.fullBright) return c;
    return Scale(c, u32(gState.bright[0]), u32(gState.bright[1]), u32(gState.bright[2]));
}

/// One source pixel of coverage `a` (0..255) onto d under blend Mode of strength `value`.
template <int Mode>
inline void PutAs(u32& d, u32 s, u32 a, u32 value) {
    if constexpr (Mode == BLEND_OPAQUE) {
        d = a == 255 ? s : Lerp(d, s, a);
    } else {
        const u32 eff = a == 255 ? value : u32(Div255(int(a * value)));
        if (!eff) return;
        d = Mode == BLEND_ALPHA ? Lerp(d, s, eff) : AddSat(d, s, eff);
    }
}

/// The same under the blend in force.
inline void Put(u32& d, u32 s, u32 a) {
    const u32 value = u32(gState.value);
    switch (gState.mode) {
        case BLEND_ALPHA: PutAs<BLEND_ALPHA>(d, s, a, value); break;
        case BLEND_ADD: PutAs<BLEND_ADD>(d, s, a, value); break;
        default: PutAs<BLEND_OPAQUE>(d, s, a, value); break;
    }
}

/// floor(v) when it indexes 0..limit-1, else -1 (also for values no int can hold).
inline int SourceIndex(double v, int limit) {
    if (!(v >= 0.0) || v >= double(limit)) return -1;
    return int(v);
}

/// What a picture's pixels go through: the blend and brightness in force, fixed for one draw so
/// the inner loops carry no choices.
template <int Mode, bool Bright>
struct Pixels {
    u32 value, r, g, b;
    void operator()(u32& d, u32 s, u32 a) const { PutAs<Mode>(d, Bright ? Scale(s, r, g, b) : s, a, value); }
};

/// Calls f with the Pixels that fit the draw state in force.
template <typename F>
void WithPixels(F&& f) {
    const u32 v = u32(gState.value), r = u32(gState.bright[0]), g = u32(gState.bright[1]),
              b = u32(gState.bright[2]);
    const bool bright = !gState.fullBright;
    switch (gState.mode) {
        case BLEND_ALPHA:
            if (v == 0) return;
            return bright ? f(Pixels<BLEND_ALPHA, true>{v, r, g, b})
                          : f(Pixels<BLEND_ALPHA, false>{v, r, g, b});
        case BLEND_ADD:
            if (v == 0) return;
            return bright ? f(Pixels<BLEND_ADD, true>{v, r, g, b}) : f(Pixels<BLEND_ADD, false>{v, r, g, b});
        default:
            return bright ? f(Pixels<BLEND_OPAQUE, true>{v, r, g, b})
                          : f(Pixels<BLEND_OPAQUE, false>{v, r, g, b});
    }
}

// ---- Blend rows ------------------------------------------------------------------------------
// Every row a draw blends goes through one of these families: the plain rows, one pixel at a
// time, which any processor runs, and the wide rows below. Both give the same pixels to the bit.

/// A keyed copy's pixels carry the top bit over the key: all ones there, else zero.
inline u32 KeyMask(u32 s) { return u32(std::int32_t(s) >> 31); }

struct PlainRows {
    /// Colour c blended over n pixels at strength a (1..255), the colour's share worked out once.
    static void AlphaRun(u32* __restrict row, int n, u32 c, u32 a) {
        const u32 ia = 255 - a;
        const u32 rb = (c & 0xFF00FFu) * a, g = ((c >> 8) & 0xFFu) * a;
        for (int i = 0; i < n; i++) {
            const u32 d = row[i];
            row[i] = Div255Lanes(rb + (d & 0xFF00FFu) * ia) | (Div255Lanes(g + ((d >> 8) & 0xFFu) * ia) << 8);
        }
    }

    static void AddRun(u32* __restrict row, int n, u32 c, u32 a) {
        for (int i = 0; i < n; i++) row[i] = AddSat(row[i], c, a);
    }

    /// An opaque keyed row on its screen row and the one below, as a picture at scale 2 shows
    /// each of its rows.
    static void KeyedRowTwice(u32* dst, const u32* __restrict src, int n) {
        KeyedRow<BLEND_OPAQUE>(dst, src, n, 255);
        KeyedRow<BLEND_OPAQUE>(dst + kScreenWidth, src, n, 255);
    }

    /// A keyed copy's row under blend Mode at strength value (1..255): every pixel is worked out
    /// and the key's pixels then take back what was there, so no pixel branches.
    template <int Mode>
    static void KeyedRow(u32* __restrict dst, const u32* __restrict src, int n, u32 value) {
        for (int i = 0; i < n; i++) {
            const u32 key = KeyMask(src[i]);
            const u32 d = dst[i];
            const u32 out = Mode == BLEND_OPAQUE ? src[i] : Mode == BLEND_ALPHA ? Lerp(d, src[i], value)
                                                                                : AddSat(d, src[i], value);
            dst[i] = (out & ~key) | (d & key);
        }
    }

    /// A row of a picture's own colours under Mode, its brightness already in `src`, through its
    /// coverage when it has one.
    template <int Mode>
    static void BlendRow(u32* __restrict dst, const u32* __restrict src, const std::uint8_t* alpha, int n,
                         u32 value) {
        if (!alpha) {
            for (int i = 0; i < n; i++) PutAs<Mode>(dst[i], src[i], 255u, value);
            return;
        }
        for (int i = 0; i < n; i++)
            if (alpha[i]) PutAs<Mode>(dst[i], src[i], alpha[i], value);
    }

    /// One row of a text's coverage in colour c under blend Mode (strength value). Those of no
    /// coverage (or no strength) keep what was there: a coverage of 255 gives exactly c, and the
    /// strength a·value/255 is exactly value there, as the per-pixel rule has it.
    template <int Mode>
    static void CoverageRow(u32* __restrict dst, const std::uint8_t* __restrict cov, int n, u32 c, u32 value) {
        for (int i = 0; i < n; i++) {
            const u32 a = cov[i];
            const u32 eff = Mode == BLEND_OPAQUE ? a : u32(Div255(int(a * value)));
            const u32 d = dst[i];
            const u32 out = Mode == BLEND_ADD ? AddSat(d, c, eff) : Lerp(d, c, eff);
            const u32 keep = 0u - u32(eff == 0);
            dst[i] = (out & ~keep) | (d & keep);
        }
    }
};

#if defined(__x86_64__)
// The wide rows take eight pixels at a time: each channel is widened to 16 bits, where every
// product of two bytes and the rounding t = x + 128, (t + (t >> 8)) >> 8 still fit, so one
// instruction works sixteen channels. Rows under eight pixels go through the plain ones.
#define KV_WIDE_ROWS 1
#define KV_WIDE __attribute__((target("avx2")))
#define KV_WIDE_INLINE __attribute__((target("avx2"), always_inline)) inline

namespace wide {

using V = __m256i;

KV_WIDE_INLINE V Load(const u32* p) { return _mm256_loadu_si256(reinterpret_cast<const V*>(p)); }
KV_WIDE_INLINE void Store(u32* p, V v) { _mm256_storeu_si256(reinterpret_cast<V*>(p), v); }
KV_WIDE_INLINE V Lo(V p) { return _mm256_unpacklo_epi8(p, _mm256_setzero_si256()); }
KV_WIDE_INLINE V Hi(V p) { return _mm256_unpackhi_epi8(p, _mm256_setzero_si256()); }
KV_WIDE_INLINE V Pack(V lo, V hi) { return _mm256_packus_epi16(lo, hi); }
/// Colours leave with their top byte clear, as the plain rows leave them.
KV_WIDE_INLINE V Rgb(V p) { return _mm256_and_si256(p, _mm256_set1_epi32(0x00FFFFFF)); }
KV_WIDE_INLINE V Strength(u32 value) { return _mm256_set1_epi16(short(value)); }

/// round(x / 255) in every 16-bit lane (each at most 255 × 255) from x + 128: the rule's
/// (t + (t >> 8)) >> 8 is exactly t·257 >> 16, the high half of one multiply.
KV_WIDE_INLINE V Div255Rounded(V t) { return _mm256_mulhi_epu16(t, _mm256_set1_epi16(257)); }
KV_WIDE_INLINE V Div255(V x) { return Div255Rounded(_mm256_add_epi16(x, _mm256_set1_epi16(128))); }

/// d·(255−a) + s·a over 255 in 16-bit lanes.
KV_WIDE_INLINE V Lerp16(V d, V s, V a) {
    const V ia = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
    return Div255(_mm256_add_epi16(_mm256_mullo_epi16(s, a), _mm256_mullo_epi16(d, ia)));
}

KV_WIDE_INLINE V Lerp(V d, V s, V aLo, V aHi) {
    return Rgb(Pack(Lerp16(Lo(d), Lo(s), aLo), Lerp16(Hi(d), Hi(s), aHi)));
}

/// d plus s·a/255, saturated, per channel.
KV_WIDE_INLINE V AddSat(V d, V s, V aLo, V aHi) {
    const V scaled = Pack(Div255(_mm256_mullo_epi16(Lo(s), aLo)), Div255(_mm256_mullo_epi16(Hi(s), aHi)));
    return Rgb(_mm256_adds_epu8(d, scaled));
}

KV_WIDE_INLINE std::uint64_t EightBytes(const std::uint8_t* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

/// Eight coverage bytes, each repeated over the four bytes of its pixel.
KV_WIDE_INLINE V SpreadCoverage(std::uint64_t eight) {
    const V both = _mm256_broadcastq_epi64(_mm_cvtsi64_si128(static_cast<long long>(eight)));
    const V index = _mm256_setr_epi8(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3,  //
                                     4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7);
    return _mm256_shuffle_epi8(both, index);
}

/// Runs op over the n pixels of dst, eight at a time: op(at, i, out) works out the eight pixels
/// at `at` (pixel i of the row) into out, reading them only if it needs them, and returns false
/// when they stay as they are. The last eight are worked out first from the untouched row and
/// stored last, so a length that is no multiple of eight needs no one-pixel tail: the pixels
/// both cover get the same values twice. Under eight pixels, plain(dst, n).
template <typename Op, typename Plain>
KV_WIDE_INLINE void EachEight(u32* __restrict dst, int n, const Op& op, const Plain& plain) {
    if (n < 8) {
        plain(dst, n);
        return;
    }
    const int last = n - 8;
    V tail, out;
    const bool tailChanges = op(dst + last, last, tail);
    for (int i = 0; i < last; i += 8)
        if (op(dst + i, i, out)) Store(dst + i, out);
    if (tailChanges) Store(dst + last, tail);
}

/// The lanes of `shown` whose pixels are not the key, stored at dst and, Twice, on the screen row
/// below it too (a picture at scale 2 shows each of its rows twice).
template <bool Twice>
KV_WIDE_INLINE void StoreShown(u32* dst, V s, V shown) {
    const V notKey = _mm256_andnot_si256(_mm256_srai_epi32(s, 31), shown);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(dst), notKey, s);
    if (Twice) _mm256_maskstore_epi32(reinterpret_cast<int*>(dst + kScreenWidth), notKey, s);
}

/// A keyed copy's row as it is: only the pixels that are not the key are stored, so the screen
/// is never read, and a sprite's row waits for no screen line to arrive. Storing a pixel twice
/// stores the same value, so the last eight may overlap the others. A row of under eight pixels
/// (a digit over a troop) is one masked load and store, reading and writing nothing past it.
template <bool Twice>
KV_WIDE_INLINE void MaskedCopy(u32* __restrict dst, const u32* __restrict src, int n) {
    const V all = _mm256_set1_epi32(-1);
    if (n < 8) {
        const V inRow = _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        StoreShown<Twice>(dst, _mm256_maskload_epi32(reinterpret_cast<const int*>(src), inRow), inRow);
        return;
    }
    for (int i = 0; i < n - 8; i += 8) StoreShown<Twice>(dst + i, Load(src + i), all);
    StoreShown<Twice>(dst + n - 8, Load(src + n - 8), all);
}

/// A row of a picture's colours under Mode at a fixed strength, its key's pixels (when Keyed)
/// keeping what was there. An opaque copy has no choices (a test per eight pixels cost more in
/// missed guesses than it saved); under a blend, eight pixels of the key cost only the test.
template <int Mode, bool Keyed>
struct SourceOp {
    const u32* src;
    V a;
    KV_WIDE_INLINE bool operator()(const u32* at, int i, V& out) const {
        const V s = Load(src + i);
        if constexpr (Mode == BLEND_OPAQUE) {
            out = Keyed ? _mm256_blendv_epi8(s, Load(at), _mm256_srai_epi32(s, 31)) : s;
            return true;
        } else {
            if (Keyed && _mm256_movemask_ps(_mm256_castsi256_ps(s)) == 0xFF) return false;
            const V d = Load(at);
            out = Mode == BLEND_ALPHA ? Lerp(d, s, a, a) : AddSat(d, s, a, a);
            if (Keyed) out = _mm256_blendv_epi8(out, d, _mm256_srai_epi32(s, 31));
            return true;
        }
    }
};

/// A row of coverage in one colour (text) or the picture's own, under Mode at strength value;
/// pixels of no coverage keep what was there, and eight of them cost only the test.
template <int Mode, bool OwnColours>
struct CoverageOp {
    const std::uint8_t* cov;
    const u32* src;  // the picture's colours, when OwnColours
    V colour;        // else the one colour in every pixel
    V value;
    KV_WIDE_INLINE bool operator()(const u32* at, int i, V& out) const {
        const std::uint64_t eight = EightBytes(cov + i);
        if (!eight) return false;
        const V d = Load(at);
        const V s = OwnColours ? Load(src + i) : colour;
        const V spread = SpreadCoverage(eight);
        V effLo = Lo(spread), effHi = Hi(spread), eff = spread;
        if constexpr (Mode != BLEND_OPAQUE) {
            effLo = Div255(_mm256_mullo_epi16(effLo, value));
            effHi = Div255(_mm256_mullo_epi16(effHi, value));
            eff = Pack(effLo, effHi);
        }
        out = Mode == BLEND_ADD ? AddSat(d, s, effLo, effHi) : Lerp(d, s, effLo, effHi);
        out = _mm256_blendv_epi8(out, d, _mm256_cmpeq_epi8(eff, _mm256_setzero_si256()));
        return true;
    }
};

/// One colour at a fixed strength over a whole run.
struct AlphaRunOp {
    V share, inverse;  // the colour's channels times a plus the rounding 128, and 255 − a
    KV_WIDE_INLINE bool operator()(const u32* at, int, V& out) const {
        const V d = Load(at);
        const V lo = Div255Rounded(_mm256_add_epi16(share, _mm256_mullo_epi16(Lo(d), inverse)));
        const V hi = Div255Rounded(_mm256_add_epi16(share, _mm256_mullo_epi16(Hi(d), inverse)));
        out = Rgb(Pack(lo, hi));
        return true;
    }
};

struct AddRunOp {
    V scaled;
    KV_WIDE_INLINE bool operator()(const u32* at, int, V& out) const {
        out = Rgb(_mm256_adds_epu8(Load(at), scaled));
        return true;
    }
};

}  // namespace wide

struct WideRows {
    KV_WIDE static void AlphaRun(u32* __restrict row, int n, u32 c, u32 a) {
        const wide::V share = _mm256_add_epi16(
            _mm256_mullo_epi16(wide::Lo(_mm256_set1_epi32(int(c & 0xFFFFFFu))), wide::Strength(a)),
            _mm256_set1_epi16(128));
        wide::EachEight(row, n, wide::AlphaRunOp{share, wide::Strength(255 - a)},
                        [&](u32* d, int m) { PlainRows::AlphaRun(d, m, c, a); });
    }

    KV_WIDE static void AddRun(u32* __restrict row, int n, u32 c, u32 a) {
        // The colour's share, the same for every pixel: AddSat onto black.
        const wide::V scaled = _mm256_set1_epi32(int(AddSat(0, c, a)));
        wide::EachEight(row, n, wide::AddRunOp{scaled}, [&](u32* d, int m) { PlainRows::AddRun(d, m, c, a); });
    }

    KV_WIDE static void KeyedRowTwice(u32* __restrict dst, const u32* __restrict src, int n) {
        wide::MaskedCopy<true>(dst, src, n);
    }

    template <int Mode>
    KV_WIDE static void KeyedRow(u32* __restrict dst, const u32* __restrict src, int n, u32 value) {
        if (Mode == BLEND_OPAQUE) {
            wide::MaskedCopy<false>(dst, src, n);
            return;
        }
        wide::EachEight(dst, n, wide::SourceOp<Mode, true>{src, wide::Strength(value)},
                        [&](u32* d, int m) { PlainRows::KeyedRow<Mode>(d, src, m, value); });
    }

    template <int Mode>
    KV_WIDE static void BlendRow(u32* __restrict dst, const u32* __restrict src, const std::uint8_t* alpha,
                                 int n, u32 value) {
        const auto plain = [&](u32* d, int m) { PlainRows::BlendRow<Mode>(d, src, alpha, m, value); };
        if (!alpha) {
            wide::EachEight(dst, n, wide::SourceOp<Mode, false>{src, wide::Strength(value)}, plain);
            return;
        }
        const wide::CoverageOp<Mode, true> op{alpha, src, wide::V(), wide::Strength(value)};
        wide::EachEight(dst, n, op, plain);
    }

    template <int Mode>
    KV_WIDE static void CoverageRow(u32* __restrict dst, const std::uint8_t* __restrict cov, int n, u32 c,
                                    u32 value) {
        const wide::CoverageOp<Mode, false> op{cov, nullptr, _mm256_set1_epi32(int(c)), wide::Strength(value)};
        wide::EachEight(dst, n, op, [&](u32* d, int m) { PlainRows::CoverageRow<Mode>(d, cov, m, c, value); });
    }
};

bool WideRowsAvailable() {
    // Asked while globals are set up, perhaps before the runtime has looked at the processor.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}
#else
bool WideRowsAvailable() { return false; }
#endif

bool gWideRows = WideRowsAvailable();

void AlphaRun(u32* row, int n, u32 c, u32 a) {
#if KV_WIDE_ROWS
    if (gWideRows) return WideRows::AlphaRun(row, n, c, a);
#endif
    PlainRows::AlphaRun(row, n, c, a);
}

void AddRun(u32* row, int n, u32 c, u32 a) {
#if KV_WIDE_ROWS
    if (gWideRows) return WideRows::AddRun(row, n, c, a);
#endif
    PlainRows::AddRun(row, n, c, a);
}

template <int Mode>
void CoverageRow(u32* dst, const std::uint8_t* cov, int n, u32 c, u32 value) {
#if KV_WIDE_ROWS
    if (gWideRows) return WideRows::CoverageRow<Mode>(dst, cov, n, c, value);
#endif
    PlainRows::CoverageRow<Mode>(dst, cov, n, c, value);
}

/// A solid horizontal run [x0, x1) on row y, already clipped, on tiles already touched.
void FillSpan(int x0, int x1, int y, u32 c) {
    u32* row = Screen() + y * kScreenWidth;
    if (gState.mode == BLEND_OPAQUE) {
        std::fill(row + x0, row + x1, c);
        return;
    }
    const u32 eff = u32(gState.value);
    if (eff == 0) return;
    if (gState.mode == BLEND_ALPHA) AlphaRun(row + x0, x1 - x0, c, eff);
    else AddRun(row + x0, x1 - x0, c, eff);
}

/// The run [x0, x1) on row y, clipped, as part of `drawing`.
void ClippedSpan(long long x0, long long x1, long long y, u32 c, Drawing& drawing) {
    if (y < 0 || y >= kScreenHeight) return;
    x0 = std::max(x0, 0LL);
    x1 = std::min(x1, (long long)kScreenWidth);
    if (x0 >= x1) return;
    Touch(int(x0), int(x1), int(y), int(y) + 1, drawing);
    FillSpan(int(x0), int(x1), int(y), c);
}

u32 ColorOf(int color) { return Brighten(u32(color) & 0xFFFFFFu); }

// ---- Row copies of pictures ----------------------------------------------------------------

// In a keyed copy of a picture the key's pixels carry this bit, which no colour has.
const u32 kKeyBit = 0x80000000u;

}  // namespace

/// A picture widened `factor` times across (each pixel repeated), perhaps mirrored, perhaps
/// brightened, perhaps with its key marked: what a draw at that scale reads row by row. Rows
/// stay unrepeated; a draw picks the source row of each screen row.
struct BlitCopies {
    static constexpr std::size_t kKept = 4;  // copies kept at once, the oldest replaced
    /// The kept copies' colours, row after row. A keyed copy's come after one word per row,
    /// first | last << 16: its columns from its first to its last pixel that is not the key, so
    /// a draw skips the key at a sprite's edges and its empty rows. Put in front, a draw reads
    /// them next to its first rows.
    std::vector<u32> colours[kKept];
    std::size_t nextColours = 0;
    std::vector<std::uint8_t> coverage[2][2];  // any other coverage, [factor - 1][mirrored]
    // Brightened copies are made only for a brightness asked for before: a fade asks for a new
    // one every frame and would pay for a copy it never uses again.
    u32 asked[4] = {~0u, ~0u, ~0u, ~0u};
    std::size_t nextAsked = 0;
};

namespace {

const u32 kFullBright = 0xFFFFFFu;  // BrightnessKey at full brightness

u32 ColoursKey(int factor, bool mirrored, bool keyed, u32 brightness = BrightnessKey()) {
    return u32(keyed) << 27 | u32(factor) << 25 | u32(mirrored) << 24 | brightness;
}

template <typename T, typename Value>
std::vector<T> Widened(const Image& image, int factor, bool mirrored, Value value) {
    const int w = image.width, wide = w * factor;
    std::vector<T> out(std::size_t(wide) * std::size_t(image.height));
    for (int y = 0; y < image.height; y++)
        for (int x = 0; x < wide; x++) {
            const int sx = mirrored ? w - 1 - x / factor : x / factor;
            out[std::size_t(y) * std::size_t(wide) + std::size_t(x)] =
                value(std::size_t(y) * std::size_t(w) + std::size_t(sx));
        }
    return out;
}

BlitCopies& CopiesOf(const Image& image) {
    if (!image.copies) image.copies = std::make_shared<BlitCopies>();
    return *image.copies;
}

/// Every coverage value of the picture is 0 or 255: its keyed draws are masked copies.
bool Binary(const Image& image) {
    if (image.binary < 0)
        image.binary = std::all_of(image.alpha.begin(), image.alpha.end(),
                                   [](std::uint8_t a) { return a == 0 || a == 255; });
    return image.binary;
}

/// n colours brightened, the bits of `keep` kept as they were (a keyed copy's mark of its key),
/// built for wider vectors too: a dimmed copy of a whole battlefield is made in one go, and a
/// fade brightens each row of a full-bright copy as it draws it.
__attribute__((target_clones("avx2", "default"))) void ScaledColours(u32* __restrict out,
                                                                      const u32* __restrict in, std::size_t n,
                                                                      u32 r, u32 g, u32 b, u32 keep = 0) {
    for (std::size_t i = 0; i < n; i++) out[i] = Scale(in[i], r, g, b) | (in[i] & keep);
}

/// The copy of the picture's colours for one key: brightened when asked, the key's pixels
/// marked when keyed, widened and mirrored.
std::vector<u32> MakeColours(const Image& image, int factor, bool mirrored, bool keyed,
                             bool brightened = !gState.fullBright) {
    const std::size_t n = image.rgb.size();
    std::vector<u32> plain(n);
    if (!brightened) {
        std::copy(image.rgb.begin(), image.rgb.end(), plain.begin());
    } else {
        ScaledColours(plain.data(), image.rgb.data(), n, u32(gState.bright[0]), u32(gState.bright[1]),
                      u32(gState.bright[2]));
    }
    if (keyed)
        for (std::size_t i = 0; i < n; i++)
            if (!image.alpha[i]) plain[i] = kKeyBit;
    if (factor == 1 && !mirrored) return plain;
    return Widened<u32>(image, factor, mirrored, [&](std::size_t i) { return plain[i]; });
}

/// Keyed copies at most this wide keep their rows' spans; wider ones (none the game draws) are
/// drawn whole.
const std::size_t kWidestSpans = 0xFFFF;

/// A keyed copy `wide` pixels across with the span of each of its rows put in front.
std::vector<u32> WithSpans(const std::vector<u32>& rgb, std::size_t wide) {
    const std::size_t rows = rgb.size() / wide;
    std::vector<u32> out;
    out.reserve(rows + rgb.size());
    for (std::size_t y = 0; y < rows; y++) {
        const u32* row = rgb.data() + y * wide;
        std::size_t first = 0, last = wide;
        while (first < wide && KeyMask(row[first])) first++;
        while (last > first && KeyMask(row[last - 1])) last--;
        if (first == last) first = last = 0;
        out.push_back(u32(first) | u32(last) << 16);
    }
    out.insert(out.end(), rgb.begin(), rgb.end());
    return out;
}

bool KeepsSpans(bool keyed, std::size_t wide) { return keyed && wide > 0 && wide <= kWidestSpans; }

/// Keeps a copy made for key, in place of the oldest when all places are taken; where its
/// colours start.
const u32* KeepColours(const Image& image, u32 key, std::vector<u32> rgb, bool keyed, std::size_t wide) {
    BlitCopies& copies = CopiesOf(image);
    const std::size_t spans = KeepsSpans(keyed, wide) ? rgb.size() / wide : 0;
    if (spans) rgb = WithSpans(rgb, wide);
    const std::size_t place = copies.nextColours++ % BlitCopies::kKept;
    copies.colours[place] = std::move(rgb);
    image.keptKeys[place] = key;
    image.kept[place] = copies.colours[place].data() + spans;
    return image.kept[place];
}

/// The kept copy for key, or null.
const u32* KeptColours(const Image& image, u32 key) {
    for (std::size_t i = 0; i < BlitCopies::kKept; i++)
        if (image.keptKeys[i] == key) return image.kept[i];
    return nullptr;
}

/// The picture's colours widened, mirrored, brightened and (keyed) marked as drawn now. For a
/// brightness asked for the first time (a fade's every frame) no copy is made: the full-bright
/// one is given and `brightenAsDrawn` set, and the draw brightens each row as it goes.
const u32* ColoursFor(const Image& image, int factor, bool mirrored, bool keyed, bool* brightenAsDrawn) {
    *brightenAsDrawn = false;
    if (factor == 1 && !mirrored && !keyed && gState.fullBright) return image.rgb.data();
    const u32 key = ColoursKey(factor, mirrored, keyed);
    if (const u32* kept = KeptColours(image, key)) return kept;
    BlitCopies& copies = CopiesOf(image);
    const std::size_t wide = std::size_t(image.width) * std::size_t(factor);
    if (!gState.fullBright && std::find(std::begin(copies.asked), std::end(copies.asked), key) ==
                                  std::end(copies.asked)) {
        copies.asked[copies.nextAsked++ % 4] = key;
        *brightenAsDrawn = true;
        if (factor == 1 && !mirrored && !keyed) return image.rgb.data();
        const u32 fullKey = ColoursKey(factor, mirrored, keyed, kFullBright);
        if (const u32* kept = KeptColours(image, fullKey)) return kept;
        return KeepColours(image, fullKey, MakeColours(image, factor, mirrored, keyed, false), keyed, wide);
    }
    return KeepColours(image, key, MakeColours(image, factor, mirrored, keyed), keyed, wide);
}

/// The coverage of a picture whose coverage is not only 0 and 255, widened and mirrored.
const std::uint8_t* CoverageFor(const Image& image, int factor, bool mirrored) {
    std::vector<std::uint8_t>& c = CopiesOf(image).coverage[factor - 1][mirrored];
    if (c.empty())
        c = Widened<std::uint8_t>(image, factor, mirrored, [&](std::size_t i) { return image.alpha[i]; });
    return c.data();
}

/// One draw's rows from a kept copy. Screen row y0 + k shows source row (k + phase) >> shift:
/// the picture's rows, each shown `shift + 1` times.
struct RowsJob {
    u32* dst;  // screen row y0 at column x0
    int rows, n;
    const u32* colours;
    const u32* spans;  // keyed copies: each row's first | last << 16, or none
    const std::uint8_t* coverage;
    std::size_t wide, skip;  // a copy row's length; its column under x0
    int phase, shift;
    int mode;
    u32 value;
    bool keyed;
    bool brighten;  // the copy is full-bright: each row is brightened as it is drawn
    u32 r, g, b;
};

enum class RowKind { kKeyed, kCopied, kBlended };

/// Each row of one draw through one family, a keyed row trimmed to its span. The rows are
/// called by name, not through a function object: only so are the wide rows worked inside the
/// flattened loop.
template <typename Rows, RowKind Kind, int Mode>
__attribute__((always_inline)) inline void EachRow(const RowsJob& job) {
    // Copied out: the row's stores could otherwise be taken to change the job.
    u32* const dst0 = job.dst;
    const u32* const colours = job.colours;
    const u32* const spans = job.spans;
    const std::uint8_t* const coverage = job.coverage;
    const std::size_t wide = job.wide, skip = job.skip;
    const int rows = job.rows, n = job.n, phase = job.phase, shift = job.shift;
    const u32 value = job.value;
    const bool brighten = job.brighten;
    u32 brightened[kScreenWidth];  // a row is never wider than the screen
    for (int k = 0; k < rows; k++) {
        const std::size_t source = std::size_t((k + phase) >> shift);
        std::size_t from = source * wide + skip;
        u32* dst = dst0 + std::size_t(k) * kScreenWidth;
        int count = n;
        if (Kind == RowKind::kKeyed && spans) {
            const std::size_t first = std::max<std::size_t>(spans[source] & 0xFFFFu, skip);
            const std::size_t last = std::min<std::size_t>(spans[source] >> 16, skip + std::size_t(n));
            if (first >= last) continue;
            dst += first - skip;
            from += first - skip;
            count = int(last - first);
        }
        const u32* src = colours + from;
        if (brighten) {
            if constexpr (Kind == RowKind::kCopied) {
                ScaledColours(dst, src, std::size_t(count), job.r, job.g, job.b);
                continue;
            }
            ScaledColours(brightened, src, std::size_t(count), job.r, job.g, job.b,
                          Kind == RowKind::kKeyed ? kKeyBit : 0);
            src = brightened;
        }
        if constexpr (Kind == RowKind::kKeyed && Mode == BLEND_OPAQUE) {
            // At scale 2 a source row shows on two screen rows: both are stored from one read.
            if (shift == 1 && ((k + phase) & 1) == 0 && k + 1 < rows) {
                Rows::KeyedRowTwice(dst, src, count);
                k++;
                continue;
            }
        }
        if constexpr (Kind == RowKind::kKeyed)
            Rows::template KeyedRow<Mode>(dst, src, count, value);
        else if constexpr (Kind == RowKind::kCopied)
            std::memcpy(dst, src, std::size_t(count) * sizeof(u32));
        else
            Rows::template BlendRow<Mode>(dst, src, coverage ? coverage + from : nullptr, count, value);
    }
}

template <typename Rows, int Mode>
__attribute__((always_inline)) inline void DrawRowsAs(const RowsJob& job) {
    if (job.keyed) EachRow<Rows, RowKind::kKeyed, Mode>(job);
    else if (Mode == BLEND_OPAQUE && !job.coverage) EachRow<Rows, RowKind::kCopied, Mode>(job);
    else EachRow<Rows, RowKind::kBlended, Mode>(job);
}

/// The rows of one draw through one family. Called once per draw, so a sprite's short rows go
/// straight to their blend, with no choice or call per row.
template <typename Rows>
__attribute__((always_inline)) inline void DrawRowsWith(const RowsJob& job) {
    if (job.mode == BLEND_ALPHA) DrawRowsAs<Rows, BLEND_ALPHA>(job);
    else if (job.mode == BLEND_ADD) DrawRowsAs<Rows, BLEND_ADD>(job);
    else DrawRowsAs<Rows, BLEND_OPAQUE>(job);
}

void DrawRowsPlain(const RowsJob& job) { DrawRowsWith<PlainRows>(job); }

#if KV_WIDE_ROWS
// Flattened, so the wide rows are worked inside the loop.
__attribute__((target("avx2"), flatten)) void DrawRowsWide(const RowsJob& job) { DrawRowsWith<WideRows>(job); }
#endif

/// Screen rows [y0, y1) and columns [x0, x1) from the picture widened `factor` times, whose
/// column 0 lands on screen column `left` and row 0 on screen row `top`. False, with nothing
/// drawn, when the draw takes no copies (plain blits, other scales): the caller draws it plainly.
bool CopyRows(const Image& image, int factor, bool mirrored, bool useAlpha, int x0, int x1, int y0, int y1,
              long long left, long long top) {
    if (gPlainBlits || factor > 2) return false;
    const bool keyed = useAlpha && Binary(image);
    RowsJob job;
    const u32* colours = ColoursFor(image, factor, mirrored, keyed, &job.brighten);
    job.r = u32(gState.bright[0]);
    job.g = u32(gState.bright[1]);
    job.b = u32(gState.bright[2]);
    job.value = u32(gState.value);
    job.mode = gState.mode;
    if (job.mode != BLEND_OPAQUE && job.value == 0) return true;
    job.coverage = useAlpha && !keyed ? CoverageFor(image, factor, mirrored) : nullptr;
    job.dst = Screen() + std::size_t(y0) * kScreenWidth + std::size_t(x0);
    job.rows = y1 - y0;
    job.n = x1 - x0;
    job.colours = colours;
    job.wide = std::size_t(image.width) * std::size_t(factor);
    job.spans = KeepsSpans(keyed, job.wide) ? colours - image.height : nullptr;
    job.skip = std::size_t((long long)x0 - left);
    job.phase = int((long long)y0 - top);
    job.shift = factor - 1;
    job.keyed = keyed;
#if KV_WIDE_ROWS
    if (gWideRows) {
        DrawRowsWide(job);
        return true;
    }
#endif
    DrawRowsPlain(job);
    return true;
}

#if KV_WIDE_ROWS
/// The put-back's rows, 32 bytes a move.
__attribute__((target("avx2"), flatten)) void PutBackRowsWide(u32* screen, const u32* colours,
                                                               std::size_t width, long long x, long long y) {
    EachRowOf(gDrawnOver, [&](int row, int x0, int x1) __attribute__((target("avx2"))) {
        u32* const dst = screen + std::size_t(row) * kScreenWidth + std::size_t(x0);
        const u32* const src = colours + std::size_t(row - y) * width + std::size_t(x0 - x);
        for (int i = 0; i < x1 - x0; i += 16) {
            const wide::V a = wide::Load(src + i), b = wide::Load(src + i + 8);
            wide::Store(dst + i, a);
            wide::Store(dst + i + 8, b);
        }
    });
}
#endif

/// The picture drawn opaque over the whole screen from (x, y), if it is the one under the frame
/// as it was laid: put back only where the screen was drawn on since. False, with nothing
/// drawn, when it is not (or drawing plainly): the caller lays it whole.
bool PutBackUnder(const Image& image, long long x, long long y) {
    if (gPlainBlits || !(gUnder == Under{image.serial, x, y, BrightnessKey()})) return false;
    bool brighten = false;
    const u32* colours = ColoursFor(image, 1, false, false, &brighten);
    if (brighten) return false;  // its brightened copy went: drawn whole, as a first draw at it is
    u32* const screen = Screen();
    const std::size_t width = std::size_t(image.width);
#if KV_WIDE_ROWS
    if (gWideRows) {
        PutBackRowsWide(screen, colours, width, x, y);
    } else
#endif
        EachRowOf(gDrawnOver, [&](int row, int x0, int x1) {
            CopyTileRow(screen + std::size_t(row) * kScreenWidth + std::size_t(x0),
                        colours + std::size_t(row - y) * width + std::size_t(x0 - x), std::size_t(x1 - x0));
        });
    for (int t = 0; t < kTileRows; t++) gChanged[std::size_t(t)] |= gDrawnOver[std::size_t(t)];
    gDrawnOver.fill(0);
    StartFrame(FrameBase::kUnder);
    return true;
}

/// The picture just drawn opaque over the whole screen from (x, y) is under the frame.
void LayUnder(const Image& image, long long x, long long y) {
    gUnder = {image.serial, x, y, BrightnessKey()};
    gDrawnOver.fill(0);
    StartFrame(FrameBase::kUnder);
}

}  // namespace

std::uint64_t NewImageSerial() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

void UsePlainBlits(bool plain) { gPlainBlits = plain; }

bool UseWideRows(bool wide) {
    gWideRows = wide && WideRowsAvailable();
    return gWideRows;
}

std::uint32_t* BackBuffer() {
    u32* const screen = Screen();
    ForgetTiles(FrameBase::kUnknown);  // whoever asks may write anywhere
    return screen;
}

const std::uint32_t* FrontBuffer() { return Screen(); }

void CopyScreenTo(std::uint32_t* pixels, bool pixelsKept) {
    const u32* from = Screen();
    if (!pixelsKept || pixels != gCopiedTo) gChanged.fill(kEveryTile);
    else if (gBase.kind != FrameBase::kUnknown && gBase == gBaseBefore) LeaveOutTilesAlike();
    // What is drawn next starts from this frame, not from a base of its own, until it lays one.
    gBaseBefore = gBase;
    gDrawnBefore.swap(gDrawn);
    StartFrame(FrameBase::kUnknown);
    gCopiedTo = pixels;
    auto copy = [&](auto&& run) {
        if (gChanged == Tiles{}) return;
        if (std::all_of(gChanged.begin(), gChanged.end(), [](std::uint64_t m) { return m == kEveryTile; })) {
            run(std::size_t(0), kScreenPixels);
        } else {
            EachRowOf(gChanged, [&](int row, int x0, int x1) {
                run(std::size_t(row) * kScreenWidth + std::size_t(x0), std::size_t(x1 - x0));
            });
        }
        gChanged.fill(0);
    };
#if defined(__SSE2__)
    // The display server has just read these pixels: a plain copy would first fetch every line
    // back from its cache, several times the cost of stores that go around the caches. A tile
    // is 64 bytes across, so a run streams a line's worth at a time, as the whole screen does.
    static_assert(kTileWidth % 16 == 0 && kScreenPixels % 16 == 0);
    if (reinterpret_cast<std::uintptr_t>(pixels) % 16 == 0 && reinterpret_cast<std::uintptr_t>(from) % 16 == 0) {
        copy([&](std::size_t at, std::size_t n) {
            for (std::size_t i = at, end = at + n; i < end; i += 16) {
                const auto* in = reinterpret_cast<const __m128i*>(from + i);
                auto* out = reinterpret_cast<__m128i*>(pixels + i);
                const __m128i a = _mm_load_si128(in), b = _mm_load_si128(in + 1);
                const __m128i c = _mm_load_si128(in + 2), d = _mm_load_si128(in + 3);
                _mm_stream_si128(out, a);
                _mm_stream_si128(out + 1, b);
                _mm_stream_si128(out + 2, c);
                _mm_stream_si128(out + 3, d);
            }
        });
        _mm_sfence();
        return;
    }
#endif
    copy([&](std::size_t at, std::size_t n) { CopyTileRow(pixels + at, from + at, n); });
}

void ClearBackBuffer() { gClearOwed = true; }

void ResetDrawState() {
    SetBlendMode(BLEND_OPAQUE, 255);
    SetDrawBrightness(255, 255, 255);
}

int CurrentBlendMode() { return gState.mode; }
int CurrentBlendValue() { return gState.value; }
void CurrentBrightness(int* r, int* g, int* b) {
    *r = gState.bright[0];
    *g = gState.bright[1];
    *b = gState.bright[2];
}

namespace {

/// Screen rows [top, bottom) and columns [left, right) of the picture drawn from (x, y).
void DrawPictureRows(const Image& image, int x, int y, bool useAlpha, long long left, long long right,
                     long long top, long long bottom) {
    const int n = int(right - left);
    if (CopyRows(image, 1, false, useAlpha, int(left), int(right), int(top), int(bottom), x, y))
        return;
    u32* const screen = Screen();
    WithPixels([&](auto put) {
        for (long long dy = top; dy < bottom; dy++) {
            const std::size_t from = std::size_t(dy - y) * std::size_t(image.width) + std::size_t(left - x);
            const u32* src = image.rgb.data() + from;
            u32* dst = screen + dy * kScreenWidth + left;
            if (useAlpha) {
                const std::uint8_t* alpha = image.alpha.data() + from;
                for (int i = 0; i < n; i++)
                    if (alpha[i]) put(dst[i], src[i], alpha[i]);
            } else {
                for (int i = 0; i < n; i++) put(dst[i], src[i], 255u);
            }
        }
    });
}

}  // namespace

void BlitImage(const Image& image, int x, int y, bool keyed) {
    const long long left = std::max<long long>(x, 0);
    const long long top = std::max<long long>(y, 0);
    const long long right = std::min<long long>((long long)x + image.width, kScreenWidth);
    const long long bottom = std::min<long long>((long long)y + image.height, kScreenHeight);
    if (left >= right || top >= bottom) return;
    const bool useAlpha = keyed && !image.alpha.empty();
    // An opaque picture over the whole screen replaces every pixel: no clear is owed under it,
    // and where it is the picture already under the frame, only what was drawn over it goes.
    const bool wholeScreen = !useAlpha && gState.mode == BLEND_OPAQUE && left == 0 && top == 0 &&
                             right == kScreenWidth && bottom == kScreenHeight;
    if (wholeScreen) {
        gClearOwed = false;
        if (PutBackUnder(image, x, y)) return;
    }
    Drawing drawing(RecordOf(kDrawImage, useAlpha, image.serial, Place(x, y)));
    Touch(int(left), int(right), int(top), int(bottom), drawing);
    DrawPictureRows(image, x, y, useAlpha, left, right, top, bottom);
    if (wholeScreen) LayUnder(image, x, y);
}

void BlitTransformed(const Image& image, int cx, int cy, double scale, double angle, bool keyed,
                     bool mirrored) {
    if (!(scale > 0) || !std::isfinite(scale) || !std::isfinite(angle)) return;
    const bool useAlpha = keyed && !image.alpha.empty();
    Drawing drawing(RecordOf(kDrawTurned, unsigned(useAlpha) | unsigned(mirrored) << 1, image.serial,
                             Place(cx, cy), Bits(scale), Bits(angle)));
    if (scale == 2.0 && angle == 0.0) {
        // The game's own scale. Screen column dx shows source column floor((dx - cx + w) / 2),
        // row dy source row floor((dy - cy + h) / 2): exactly the mapping below, whose halves are
        // all exact in doubles. Only columns and rows inside the picture are touched. Taken
        // before the turned box is worked out, which this draw never needs.
        const long long w = image.width, h = image.height;
        const long long xa = std::max<long long>((long long)cx - w, 0);
        const long long xb = std::min<long long>((long long)cx + w, kScreenWidth);
        const long long ya = std::max<long long>((long long)cy - h, 0);
        const long long yb = std::min<long long>((long long)cy + h, kScreenHeight);
        if (xa >= xb || ya >= yb) return;
        Touch(int(xa), int(xb), int(ya), int(yb), drawing);
        if (CopyRows(image, 2, mirrored, useAlpha, int(xa), int(xb), int(ya), int(yb), (long long)cx - w,
                     (long long)cy - h))
            return;
    }

    const double halfW = image.width * scale / 2.0;
    const double halfH = image.height * scale / 2.0;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // The destination box that can hold the turned picture, clipped to the screen.
    double extentX = std::fabs(c) * halfW + std::fabs(s) * halfH;
    double extentY = std::fabs(s) * halfW + std::fabs(c) * halfH;
    // A scale too large for the sums: the picture covers the whole screen.
    if (!std::isfinite(extentX) || !std::isfinite(extentY)) extentX = extentY = 1e7;
    const double left = std::max(std::floor(cx - extentX) - 1, 0.0);
    const double top = std::max(std::floor(cy - extentY) - 1, 0.0);
    const double right = std::min(std::ceil(cx + extentX) + 1, double(kScreenWidth));
    const double bottom = std::min(std::ceil(cy + extentY) + 1, double(kScreenHeight));
    if (left >= right || top >= bottom) return;
    const int x0 = int(left), x1 = int(right), y0 = int(top), y1 = int(bottom);
    Touch(x0, x1, y0, y1, drawing);
    const double inv = 1.0 / scale;
    const double srcCx = image.width / 2.0;
    const double srcCy = image.height / 2.0;

    u32* const screen = Screen();
    const u32* const rgb = image.rgb.data();
    const std::uint8_t* const alpha = useAlpha ? image.alpha.data() : nullptr;
    const int width = image.width;
    WithPixels([&](auto put) {
        auto putSource = [&](u32& d, int sx, int sy) {
            if (mirrored) sx = width - 1 - sx;
            const std::size_t i = std::size_t(sy) * std::size_t(width) + std::size_t(sx);
            const u32 a = alpha ? alpha[i] : 255u;
            if (a) put(d, rgb[i], a);
        };

        if (angle == 0.0) {
            // Upright: one source column per destination column, found once.
            int column[kScreenWidth];
            for (int dx = x0; dx < x1; dx++)
                column[dx - x0] = SourceIndex((dx + 0.5 - cx) / scale + srcCx, image.width);
            for (int dy = y0; dy < y1; dy++) {
                const int sy = SourceIndex((dy + 0.5 - cy) / scale + srcCy, image.height);
                if (sy < 0) continue;
                u32* row = screen + dy * kScreenWidth;
                for (int dx = x0; dx < x1; dx++) {
                    const int sx = column[dx - x0];
                    if (sx >= 0) putSource(row[dx], sx, sy);
                }
            }
            return;
        }
        for (int dy = y0; dy < y1; dy++) {
            const double v = dy + 0.5 - cy;
            u32* row = screen + dy * kScreenWidth;
            for (int dx = x0; dx < x1; dx++) {
                const double u = dx + 0.5 - cx;
                // Turn the destination point back by the angle to find its source pixel.
                const double su = (c * u + s * v) * inv + srcCx;
                const double sv = (-s * u + c * v) * inv + srcCy;
                const int sx = SourceIndex(su, image.width);
                const int sy = SourceIndex(sv, image.height);
                if (sx >= 0 && sy >= 0) putSource(row[dx], sx, sy);
            }
        }
    });
}

void BlitCoverage(const std::uint8_t* coverage, int width, int height, int x, int y, int color) {
    const long long left = std::max<long long>(x, 0);
    const long long top = std::max<long long>(y, 0);
    const long long right = std::min<long long>((long long)x + width, kScreenWidth);
    const long long bottom = std::min<long long>((long long)y + height, kScreenHeight);
    u32* const screen = Screen();
    if (left >= right || top >= bottom) return;
    const u32 value = u32(gState.value);
    const int mode = gState.mode;
    if (mode != BLEND_OPAQUE && value == 0) return;
    // The coverage is the caller's and may change under the same pointer: each text is taken
    // as one no frame drew before.
    static std::uint64_t texts = 0;
    Drawing drawing(RecordOf(kDrawText, 0, ++texts, Place(x, y)));
    Touch(int(left), int(right), int(top), int(bottom), drawing);
    // One colour for the whole text: its brightness is applied once.
    const u32 c = Brighten(u32(color) & 0xFFFFFFu);
    const int n = int(right - left);
    for (long long dy = top; dy < bottom; dy++) {
        const std::uint8_t* cov = coverage + std::size_t(dy - y) * std::size_t(width) + (left - x);
        u32* dst = screen + dy * kScreenWidth + left;
        if (mode == BLEND_OPAQUE) CoverageRow<BLEND_OPAQUE>(dst, cov, n, c, value);
        else if (mode == BLEND_ALPHA) CoverageRow<BLEND_ALPHA>(dst, cov, n, c, value);
        else CoverageRow<BLEND_ADD>(dst, cov, n, c, value);
    }
}

void PrepareCopies(const Image& image, int factor, bool mirrored) {
    if (factor < 1 || factor > 2) return;
    const bool useAlpha = !image.alpha.empty();
    const bool keyed = useAlpha && Binary(image);
    if (useAlpha && !keyed) CoverageFor(image, factor, mirrored);
    if (factor == 1 && !mirrored && !keyed && gState.fullBright) return;
    const u32 key = ColoursKey(factor, mirrored, keyed);
    if (KeptColours(image, key)) return;
    KeepColours(image, key, MakeColours(image, factor, mirrored, keyed), keyed,
                std::size_t(image.width) * std::size_t(factor));
}

void PrepareCopiesAtBrightness(const Image& image, int factor, int r, int g, int b) {
    const DrawState saved = gState;
    SetDrawBrightness(r, g, b);
    PrepareCopies(image, factor, false);
    gState = saved;
}

}  // namespace kvp

using namespace kvp;

int MakeColor(int r, int g, int b) {
    r = std::clamp(r, 0, 255);
    g = std::clamp(g, 0, 255);
    b = std::clamp(b, 0, 255);
    return (r << 16) | (g << 8) | b;
}

void SetBlendMode(int mode, int value) {
    gState.mode = (mode == BLEND_ALPHA || mode == BLEND_ADD) ? mode : BLEND_OPAQUE;
    gState.value = std::clamp(value, 0, 255);
}

void SetDrawBrightness(int r, int g, int b) {
    const int v[3] = {std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255)};
    gState.fullBright = v[0] == 255 && v[1] == 255 && v[2] == 255;
    for (int ch = 0; ch < 3; ch++) gState.bright[ch] = v[ch];
}

void ClearScreen() {
    if (InTestMode()) Record(NewRecord(testmode::DrawRecord::CLEAR));
    ClearBackBuffer();
}

void SetDrawTarget(int) {}

void DrawBox(int left, int top, int right, int bottom, int color, int filled) {
    if (InTestMode()) {
        auto rec = NewRecord(testmode::DrawRecord::BOX);
        rec.x = left, rec.y = top, rec.x2 = right, rec.y2 = bottom, rec.color = color, rec.filled = filled;
        Record(std::move(rec));
    }
    if (left >= right || top >= bottom) return;
    const u32 c = ColorOf(color);
    Drawing drawing(RecordOf(kDrawBox, filled != 0, c, Place(left, top), Place(right, bottom)));
    if (filled) {
        // Its tiles touched once, not row by row: a menu's panel is four hundred rows.
        const int x0 = std::max(left, 0), x1 = std::min(right, kScreenWidth);
        const int y0 = std::max(top, 0), y1 = std::min(bottom, kScreenHeight);
        if (x0 >= x1 || y0 >= y1) return;
        Touch(x0, x1, y0, y1, drawing);
        for (int y = y0; y < y1; y++) FillSpan(x0, x1, y, c);
        return;
    }
    // The outline: each pixel exactly once, so a translucent frame has no darker corners.
    ClippedSpan(left, right, top, c, drawing);
    if (bottom - 1 > top) ClippedSpan(left, right, (long long)bottom - 1, c, drawing);
    const long long y0 = std::max<long long>((long long)top + 1, 0);
    const long long y1 = std::min<long long>((long long)bottom - 1, kScreenHeight);
    for (long long y = y0; y < y1; y++) {
        ClippedSpan(left, (long long)left + 1, y, c, drawing);
        if (right - 1 > left) ClippedSpan((long long)right - 1, right, y, c, drawing);
    }
}

void DrawLine(int x1, int y1, int x2, int y2, int color) {
    if (InTestMode()) {
        auto rec = NewRecord(testmode::DrawRecord::LINE);
        rec.x = x1, rec.y = y1, rec.x2 = x2, rec.y2 = y2, rec.color = color;
        Record(std::move(rec));
    }
    const u32 c = ColorOf(color);
    // From the first point up to, not including, the second: step i along the longer axis puts
    // the other coordinate at the nearest pixel, round(i × d_minor / d_major). Only the steps
    // whose major coordinate is on screen are walked, so far-off endpoints cost nothing.
    const long long ax = x1, ay = y1;
    const long long dx = (long long)x2 - ax, dy = (long long)y2 - ay;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const long long major = xMajor ? std::llabs(dx) : std::llabs(dy);
    const long long minor = xMajor ? std::llabs(dy) : std::llabs(dx);
    const long long majorStart = xMajor ? ax : ay, minorStart = xMajor ? ay : ax;
    const long long majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1, minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const long long majorLimit = xMajor ? kScreenWidth : kScreenHeight;
    if (major == 0) return;
    // Steps i in [0, major) with majorStart + majorSign·i inside [0, majorLimit).
    long long lo = 0, hi = major - 1;
    if (majorSign > 0) {
        lo = std::max(lo, -majorStart);
        hi = std::min(hi, majorLimit - 1 - majorStart);
    } else {
        lo = std::max(lo, majorStart - (majorLimit - 1));
        hi = std::min(hi, majorStart);
    }
    // offset = floor((2·i·minor + major) / (2·major)), carried from step to step: the numerator
    // grows by 2·minor ≤ 2·major, so the remainder passes the divisor at most once a step.
    const long long divisor = 2 * major;
    const __int128 first = __int128(2) * lo * minor + major;
    const long long offset0 = (long long)(first / divisor);
    const long long rest0 = (long long)(first % divisor);
    if (lo > hi || (gState.mode != BLEND_OPAQUE && gState.value == 0)) return;
    u32* const screen = Screen();
    // The line goes one way on each axis, so its first and last pixels on screen bound the
    // tiles it draws on. A rain of lines is thousands of pixels a frame: each is a store here,
    // not a call.
    long long firstX = -1, firstY = 0, lastX = 0, lastY = 0;
    auto walk = [&](auto put) {
        long long offset = offset0, rest = rest0;
        for (long long i = lo; i <= hi; i++) {
            if (i > lo) {
                rest += 2 * minor;
                if (rest >= divisor) {
                    rest -= divisor;
                    offset++;
                }
            }
            const long long m = majorStart + majorSign * i;
            const long long n = minorStart + minorSign * offset;
            const long long x = xMajor ? m : n, y = xMajor ? n : m;
            if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) continue;
            put(screen[std::size_t(y) * kScreenWidth + std::size_t(x)]);
            if (firstX < 0) firstX = x, firstY = y;
            lastX = x, lastY = y;
        }
    };
    const u32 value = u32(gState.value);
    if (gState.mode == BLEND_ALPHA) walk([&](u32& d) { PutAs<BLEND_ALPHA>(d, c, 255, value); });
    else if (gState.mode == BLEND_ADD) walk([&](u32& d) { PutAs<BLEND_ADD>(d, c, 255, value); });
    else walk([&](u32& d) { d = c; });
    if (firstX >= 0) {
        Drawing drawing(RecordOf(kDrawLine, 0, c, Place(x1, y1), Place(x2, y2)));
        Touch(int(std::min(firstX, lastX)), int(std::max(firstX, lastX)) + 1, int(std::min(firstY, lastY)),
              int(std::max(firstY, lastY)) + 1, drawing);
    }
}

void DrawCircle(int x, int y, int radius, int color, int filled) {
    if (InTestMode()) {
        auto rec = NewRecord(testmode::DrawRecord::CIRCLE);
        rec.x = x, rec.y = y, rec.x2 = radius, rec.color = color, rec.filled = filled;
        Record(std::move(rec));
    }
    if (radius < 0) return;
    const u32 c = ColorOf(color);
    Drawing drawing(RecordOf(kDrawCircle, filled != 0, c, Place(x, y), std::uint64_t(std::uint32_t(radius))));
    const long long r = radius;
    // Half-width of the disc on the row dy from the centre.
    auto half = [r](long long dy) {
        long long h = (long long)std::sqrt(double(r * r - dy * dy));
        while (h * h + dy * dy > r * r) h--;
        while ((h + 1) * (h + 1) + dy * dy <= r * r) h++;
        return h;
    };
    const long long cy0 = std::max<long long>((long long)y - r, -1);
    const long long cy1 = std::min<long long>((long long)y + r, kScreenHeight);
    for (long long row = cy0; row <= cy1; row++) {
        const long long dy = row - y;
        if (dy < -r || dy > r) continue;
        const long long a = half(std::llabs(dy));
        if (filled) {
            ClippedSpan((long long)x - a, (long long)x + a + 1, row, c, drawing);
            continue;
        }
        // The ring: from the next row's half-width out to this row's, so it stays connected.
        const long long inner = std::llabs(dy) < r ? half(std::llabs(dy) + 1) : -1;
        const long long from = std::min(std::max(inner + 1, 0LL), a);
        if (from == 0) {
            ClippedSpan((long long)x - a, (long long)x + a + 1, row, c, drawing);
        } else {
            ClippedSpan((long long)x - a, (long long)x - from + 1, row, c, drawing);
            ClippedSpan((long long)x + from, (long long)x + a + 1, row, c, drawing);
        }
    }
}

void DrawPixel(int x, int y, int color) {
    if (InTestMode()) {
        auto rec = NewRecord(testmode::DrawRecord::PIXEL);
        rec.x = x, rec.y = y, rec.color = color;
        Record(std::move(rec));
    }
    if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return;
    const u32 c = ColorOf(color);
    Drawing drawing(RecordOf(kDrawPixel, 0, c, Place(x, y)));
    Touch(x, x + 1, y, y + 1, drawing);
    Put(Screen()[std::size_t(y) * kScreenWidth + std::size_t(x)], c, 255);
}
