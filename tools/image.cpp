/*
 * Holds an RGBA raster as one row-major vector of pixels, together with colour helpers, a seeded
 * generator and value noise. At and Ref index the vector without checks, while Set, Blend and the
 * drawing routines clip, so a shape may reach past the edges. A pixel with alpha 0 counts as
 * empty: Blit, BlitScaled and Outline treat it as see-through, and Blend replaces it instead of
 * mixing into it. Random and Noise compute their values only from the seed and their arguments,
 * using fixed-width integer hashing.
 */
#include "tools/image.h"

#include <algorithm>
#include <cmath>

namespace kvassets {

namespace {
// Clamps to 0..255 before rounding, so results outside that range saturate instead of wrapping:
// 300 gives 255, and 127.5 gives 128.
uint8_t Clamp8(double v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 255.0)));
}
}  // namespace

// The weight t is not clamped here, so a t outside 0..1 extrapolates before Clamp8 saturates the
// result. For example, r 100 toward 200 with t 0.25 gives 125.
Rgb Mix(Rgb a, Rgb b, double t) {
    return {Clamp8(a.r + (b.r - a.r) * t), Clamp8(a.g + (b.g - a.g) * t),
            Clamp8(a.b + (b.b - a.b) * t), a.a};
}

// Alpha is kept. For example, f 1.5 on a channel of 200 gives 300, which saturates to 255.
Rgb Scale(Rgb c, double f) { return {Clamp8(c.r * f), Clamp8(c.g * f), Clamp8(c.b * f), c.a}; }

// Each cast keeps the low eight bits of its shift, so 0x336699 gives r 0x33, g 0x66 and b 0x99.
// Any top byte is dropped, and alpha is always 255.
Rgb Hex(uint32_t rgb) {
    return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
            static_cast<uint8_t>(rgb), 255};
}

// The pixel count is multiplied in size_t rather than int.
Image::Image(int w, int h, Rgb fill) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, fill) {}

void Image::Set(int x, int y, Rgb c) {
    if (In(x, y)) Ref(x, y) = c;
}

void Image::Blend(int x, int y, Rgb c, double t) {
    if (!In(x, y)) return;
    Rgb& d = Ref(x, y);
    // A clear pixel has nothing to mix with, so it takes c whole when t is at least 0.5 and
    // otherwise stays clear. A partly mixed pixel therefore never appears on empty ground.
    if (d.a == 0) {
        if (t >= 0.5) d = c;
        return;
    }
    d = Mix(d, c, std::clamp(t, 0.0, 1.0));
}

void Image::Fill(Rgb c) { std::fill(px_.begin(), px_.end(), c); }

// Both ranges are clamped to the image first, so Ref can be used directly. When x0 > x1 or y0 >
// y1, nothing is drawn.
void Image::Rect(int x0, int y0, int x1, int y1, Rgb c) {
    for (int y = std::max(0, y0); y <= std::min(h_ - 1, y1); ++y)
        for (int x = std::max(0, x0); x <= std::min(w_ - 1, x1); ++x) Ref(x, y) = c;
}

void Image::Frame(int x0, int y0, int x1, int y1, Rgb c) {
    for (int x = x0; x <= x1; ++x) {
        Set(x, y0, c);
        Set(x, y1, c);
    }
    for (int y = y0; y <= y1; ++y) {
        Set(x0, y, c);
        Set(x1, y, c);
    }
}

void Image::Disc(double cx, double cy, double r, Rgb c) { Ellipse(cx, cy, r, r, c); }

// A pixel is filled when its centre lies inside the normalised ellipse. For example, cx = cy = 5
// with r = 1 fills the 2×2 block from (4,4) to (5,5); the centres of pixel 6 lie 1.5 radii away. A
// radius of zero or less draws nothing.
void Image::Ellipse(double cx, double cy, double rx, double ry, Rgb c) {
    if (rx <= 0 || ry <= 0) return;
    int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
    int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) Set(x, y, c);
        }
}

