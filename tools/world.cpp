// The strategic map, the eleven battlefields and the four scene pictures.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "data/campaign_state.h"
#include "tools/output.h"

namespace kvassets {

namespace {

// Draws every picture the campaign needs: a 640×480 strategic map, eleven 640×480 battlefield
// backdrops and four 200×160 framed scene pictures, handing each to Output as a BMP or JPG. The
// map is built from two per-pixel caches: a land field, where values above zero are land, and the
// nearest territory to each pixel. Later passes colour, border, river, decorate and darken the map
// by reading those caches. Territory positions come from kTerritoryTable, and kTerritoryLand must
// list one terrain per territory in the same order. Every generator uses fixed seeds, so each run
// draws the same pictures.
double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// --- the map --------------------------------------------------------------------------------

enum class Land {
    // Each terrain picks a base colour in LandColour and decides which scenery the map scatters
    // over it.
    Plains, Farm, Snow, Volcano, Peaks, Hills, Badlands, Forest, MagicForest, Blight, RedRock,
    Abyss, Ash, Steppe, Bamboo, Isle
};

// What the country around each territory looks like, in territory order.
const Land kTerritoryLand[30] = {
    Land::Farm,   Land::Snow,  Land::Volcano, Land::Hills,  Land::Peaks,    Land::Plains,
    Land::Hills,  Land::Badlands, Land::Farm, Land::Plains, Land::Hills,    Land::Farm,
    Land::RedRock, Land::Plains, Land::MagicForest, Land::Blight, Land::Plains, Land::Farm,
    Land::Forest, Land::Farm,  Land::Hills,   Land::Plains, Land::Steppe,   Land::Farm,
    Land::Plains, Land::Abyss, Land::Ash,     Land::Steppe, Land::Bamboo,   Land::Isle,
};

Rgb LandColour(Land l) {
    switch (l) {
    case Land::Plains: return Hex(0x7CB050);
    case Land::Farm: return Hex(0x98B458);
    case Land::Snow: return Hex(0xC8D8E6);
    case Land::Volcano: return Hex(0x6A5048);
    case Land::Peaks: return Hex(0x8A8478);
    case Land::Hills: return Hex(0x8AA050);
    case Land::Badlands: return Hex(0x9A8058);
    case Land::Forest: return Hex(0x3E7A38);
    case Land::MagicForest: return Hex(0x2E8060);
    case Land::Blight: return Hex(0x5A4868);
    case Land::RedRock: return Hex(0xB86840);
    case Land::Abyss: return Hex(0x302038);
    case Land::Ash: return Hex(0x6A6468);
    case Land::Steppe: return Hex(0xC8B070);
    case Land::Bamboo: return Hex(0x4E9A48);
    case Land::Isle: return Hex(0x90C070);
    }
    // Reached only for a value outside the enumerators; it repeats the Plains colour so the
    // function always returns a colour.
    return Hex(0x7CB050);
}

// Land where the field is above zero: blobs around the territories, roughened by noise.
double LandField(double x, double y) {
    // Starting at -1 keeps a point far from every territory as sea. Each blob is 1 − d/78, which
    // is 1 at a territory's centre and 0 at 78 pixels; a point 39 pixels from the nearest centre
    // scores 0.5.
    double f = -1;
    for (int t = 0; t < 30; ++t) {
        // Territory 29's island is added separately at the end, after the sea cuts, so it survives
        // them.
        if (t == 29) continue;   // the sea palace stands in the sea
        double dx = x - kTerritoryTable[t].x, dy = y - kTerritoryTable[t].y;
        double d = std::sqrt(dx * dx + dy * dy);
        f = std::max(f, 1.0 - d / 78.0);
    }
    // Keep the far south and the east as open sea, and roughen the coast.
    f -= Clamp01((y - 400) / 50.0) * 0.9;
    // The cuts ramp in: at y = 425 the south term removes 0.5 × 0.9 = 0.45, and from y = 450 it
    // removes the full 0.9. The east term removes the full 0.8 from x = 630.
    f -= Clamp01((x - 590) / 40.0) * 0.8;
    // Subtracting 0.5 centres the noise, so a noise value of 0.9 raises the field by 0.3 and a
    // value of 0.1 lowers it by 0.3.
    f += (Noise(x / 46.0, y / 46.0, 5, 4) - 0.5) * 0.75;
    // A small island for the sea palace.
    double ix = x - 600, iy = y - 128;
    // Weighting the x distance by 1.2 narrows the island across. Before noise, this term is
    // positive only where the weighted distance from (600, 128) is under 19 × 0.65 ≈ 12.35 pixels.
    f = std::max(f, 1.0 - std::sqrt(ix * ix * 1.2 + iy * iy) / 19.0 - 0.35 +
                        (Noise(x / 9.0, y / 9.0, 9, 2) - 0.5) * 0.3);
    return f;
}

// Unlike LandField, territory 29 is included here, so pixels around the island belong to the sea
// palace.
int NearestTerritory(double x, double y) {
    // Borders wander a little so regions look grown rather than cut.
    double wx = x + (Noise(x / 38.0, y / 38.0, 21, 3) - 0.5) * 36;
    double wy = y + (Noise(x / 38.0, y / 38.0, 22, 3) - 0.5) * 36;
    int best = 0;
    // The huge start value makes territory 0 win the first comparison. The strict < keeps the
    // lower index on a tie.
    double bd = 1e18;
    for (int t = 0; t < 30; ++t) {
        double dx = wx - kTerritoryTable[t].x, dy = wy - kTerritoryTable[t].y;
        double d = dx * dx + dy * dy;
        if (d < bd) {
            bd = d;
            best = t;
        }
    }
    return best;
}

// Every tree draws its dark shape first and its leaf-coloured shape over it, so a darker rim stays
// visible. Pines are two stacked triangles; broadleaf trees are two offset discs plus one
// highlight pixel.
void Tree(Image& m, int x, int y, Rgb leaf, bool pine) {
    Rgb dark = Scale(leaf, 0.65), light = Mix(leaf, Hex(0xFFFFC0), 0.25);
    m.Rect(x, y + 2, x, y + 3, Hex(0x5A3A20));
    if (pine) {
        m.Polygon({x - 3.0, y + 2.5, x + 4.0, y + 2.5, x + 0.5, y - 5.0}, dark);
        m.Polygon({x - 2.0, y + 1.0, x + 2.0, y + 1.0, x + 0.5, y - 4.0}, leaf);
    } else {
        m.Disc(x + 0.5, y - 0.5, 3.2, dark);
        m.Disc(x, y - 1, 2.4, leaf);
        m.Set(x - 1, y - 2, light);
    }
}

// The whole triangle is drawn dark, then its left half is redrawn light, which lights the left
// face. The snow cap runs from 0.72 × size to 1.1 × size above the base; for size 20 that is rows
// y − 14.4 to y − 22.
void Mountain(Image& m, int x, int y, int size, Rgb rock, bool snowCap) {
    Rgb dark = Scale(rock, 0.7), light = Mix(rock, Hex(0xFFFFFF), 0.25);
    m.Polygon({x - size * 1.0, y + 0.5, x + size * 1.0, y + 0.5, x + 0.0, y - size * 1.1}, dark);
    m.Polygon({x - size * 1.0, y + 0.5, x + 0.0, y + 0.5, x + 0.0, y - size * 1.1}, light);
    if (snowCap)
        m.Polygon({x - size * 0.35, y - size * 0.72, x + size * 0.35, y - size * 0.72, x + 0.0,
                   y - size * 1.1},
                  Hex(0xF8F8FF));
}

void House(Image& m, int x, int y, Rgb roof) {
    m.Rect(x - 2, y - 1, x + 2, y + 2, Hex(0xE8D8B8));
    m.Polygon({x - 3.5, y - 0.5, x + 3.5, y - 0.5, x + 0.0, y - 4.0}, roof);
    m.Set(x, y + 1, Hex(0x5A3A20));
}

void Castle(Image& m, int x, int y, Rgb wall, Rgb roof) {
    Rgb dark = Scale(wall, 0.7);
    m.Rect(x - 10, y - 6, x + 10, y + 4, wall);
    m.Rect(x - 10, y - 6, x - 7, y + 4, dark);
    // k takes the values −10, −7, −4, −1, 2, 5 and 8, which gives seven two-pixel merlons along
    // the wall top.
    for (int k = -10; k <= 10; k += 3) m.Rect(x + k, y - 8, x + k + 1, y - 7, wall);
    m.Rect(x - 4, y - 14, x + 4, y - 6, wall);
    m.Polygon({x - 5.5, y - 13.5, x + 5.5, y - 13.5, x + 0.0, y - 20.0}, roof);
    // The left tower is drawn in the dark shade and the right tower in the wall colour, matching
    // the shaded left strip of the main wall.
    m.Rect(x - 13, y - 10, x - 10, y + 4, dark);
    m.Rect(x + 10, y - 10, x + 13, y + 4, wall);
    m.Polygon({x - 14.0, y - 9.5, x - 9.0, y - 9.5, x - 11.5, y - 14.0}, roof);
    m.Polygon({x + 9.0, y - 9.5, x + 14.0, y - 9.5, x + 11.5, y - 14.0}, roof);
    m.Rect(x - 2, y, x + 1, y + 4, Hex(0x3A2818));
}

// Draws a fixed picture at the territory's table position. Several cases draw from rng and the
// rest do not, so each call changes the random values seen by every later territory.
void Landmark(Image& m, int t, Random& rng) {
    int x = kTerritoryTable[t].x, y = kTerritoryTable[t].y;
    switch (t) {
    case 0: Castle(m, x + 2, y - 4, Hex(0xE0DCD0), Hex(0x3050B0)); break;
    case 2:   // the dragon's fire mountain
        Mountain(m, x, y + 8, 26, Hex(0x5A4038), false);
        m.Polygon({x - 5.0, y - 19.0, x + 5.0, y - 19.0, x + 2.0, y - 21.0, x - 2.0, y - 21.0}, Hex(0xF05010));
        m.Line(x, y - 19, x - 6, y - 6, Hex(0xE04010));
        m.Line(x + 1, y - 19, x + 5, y - 2, Hex(0xE86020));
        // Six smoke puffs step up and to the right, each 3 pixels higher, with radius growing from
        // 2 to 4.
        for (int k = 0; k < 6; ++k) m.Disc(x - 2 + k, y - 24 - 3 * k, 2 + k * 0.4, Hex(0x605858));
        break;
    case 4:   // two peaks
        Mountain(m, x - 8, y + 10, 18, Hex(0x807868), true);
        Mountain(m, x + 10, y + 10, 20, Hex(0x8A8272), true);
        break;
    // These territories share one castle style with red roofs.
    case 6: case 11: case 19: case 20: case 23:
        Castle(m, x, y - 2, Hex(0xD8D0C0), Hex(0xA03828));
        break;
    case 7:   // cave mouth among rocks
        Mountain(m, x, y + 6, 16, Hex(0x8A7050), false);
        m.Ellipse(x, y + 2, 5, 4, Hex(0x201410));
        break;
    case 12:   // the vermilion fortress
        Castle(m, x, y - 2, Hex(0xC84830), Hex(0xF0B020));
        break;
    case 14:   // spirit forest: tall trees with glowing lights
        for (int k = 0; k < 14; ++k)
            Tree(m, x - 18 + rng.Int(36), y - 14 + rng.Int(26), Hex(0x30A070), false);
        for (int k = 0; k < 10; ++k)
            m.Set(x - 20 + rng.Int(40), y - 16 + rng.Int(30), Hex(0xC0FFE0));
        break;
    case 15:   // demon temple: dark pillars and a purple glow
        m.Disc(x, y, 16, Hex(0x3A2448));
        m.Rect(x - 11, y - 4, x + 11, y + 6, Hex(0x282030));
        m.Polygon({x - 13.0, y - 3.5, x + 13.0, y - 3.5, x + 0.0, y - 14.0}, Hex(0x402850));
        for (int k = -8; k <= 8; k += 4) m.Rect(x + k, y - 3, x + k + 1, y + 6, Hex(0x806090));
        m.Disc(x, y - 7, 2, Hex(0xE060F0));
        break;
    case 18:
        for (int k = 0; k < 16; ++k)
            Tree(m, x - 20 + rng.Int(40), y - 14 + rng.Int(28), Hex(0x3C8A38), k % 3 == 0);
        break;
    case 22:   // the warriors' guild: an arena
        m.Ellipse(x, y, 13, 8, Hex(0xB89868));
        m.Ellipse(x, y, 9, 5, Hex(0xD8C090));
        m.Rect(x + 8, y - 12, x + 10, y - 4, Hex(0x6A4828));
        m.Polygon({x + 10.0, y - 12.0, x + 16.0, y - 10.0, x + 10.0, y - 8.0}, Hex(0xD03020));
        break;
    case 25:   // the abyss: a chasm that swallows light
        // The ellipses are drawn from the outside in, each darker than the last: r = 24 gets
        // weight 0 and r = 2 gets 1 − 2/24 ≈ 0.92, so the centre reads as a deep hole.
        for (int r = 24; r > 0; r -= 2)
            m.Ellipse(x, y, r * 1.2, r * 0.8, Mix(Hex(0x3A2448), Hex(0x050008), 1.0 - r / 24.0));
        for (int k = 0; k < 30; ++k) {
            // Each step turns 0.7 radians and moves out 0.6 pixels, from radius 6 to 23.4. The
            // result is squashed 1.2 by 0.8 to match the chasm ellipses.
            double a = k * 0.7, rr = 6 + k * 0.6;
            m.Set(x + static_cast<int>(std::cos(a) * rr * 1.2), y + static_cast<int>(std::sin(a) * rr * 0.8),
                  Hex(0x9040C0));
        }
        break;
    case 26:   // the tower of the underworld king
        m.Rect(x - 4, y - 26, x + 4, y + 4, Hex(0x3A3440));
        m.Rect(x - 4, y - 26, x - 2, y + 4, Hex(0x2A2430));
        m.Polygon({x - 6.0, y - 25.5, x + 6.0, y - 25.5, x + 0.0, y - 36.0}, Hex(0x582868));
        m.Set(x, y - 18, Hex(0xF03030));
        m.Set(x, y - 10, Hex(0xF03030));
        break;
    case 28:   // hidden village among bamboo
        for (int k = 0; k < 12; ++k) {
            int bx = x - 18 + rng.Int(36), by = y - 12 + rng.Int(22);
            m.Rect(bx, by - 6, bx, by + 2, Hex(0x60B048));
            m.Set(bx + 1, by - 5, Hex(0x80D060));
        }
        House(m, x - 6, y + 6, Hex(0x404040));
        House(m, x + 7, y + 4, Hex(0x404040));
        break;
    case 29:   // the sea palace: white towers and blue domes on its island
        m.Rect(x - 10, y - 6, x + 10, y + 4, Hex(0xF0F0F0));
        m.Disc(x, y - 8, 6, Hex(0x40A0E0));
        m.Rect(x - 12, y - 12, x - 9, y + 4, Hex(0xE0E8F0));
        m.Rect(x + 9, y - 12, x + 12, y + 4, Hex(0xE0E8F0));
        m.Disc(x - 10.5, y - 13, 2.5, Hex(0x40A0E0));
        m.Disc(x + 10.5, y - 13, 2.5, Hex(0x40A0E0));
        m.Set(x, y - 15, Hex(0xF0D040));
        break;
    // Covers territories 1, 3, 5, 8, 9, 10, 13, 16, 17, 21, 24 and 27, each drawn as four randomly
    // placed houses in alternating roof colours.
    default:   // towns and villages
        for (int k = 0; k < 4; ++k)
            House(m, x - 12 + rng.Int(24), y - 8 + rng.Int(16), k % 2 ? Hex(0xA04028) : Hex(0x8A5A30));
        break;
    }
}

// Order matters here. The caches are filled first because every later pass reads them. Scenery and
// landmarks come after borders and rivers so they sit on top, and the rim comes last so it darkens
// everything.
Image Map() {
    const int W = 640, H = 480;
    Image m(W, H);
    // Both caches are indexed as y * W + x, one entry per pixel.
    std::vector<double> field(W * H);
    std::vector<int> owner(W * H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            field[y * W + x] = LandField(x, y);
            owner[y * W + x] = NearestTerritory(x, y);
        }
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            double f = field[y * W + x];
            double n = Noise(x / 7.0, y / 7.0, 31, 3);
            Rgb c;
            if (f < 0) {
                // Sea: darker away from the coast, with a soft swell.
                double depth = Clamp01(-f * 2.2);
                c = Mix(Hex(0x5AA8D8), Hex(0x1E4A8A), depth);
                c = Scale(c, 0.94 + 0.1 * n);
                // The band where f is just below zero is lightened as surf along the coast.
                if (f > -0.04) c = Mix(c, Hex(0xB8E0F0), 0.5);
            } else {
                Land l = kTerritoryLand[owner[y * W + x]];
                c = LandColour(l);
                // Altitude shading from the field's slope makes the land read as relief.
                double sx = LandField(x + 2, y) - f, sy = LandField(x, y + 2) - f;
                double shade = 1.0 + (sy - sx) * 1.6;
                c = Scale(c, (0.9 + 0.18 * n) * std::clamp(shade, 0.8, 1.15));
                if (l == Land::Snow) c = Mix(c, Hex(0xF0F6FF), 0.35 * n);
                // Land with f from 0 up to 0.05 becomes sand, which together with the surf band
                // forms the coastline.
                if (f < 0.05) c = Mix(c, Hex(0xE8D8A0), 0.7);   // beach
            }
            m.Ref(x, y) = c;
        }
    // Borders between the territories' lands, drawn dotted.
    for (int y = 1; y < H; ++y)
        for (int x = 1; x < W; ++x) {
            // The loops start at 1 so the left and upper neighbours exist. Pixels near the coast
            // are skipped so beaches and sea get no border dots.
            if (field[y * W + x] < 0.06) continue;
            int o = owner[y * W + x];
            // A border pixel is one whose owner differs from its left or upper neighbour. Skipping
            // every third diagonal, where (x + y) % 3 == 0, leaves gaps so the line looks dotted.
            if ((o != owner[y * W + x - 1] || o != owner[(y - 1) * W + x]) && ((x + y) % 3 != 0))
                m.Ref(x, y) = Scale(m.At(x, y), 0.72);
        }
    // Rivers from the high country down to the sea.
    const std::vector<std::vector<double>> kRivers = {
        {140, 62, 168, 120, 172, 200, 250, 262, 296, 302},
        {412, 58, 420, 110, 452, 190, 480, 270, 470, 330},
        {60, 140, 100, 190, 112, 250, 96, 330, 70, 400},
    };
    // k steps over coordinate pairs, and k + 3 < size ensures the next point exists. Each segment
    // is sampled 61 times with t running from 0 to 1 inclusive, so shared joints are drawn twice.
    for (const auto& r : kRivers)
        for (size_t k = 0; k + 3 < r.size(); k += 2)
            for (int i = 0; i <= 60; ++i) {
                double t = i / 60.0;
                double x = r[k] + (r[k + 2] - r[k]) * t, y = r[k + 1] + (r[k + 3] - r[k + 1]) * t;
                // Only x is shifted by noise, which makes the river meander sideways.
                x += (Noise(x / 20.0, y / 20.0, 91, 2) - 0.5) * 14;
                int ix = static_cast<int>(x), iy = static_cast<int>(y);
                // The In check comes first so the field array is never read outside the image. Sea
                // samples are dropped, so rivers stop at the coast.
                if (!m.In(ix, iy) || field[iy * W + ix] < 0) continue;
                m.Disc(x, y, 1.4, Hex(0x3A78C0));
                m.Set(ix, iy, Hex(0x70B0E8));
            }
    // With a fixed seed the scenery is the same on every run. This generator then feeds Landmark,
    // so changing any draw in the scenery loop also moves the landmark trees and houses.
    Random rng(77);
    // Scattered scenery, kept clear of the spots where the game stands its figures.
    for (int k = 0; k < 2600; ++k) {
        int x = rng.Int(W), y = rng.Int(H);
        if (field[y * W + x] < 0.1) continue;
        int o = owner[y * W + x];
        double dx = x - kTerritoryTable[o].x, dy = y - kTerritoryTable[o].y;
        if (dx * dx + dy * dy < 22 * 22) continue;
        Land l = kTerritoryLand[o];
        switch (l) {
        case Land::Forest: case Land::MagicForest: Tree(m, x, y, LandColour(l), rng.Int(3) == 0); break;
        case Land::Bamboo: if (rng.Int(2)) Tree(m, x, y, Hex(0x5AAA50), false); break;
        case Land::Snow: if (rng.Int(5) == 0) Tree(m, x, y, Hex(0x5A8A70), true); break;
        case Land::Peaks: if (rng.Int(3) == 0) Mountain(m, x, y, 7 + rng.Int(5), Hex(0x8A8474), true); break;
        case Land::Volcano: if (rng.Int(3) == 0) Mountain(m, x, y, 6 + rng.Int(5), Hex(0x5A4A44), false); break;
        // Hills draw a second number, for a possible tree, only when the mountain draw fails.
        case Land::Hills: if (rng.Int(6) == 0) Mountain(m, x, y, 4 + rng.Int(3), Hex(0x7A9048), false); else if (rng.Int(4) == 0) Tree(m, x, y, Hex(0x4A8A40), false); break;
        case Land::Badlands: if (rng.Int(5) == 0) Mountain(m, x, y, 4 + rng.Int(3), Hex(0x8A6A48), false); break;
        case Land::RedRock: if (rng.Int(5) == 0) Mountain(m, x, y, 4 + rng.Int(4), Hex(0xA85838), false); break;
        case Land::Blight: if (rng.Int(5) == 0) Tree(m, x, y, Hex(0x403050), true); break;
        case Land::Ash: if (rng.Int(6) == 0) Mountain(m, x, y, 4, Hex(0x4A4448), false); break;
        case Land::Plains: case Land::Isle: if (rng.Int(9) == 0) Tree(m, x, y, Hex(0x4A8A38), false); break;
        case Land::Farm:
            if (rng.Int(4) == 0) {
                // A farm patch is a rectangle from (x, y) to (x + 5, y + 3) in one of two crop
                // colours.
                Rgb field2 = rng.Int(2) ? Hex(0xC8C060) : Hex(0x90A848);
                m.Rect(x, y, x + 5, y + 3, field2);
            }
            break;
        case Land::Steppe: if (rng.Int(12) == 0) Tree(m, x, y, Hex(0x8A9A48), false); break;
        // Abyss gets no scenery. The switch names all sixteen terrains, so every land kind is
        // handled.
        case Land::Abyss: break;
        }
    }
    // Landmarks are drawn after the scattered scenery, in territory order, so they cover any
    // scenery beneath them.
    for (int t = 0; t < 30; ++t) Landmark(m, t, rng);
    // A soft dark rim so the menus drawn over the map hold the eye in the middle.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // v reaches 1 from 24 pixels inside the edge, so only the outer 24-pixel band darkens.
            // At x = 12 the factor is 0.7 + 0.3 × 0.5 = 0.85, and an edge pixel gets 0.7.
            double ex = std::min(x, W - 1 - x) / 24.0, ey = std::min(y, H - 1 - y) / 24.0;
            double v = Clamp01(std::min(ex, ey));
            if (v < 1) m.Ref(x, y) = Scale(m.At(x, y), 0.7 + 0.3 * v);
        }
    return m;
}

