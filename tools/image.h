// RGBA raster and the drawing helpers every asset maker shares.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kvassets {

constexpr double kPi = 3.14159265358979323846;

struct Rgb {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

constexpr Rgb kClear{0, 0, 0, 0};
constexpr Rgb kKey{190, 179, 145, 255};   // the colour the game treats as transparent

Rgb Mix(Rgb a, Rgb b, double t);           // t = 0 gives a, 1 gives b; alpha from a
Rgb Scale(Rgb c, double f);                // brightness factor, clamped
Rgb Hex(uint32_t rgb);

class Image {
public:
    Image() = default;
    Image(int w, int h, Rgb fill = kClear);

    int w() const { return w_; }
    int h() const { return h_; }
    bool In(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
    Rgb At(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x]; }
    Rgb& Ref(int x, int y) { return px_[static_cast<size_t>(y) * w_ + x]; }
    const std::vector<Rgb>& Pixels() const { return px_; }

    void Set(int x, int y, Rgb c);              // clipped, replaces
    void Blend(int x, int y, Rgb c, double t);  // clipped, mixes t of c over what is there
    void Fill(Rgb c);
    void Rect(int x0, int y0, int x1, int y1, Rgb c);   // inclusive corners
    void Frame(int x0, int y0, int x1, int y1, Rgb c);
    void Disc(double cx, double cy, double r, Rgb c);
    void Ellipse(double cx, double cy, double rx, double ry, Rgb c);
    void Line(int x0, int y0, int x1, int y1, Rgb c);
    void Polygon(const std::vector<double>& xy, Rgb c);   // x0, y0, x1, y1, ... filled
    void Blit(const Image& src, int x, int y);            // keeps what is under clear pixels
    void BlitScaled(const Image& src, int x, int y, int scale);
    Image Crop(int x, int y, int w, int h) const;
    Image Mirrored() const;
    /// Darkens the clear pixels that touch the figure, so a small sprite reads on any ground.
    void Outline(Rgb c, bool diagonals = false);

private:
    int w_ = 0, h_ = 0;
    std::vector<Rgb> px_;
};

/// Deterministic generator: the same seed gives the same art on every machine.
class Random {
public:
    explicit Random(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint32_t Next();
    int Int(int n);              // 0..n-1
    double Unit();               // 0..1
    double Range(double a, double b) { return a + (b - a) * Unit(); }

private:
    uint64_t s_;
};

/// Smooth value noise in 0..1, tiling-free; octaves add detail.
double Noise(double x, double y, uint32_t seed, int octaves = 1);

}  // namespace kvassets