// This is an integer error-term (Bresenham) line, with dy stored as a negative number so that err
// starts at dx + dy. Both endpoints are drawn.
void Image::Line(int x0, int y0, int x1, int y1, Rgb c) {
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1, err = dx + dy;
    for (;;) {
        Set(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        // A test passing on e2 >= dy steps x, and a test passing on e2 <= dx steps y; on a
        // diagonal both pass, and both coordinates move.
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

// This is an even-odd scanline fill that samples each row at y + 0.5. Fewer than three points
// draws nothing, and an odd trailing value is ignored.
void Image::Polygon(const std::vector<double>& xy, Rgb c) {
    size_t n = xy.size() / 2;
    if (n < 3) return;
    double ymin = xy[1], ymax = xy[1];
    for (size_t i = 0; i < n; ++i) {
        ymin = std::min(ymin, xy[2 * i + 1]);
        ymax = std::max(ymax, xy[2 * i + 1]);
    }
    for (int y = std::max(0, static_cast<int>(std::floor(ymin)));
         y <= std::min(h_ - 1, static_cast<int>(std::ceil(ymax))); ++y) {
        double sy = y + 0.5;
        std::vector<double> xs;
        for (size_t i = 0; i < n; ++i) {
            double ax = xy[2 * i], ay = xy[2 * i + 1];
            double bx = xy[2 * ((i + 1) % n)], by = xy[2 * ((i + 1) % n) + 1];
            // The half-open test counts a vertex lying on the scanline only once and skips
            // horizontal edges, which keeps by - ay away from zero.
            if ((ay <= sy && by > sy) || (by <= sy && ay > sy))
                xs.push_back(ax + (sy - ay) / (by - ay) * (bx - ax));
        }
        std::sort(xs.begin(), xs.end());
        // Fills the pixels whose centres lie between each pair of crossings. For example,
        // crossings at 2.0 and 5.0 fill x 2 to 4.
        for (size_t k = 0; k + 1 < xs.size(); k += 2)
            for (int x = static_cast<int>(std::ceil(xs[k] - 0.5));
                 x <= static_cast<int>(std::floor(xs[k + 1] - 0.5)); ++x)
                Set(x, y, c);
    }
}

void Image::Blit(const Image& src, int x, int y) {
    for (int j = 0; j < src.h(); ++j)
        for (int i = 0; i < src.w(); ++i) {
            Rgb c = src.At(i, j);
            if (c.a == 0) continue;
            // An opaque pixel replaces the target. A partial pixel mixes by a/255 and keeps the
            // larger alpha: alpha 128 over an opaque pixel mixes about halfway and leaves alpha at
            // 255.
            if (c.a == 255)
                Set(x + i, y + j, c);
            else if (In(x + i, y + j)) {
                Rgb& d = Ref(x + i, y + j);
                Rgb m = Mix(d, c, c.a / 255.0);
                m.a = std::max(d.a, c.a);
                d = m;
            }
        }
}

// Nearest-neighbour scaling: each source pixel becomes a scale×scale block, and any non-zero alpha
// replaces the target without mixing.
void Image::BlitScaled(const Image& src, int x, int y, int scale) {
    for (int j = 0; j < src.h() * scale; ++j)
        for (int i = 0; i < src.w() * scale; ++i) {
            Rgb c = src.At(i / scale, j / scale);
            if (c.a != 0) Set(x + i, y + j, c);
        }
}

Image Image::Crop(int x, int y, int w, int h) const {
    // The output starts clear, so source pixels that fall outside the image leave clear padding.
    Image out(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (In(x + i, y + j)) out.Ref(i, j) = At(x + i, y + j);
    return out;
}

Image Image::Mirrored() const {
    Image out(w_, h_);
    for (int j = 0; j < h_; ++j)
        for (int i = 0; i < w_; ++i) out.Ref(w_ - 1 - i, j) = At(i, j);
    return out;
}

void Image::Outline(Rgb c, bool diagonals) {
    // Solidity is captured before anything is painted, so newly outlined pixels do not count as
    // solid; the outline stays one pixel thick and touches only pixels that were clear.
    std::vector<char> solid(px_.size());
    for (size_t i = 0; i < px_.size(); ++i) solid[i] = px_[i].a != 0;
    auto isSolid = [&](int x, int y) {
        return In(x, y) && solid[static_cast<size_t>(y) * w_ + x];
    };
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            if (isSolid(x, y)) continue;
            bool touch = isSolid(x - 1, y) || isSolid(x + 1, y) || isSolid(x, y - 1) ||
                         isSolid(x, y + 1);
            if (diagonals)
                touch = touch || isSolid(x - 1, y - 1) || isSolid(x + 1, y - 1) ||
                        isSolid(x - 1, y + 1) || isSolid(x + 1, y + 1);
            if (touch) Ref(x, y) = c;
        }
}

uint32_t Random::Next() {
    // splitmix64: small, fast and the same everywhere
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    // Returns the high 32 bits of the mixed 64-bit value.
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

// Reduces by modulo into 0..n-1; an n of zero or less gives 0.
int Random::Int(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint32_t>(n)); }

// Divides by 2^32, so the result lies in [0, 1) and never reaches 1.
double Random::Unit() { return Next() / 4294967296.0; }

namespace {
// Hashes the lattice point with the seed using wrapping 32-bit arithmetic, then scales the low 24
// bits to the range 0..1.
double Lattice(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / 16777215.0;
}
// This is smoothstep: its slope is zero at 0 and at 1, so neighbouring cells join without creases,
// and Smooth(0.5) is 0.5.
double Smooth(double t) { return t * t * (3 - 2 * t); }
}  // namespace

// Each octave blends four lattice values bilinearly, then doubles the frequency, halves the
// amplitude and moves to seed + o. Dividing by the total amplitude keeps the result in 0..1: three
// octaves sum 1 + 0.5 + 0.25 = 1.75.
double Noise(double x, double y, uint32_t seed, int octaves) {
    double sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
        double fx = Smooth(x - xi), fy = Smooth(y - yi);
        double a = Lattice(xi, yi, seed + o), b = Lattice(xi + 1, yi, seed + o);
        double c = Lattice(xi, yi + 1, seed + o), d = Lattice(xi + 1, yi + 1, seed + o);
        sum += amp * ((a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy);
        norm += amp;
        amp *= 0.5;
        x *= 2;
        y *= 2;
    }
    return sum / norm;
}

}  // namespace kvassets