// --- battlefields ---------------------------------------------------------------------------

struct Field {
    // Colours are stored as 0xRRGGBB integers and turned into colours through Hex where they are
    // used. kind picks the texture branches in Battlefield.
    uint32_t skyTop, skyBottom, far, ground, groundDark, detail;
    int kind;   // 0 grass, 1 sand, 2 paving, 3 ash, 4 rock, 5 forest, 6 snow, 7 lava, 8 red, 9 swamp, 10 abyss
};

// Indexed by battlefield number; the same number also names the output file through
// MakeBattlefield.
const Field kFields[11] = {
    {0xA8C8E8, 0xE8F0F8, 0xC8D8E8, 0xE8EEF4, 0xC0CCD8, 0xFFFFFF, 6},   // 0 snowfield
    {0x70A8E0, 0xF0E0B0, 0xD8A860, 0xE0B870, 0xC09050, 0xF0D090, 1},   // 1 desert
    {0x7090C0, 0xC8D0D8, 0x8A8478, 0x9A9488, 0x7A7468, 0xB0AAA0, 2},   // 2 castle ground
    {0x3A3040, 0x807078, 0x4A4048, 0x6A6064, 0x4A4448, 0x8A8084, 3},   // 3 ashen waste
    {0x88B0D8, 0xD0E0E8, 0x8A8A88, 0x9A8E78, 0x7A6E5A, 0xB0A890, 4},   // 4 mountain pass
    {0x80B0D0, 0xC8E0D0, 0x2E5A2E, 0x5A8A40, 0x3E6A2E, 0x7AAA50, 5},   // 5 forest
    {0x70A8E8, 0xD0E8F8, 0x7AA870, 0x78B050, 0x5A9040, 0x98C868, 0},   // 6 grassland
    {0x301818, 0xA04020, 0x3A2820, 0x4A3830, 0x2A2020, 0xF06010, 7},   // 7 volcano
    {0xE0A070, 0xF8D8A0, 0xB05030, 0xC07848, 0xA05838, 0xD89868, 8},   // 8 red canyon
    {0x8098A0, 0xC0D0C8, 0x4A6048, 0x5A7048, 0x3A5038, 0x6A8A70, 9},   // 9 swamp
    {0x100818, 0x402058, 0x201030, 0x2A2038, 0x18101E, 0x8040C0, 10},  // 10 abyss
};

// The picture is laid out in fixed bands: sky in rows 0 to 104, then the far country rising into
// it, then the field in rows 105 to 404, then the status panel in rows 405 to 479.
Image Battlefield(int index) {
    const Field& fd = kFields[index];
    Image img(640, 480);
    // For example, index 3 gives rng seed 1003 and noise seed 521. The noise layers use seed, seed
    // + 1, seed + 2 and seed + 3 so each layer differs.
    Random rng(1000 + index);
    uint32_t seed = 500 + index * 7;
    // Sky and the far country above the field.
    for (int y = 0; y < 105; ++y)
        for (int x = 0; x < 640; ++x)
            img.Ref(x, y) = Mix(Hex(fd.skyTop), Hex(fd.skyBottom), y / 104.0);
    for (int x = 0; x < 640; ++x) {
        // The skyline height is 30 + 40 × noise. Kind 2 replaces it with alternating 52 and 44
        // every 40 pixels, and kind 5 uses faster-changing noise for treetops.
        double hgt = 30 + 40 * Noise(x / 90.0, 0.5, seed, 3);
        if (fd.kind == 2) hgt = (x / 40) % 2 ? 52 : 44;   // battlements
        if (fd.kind == 5) hgt = 50 + 30 * Noise(x / 12.0, 1.5, seed, 2);
        // A height of 52 fills rows 53 to 104 with the far colour.
        for (int y = static_cast<int>(105 - hgt); y < 105; ++y)
            img.Ref(x, y) = Scale(Hex(fd.far), 0.85 + 0.2 * Noise(x / 6.0, y / 6.0, seed + 1, 2));
    }
    // Volcano and ash fields get five trapezoid cones; volcano cones also get a glowing rim at row
    // 30.
    if (fd.kind == 7 || fd.kind == 3)
        for (int k = 0; k < 5; ++k) {
            int x = 60 + rng.Int(520);
            img.Polygon({x - 40.0, 105, x + 40.0, 105, x + 8.0, 30, x - 8.0, 30}, Scale(Hex(fd.far), 0.8));
            if (fd.kind == 7) img.Rect(x - 6, 30, x + 6, 33, Hex(0xF06010));
        }
    // The field itself: texture first, then scattered detail.
    for (int y = 105; y < 405; ++y)
        for (int x = 0; x < 640; ++x) {
            double n = Noise(x / 40.0, y / 24.0, seed + 2, 4);
            double fine = Noise(x / 3.0, y / 3.0, seed + 3, 1);
            // n of 0.0714 or less gives pure dark ground, and n of 0.7857 or more gives pure
            // ground.
            Rgb c = Mix(Hex(fd.groundDark), Hex(fd.ground), Clamp01(n * 1.4 - 0.1));
            c = Scale(c, 0.94 + 0.1 * fine);
            // Horizontal joints fall every 24 rows. Vertical joints fall every 32 pixels, shifted
            // 16 pixels per course so the stones stagger; in the second course, joints sit at x =
            // 16, 48 and so on.
            if (fd.kind == 2 && ((y - 105) % 24 == 0 || ((x + ((y - 105) / 24) * 16) % 32 == 0)))
                c = Scale(c, 0.75);   // paving joints
            if (fd.kind == 9 && n < 0.42) c = Mix(Hex(0x3A5058), Hex(0x5A7880), fine);   // pools
            if (fd.kind == 10 && n < 0.35) c = Mix(Hex(0x08040C), Hex(0x301848), fine * 0.5);
            // Only n within 0.012 of 0.5 glows, which traces thin seams along one contour of the
            // noise.
            if (fd.kind == 7 && std::fabs(n - 0.5) < 0.012) c = Hex(0xF07020);   // lava seams
            img.Ref(x, y) = c;
        }
    // Details land in rows 108 to 401, inside the field and clear of the shaded bands at its
    // edges.
    for (int k = 0; k < 900; ++k) {
        int x = rng.Int(640), y = 108 + rng.Int(294);
        Rgb d = Hex(fd.detail);
        switch (fd.kind) {
        case 0: case 5: case 9:
            img.Set(x, y, d);
            img.Set(x - 1, y + 1, d);
            img.Set(x + 1, y + 1, Scale(d, 0.8));
            break;
        case 6:
            img.Set(x, y, d);
            break;
        // Kinds 1, 2, 3, 4, 7, 8 and 10 sometimes get a small dark stone and otherwise a single
        // detail pixel.
        default:
            if (rng.Int(3) == 0) img.Ellipse(x, y, 2 + rng.Int(2), 1.5, Scale(Hex(fd.groundDark), 0.85));
            else img.Set(x, y, d);
            break;
        }
    }
    // Where the field meets the far country, and where it ends above the panel.
    for (int x = 0; x < 640; ++x) {
        // Row 105 is darkened to mark the horizon. Rows 395 to 404 darken gradually toward the
        // panel, from a factor of 0.97 down to 0.7.
        img.Ref(x, 105) = Scale(img.At(x, 105), 0.7);
        for (int y = 395; y < 405; ++y) img.Ref(x, y) = Scale(img.At(x, y), 0.7 + 0.03 * (404 - y));
    }
    // The panel that holds the morale and stamina bars.
    for (int y = 405; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            img.Ref(x, y) = Scale(Hex(0x3A2E24), 0.85 + 0.2 * Noise(x / 30.0, y / 4.0, 77, 2));
    img.Rect(0, 405, 639, 407, Hex(0xB08840));
    img.Rect(0, 408, 639, 408, Hex(0x201810));
    // Two dark wells, spanning x0 to x0 + 307 on each half of the panel, sit behind the morale and
    // stamina bars.
    for (int side = 0; side < 2; ++side) {
        int x0 = side == 0 ? 10 : 322;
        img.Rect(x0, 430, x0 + 307, 467, Hex(0x18120E));
    }
    return img;
}

// --- scene pictures -------------------------------------------------------------------------

Image SceneFrame(Image pic) {
    // A gilded frame; the corners are cut so the map shows behind them.
    const int w = pic.w(), h = pic.h();
    // Three nested outlines give a dark, gold, then bronze edge. The picture is taken by value,
    // changed, and returned.
    pic.Frame(0, 0, w - 1, h - 1, Hex(0x3A2410));
    pic.Frame(1, 1, w - 2, h - 2, Hex(0xD8B050));
    pic.Frame(2, 2, w - 3, h - 3, Hex(0x8A6020));
    for (int k = 0; k < 4; ++k) {
        // In each corner, a triangle of 4 + 3 + 2 + 1 = 10 pixels is set to kClear.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4 - y; ++x) {
                pic.Set(x, y, kClear);
                pic.Set(w - 1 - x, y, kClear);
                pic.Set(x, h - 1 - y, kClear);
                pic.Set(w - 1 - x, h - 1 - y, kClear);
            }
    }
    return pic;
}

Image AudienceHall() {
    Image p(200, 160);
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 200; ++x) {
            // Mortar lines fall every 10 rows, and vertical joints every 16 pixels, shifted 8 on
            // odd courses; at y = 15 the joints are at x = 8, 24 and so on.
            bool mortar = y % 10 == 0 || (x + (y / 10 % 2) * 8) % 16 == 0;
            Rgb wall = Scale(Hex(0x9A8E80), 0.9 + 0.15 * Noise(x / 8.0, y / 8.0, 3, 2));
            p.Ref(x, y) = mortar ? Scale(wall, 0.8) : wall;
        }
    // The floor covers the lower part of the brick wall, so the bricks show only above row 70.
    p.Rect(0, 70, 199, 159, Hex(0x7A6048));   // floor
    for (int y = 70; y < 160; y += 12) p.Line(0, y, 199, y, Hex(0x6A5038));
    // The carpet narrows toward the throne to give depth, and a lighter, narrower copy lies inside
    // it.
    p.Polygon({88, 159, 112, 159, 106, 58, 94, 58}, Hex(0xB02030));   // carpet
    p.Polygon({91, 159, 109, 159, 104, 60, 96, 60}, Hex(0xD03040));
    p.Rect(84, 26, 116, 62, Hex(0x8A2030));   // throne
    p.Rect(88, 18, 112, 40, Hex(0xC03040));
    p.Frame(84, 18, 116, 62, Hex(0xE0B040));
    // k = 0 draws the left pillar and banner and k = 1 the right, so the hall is mirrored.
    for (int k = 0; k < 2; ++k) {
        int x = k ? 150 : 30;
        p.Rect(x, 0, x + 14, 150, Hex(0xC8C0B0));   // pillars
        p.Rect(x, 0, x + 3, 150, Hex(0xA8A090));
        p.Rect(x - 3, 146, x + 17, 155, Hex(0xB0A898));
        int bx = k ? 126 : 58;
        p.Rect(bx, 8, bx + 14, 44, Hex(0x3050B0));   // banners
        p.Polygon({bx + 0.0, 44, bx + 15.0, 44, bx + 7.5, 52}, Hex(0x3050B0));
        p.Disc(bx + 7, 22, 4, Hex(0xE0C040));
    }
    return SceneFrame(p);
}

Image DragonLair() {
    Image p(200, 160);
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 200; ++x) {
            double n = Noise(x / 14.0, y / 14.0, 41, 4);
            // The glow weakens linearly from (100, 70) and is zero from 110 pixels out; at most
            // 45% of the fire colour is mixed in.
            double glow = Clamp01(1.0 - std::hypot(x - 100.0, y - 70.0) / 110.0);
            p.Ref(x, y) = Mix(Scale(Hex(0x4A3428), 0.6 + 0.6 * n), Hex(0xC05020), glow * 0.45);
        }
    p.Ellipse(100, 135, 90, 22, Hex(0x5A4030));
    Random rng(43);
    for (int k = 0; k < 220; ++k) {   // the hoard
        double a = rng.Range(0, kPi), r = rng.Range(0, 1);
        // For angles between 0 and kPi, sin is not negative, so coins sit at or above row 138 and
        // heap up inside half an 80 × 18 ellipse.
        int x = static_cast<int>(100 + std::cos(a) * 80 * r), y = static_cast<int>(138 - std::sin(a) * 18 * r);
        p.Ellipse(x, y, 2, 1.2, rng.Int(4) ? Hex(0xF0C030) : Hex(0xC08818));
    }
    for (int k = 0; k < 14; ++k) {   // stalactites
        int x = rng.Int(200);
        p.Polygon({x - 4.0, 0, x + 4.0, 0, x + 0.0, 10.0 + rng.Int(20)}, Hex(0x3A2820));
    }
    return SceneFrame(p);
}

Image SwordShrine() {
    Image p(200, 160);
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 200; ++x) {
            double n = Noise(x / 12.0, y / 12.0, 51, 3);
            // Adding y / 400 brightens the ice toward the bottom, by about 0.4 at the last row.
            p.Ref(x, y) = Mix(Hex(0x8AB8D8), Hex(0xE0F0FF), n * 0.8 + y / 400.0);
        }
    Random rng(53);
    for (int k = 0; k < 18; ++k) {   // ice crystals
        int x = rng.Int(200), base = 150 - rng.Int(30);
        int hgt = 20 + rng.Int(40);
        p.Polygon({x - 5.0, base * 1.0, x + 5.0, base * 1.0, x + 1.0, base - hgt * 1.0}, Hex(0xB8E0F8));
        p.Line(x, base, x + 1, base - hgt, Hex(0xFFFFFF));
    }
    p.Rect(78, 62, 122, 78, Hex(0xD8E8F0));   // the altar
    p.Rect(84, 78, 116, 120, Hex(0xC0D4E0));
    p.Rect(72, 120, 128, 130, Hex(0xD8E8F0));
    p.Frame(84, 78, 116, 120, Hex(0x90A8C0));
    // Discs are drawn from radius 30 inward, each darker, so the halo deepens toward its centre.
    for (int r = 30; r > 0; r -= 3) p.Disc(100, 50, r, Mix(Hex(0xA8D0EC), Hex(0x6890C0), 1.0 - r / 30.0));
    return SceneFrame(p);
}

Image AbyssThrone() {
    Image p(200, 160);
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 200; ++x) {
            double a = std::atan2(y - 60.0, x - 100.0), r = std::hypot(x - 100.0, y - 60.0);
            // The sine of 3a + r/9 gives three arms that twist as they move out. Scaling by r/120
            // keeps the middle near black.
            double swirl = 0.5 + 0.5 * std::sin(a * 3 + r / 9.0);
            p.Ref(x, y) = Mix(Hex(0x0A0410), Hex(0x502070), swirl * Clamp01(r / 120.0) * 0.9);
        }
    Random rng(61);
    for (int k = 0; k < 9; ++k) {   // floating rocks
        int x = rng.Int(200), y = rng.Int(120);
        p.Polygon({x - 10.0, y * 1.0, x + 10.0, y * 1.0, x + 4.0, y + 8.0, x - 5.0, y + 7.0}, Hex(0x3A3048));
        p.Line(x - 10, y, x + 10, y, Hex(0x6A5A80));
    }
    p.Rect(80, 12, 120, 64, Hex(0x281830));   // throne of bone
    p.Frame(80, 12, 120, 64, Hex(0xC0B8A8));
    // Five spikes 8 pixels apart crown the throne, their tips at row 2.
    for (int k = 0; k < 5; ++k) p.Polygon({82.0 + 8 * k, 12, 88.0 + 8 * k, 12, 85.0 + 8 * k, 2}, Hex(0xC0B8A8));
    p.Polygon({60, 159, 140, 159, 112, 64, 88, 64}, Hex(0x201828));   // the path to it
    for (int k = 0; k < 40; ++k) p.Set(rng.Int(200), rng.Int(160), Hex(0xD080FF));
    return SceneFrame(p);
}

}  // namespace

// The map is written as a BMP.
void MakeMap(Output& out) { out.Bmp("system/map.bmp", Map()); }

void MakeBattlefield(Output& out, int field) {
    char name[40];
    // For example, field 7 is written as system/back_7.jpg. The buffer easily holds the prefix,
    // any int and the extension.
    std::snprintf(name, sizeof name, "system/back_%d.jpg", field);
    out.Jpg(name, Battlefield(field));
}

// The four pictures are written in a fixed order to the numbered files bamen1 to bamen4.
void MakeScenePictures(Output& out) {
    out.Bmp("system/bamen1.bmp", AudienceHall());
    out.Bmp("system/bamen2.bmp", DragonLair());
    out.Bmp("system/bamen3.bmp", SwordShrine());
    out.Bmp("system/bamen4.bmp", AbyssThrone());
}

}  // namespace kvassets
