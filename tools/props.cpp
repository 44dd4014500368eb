// Small sheets of the battle and the scenes: digits, balloons, items, flames, diagram cells,
// pit, stone, fence, the bar frame and the speech-balloon tail.
#include <cmath>

#include "tools/output.h"
#include "tools/pixelart.h"

namespace kvassets {

namespace {

const Rgb kInk = Hex(0x201818);
const Rgb kWhite = Hex(0xFFFFFF);

// Digits are white so the game can tint them red or blue; the last cell stands for 10 and more.
Image Digits() {
    // Each glyph is 3 wide and 5 tall and is stamped at x = 3n, so the ten glyphs exactly fill the
    // 30 x 5 sheet.
    static const Rows kGlyph[10] = {
        {".#.", "##.", ".#.", ".#.", "###"}, {"##.", "..#", ".#.", "#..", "###"},
        {"##.", "..#", ".#.", "..#", "##."}, {"#.#", "#.#", "###", "..#", "..#"},
        {"###", "#..", "##.", "..#", "##."}, {".##", "#..", "###", "#.#", "###"},
        {"###", "..#", ".#.", ".#.", ".#."}, {"###", "#.#", "###", "#.#", "###"},
        {"###", "#.#", "###", "..#", "##."}, {"#.#", ".#.", "###", ".#.", "#.#"},
    };
    Image img(30, 5);
    // Only '#' is in the palette, so '.' cells keep the sheet's pixel; Output::Bmp turns that
    // pixel into the key colour when its alpha is zero.
    for (int n = 0; n < 10; ++n) Stamp(img, 3 * n, 0, kGlyph[n], {{'#', kWhite}});
    return img;
}

// Ten 14 x 18 cells, five per row: each one is the shared balloon with one symbol stamped on its
// round part.
Image Balloons() {
    const Rgb red = Hex(0xE02828), blue = Hex(0x2850D8), green = Hex(0x20A040),
              gold = Hex(0xF0B818), purple = Hex(0x8040B0), grey = Hex(0x505050);
    // Each symbol is at most 10 x 10, centred in the balloon's round part.
    struct Sym {
        Rows rows;
        Palette pal;
    };
    // Each symbol carries its own palette, and the last one uses 'o' for a second colour;
    // characters missing from a palette leave the balloon's white beneath them.
    const Sym kSym[10] = {
        {{"..#..#....", "..#..#....", "..#..#....", "..#..#....", "..#..#....", "..#..#....",
          "..........", "..#..#....", "..#..#...."},
         {{'#', red}}},   // charge
        {{"#......#", ".#....#.", "..#..#..", "...##...", "...##...", "..#..#..", ".#....#.",
          "#......#"},
         {{'#', grey}}},   // orders blocked
        {{".####.", "#....#", ".....#", "..###.", ".....#", "#....#", ".####."}, {{'#', blue}}},
        {{".####.", "#....#", ".....#", "....#.", "..##..", ".#....", "######"}, {{'#', blue}}},
        {{"..##..", ".###..", "..##..", "..##..", "..##..", "..##..", ".####."}, {{'#', blue}}},
        {{".##..##.", "#.#..#.#", "##....##", "........", "........", "##....##", "#.#..#.#",
          ".##..##."},
         {{'#', red}}},   // angry
        {{"...##...", "...##...", "...##...", "########", "########", "...##...", "...##...",
          "...##..."},
         {{'#', green}}},   // healing
        {{"##..###.", "##.#...#", "##.....#", "##....#.", "##...#..", "........", "##...#..",
          "##...#.."},
         {{'#', purple}}},   // shocked
        {{"....#....", "....#....", "...###...", "#########", ".#######.", "..#####..",
          "..##.##..", ".##...##.", ".#.....#."},
         {{'#', gold}}},   // sparkle
        {{"......o.", ".....o.o", "....##..", "..####..", ".######.", ".##o###.", ".######.",
          "..####.."},
         {{'#', Hex(0x282830)}, {'o', Hex(0xF08020)}}},   // armed explosive
    };
    Image img(70, 36);
    for (int n = 0; n < 10; ++n) {
        Image cell(14, 18);
        // A white balloon whose tail points down at the troop.
        static const Rows kBalloon = {
            ".############.", "#wwwwwwwwwwww#", "#wwwwwwwwwwww#", "#wwwwwwwwwwww#",
            "#wwwwwwwwwwww#", "#wwwwwwwwwwww#", "#wwwwwwwwwwww#", "#wwwwwwwwwwww#",
            "#wwwwwwwwwwww#", "#wwwwwwwwwwww#", "#wwwwwwwwwwww#", "#wwwwwwwwwwww#",
            "#wwwwwwwwwwww#", ".####www#####.", "....#ww#......", "....#w#.......",
            "....##........",
        };
        // The balloon is 14 wide and 17 rows tall, so the cell's last row stays untouched.
        Stamp(cell, 0, 0, kBalloon, {{'#', kInk}, {'w', kWhite}});
        const Sym& s = kSym[n];
        // The width comes from the first row. Centring uses only the top 14 rows: an 8 x 8 symbol
        // goes to (3, 3), and a 10-wide, 9-tall one goes to (2, 2).
        int w = static_cast<int>(s.rows[0].size()), h = static_cast<int>(s.rows.size());
        Stamp(cell, (14 - w) / 2, (14 - h) / 2, s.rows, s.pal);
        // Cell n goes to column n % 5 and row n / 5: n = 7 lands at (28, 18).
        img.Blit(cell, 14 * (n % 5), 18 * (n / 5));
    }
    return img;
}

// Fifteen 24 x 24 icons in a 5 x 3 grid; each is drawn and outlined in its own cell, then blitted
// to the sheet at the spot that at() gives, so n = 7 lands at (48, 24).
Image Items() {
    Image img(120, 72);
    auto at = [](int n) { return std::pair<int, int>{24 * (n % 5), 24 * (n / 5)}; };
    Random rng(7);
    for (int n = 0; n < 15; ++n) {
        Image c(24, 24);
        switch (n) {
        case 0:   // gold coins
            for (int k = 0; k < 5; ++k) {
                // Each coin is a darker ellipse with a lighter one a pixel higher on top; k raises
                // the stack 3 pixels per coin while x cycles through 8, 12 and 16.
                c.Ellipse(8 + 4 * (k % 3), 16 - 3 * k, 6, 3, Hex(0xB07810));
                c.Ellipse(8 + 4 * (k % 3), 15 - 3 * k, 6, 3, Hex(0xF0C830));
            }
            break;
        case 1:   // dragon scale
            c.Polygon({12, 2, 21, 9, 18, 20, 12, 23, 6, 20, 3, 9}, Hex(0x2E8A5A));
            c.Polygon({12, 5, 17, 10, 15, 18, 12, 20, 9, 18, 7, 10}, Hex(0x5CC88A));
            c.Line(12, 5, 12, 20, Hex(0x1E5A3A));
            break;
        case 2:   // phoenix feather
            c.Line(5, 21, 18, 3, Hex(0x804010));
            for (int k = 0; k < 12; ++k) {
                double t = k / 12.0;
                // t runs from 0 to 11/12, walking the barbs from (6, 19) up the shaft and shading
                // them from the first Mix colour toward the second.
                int x = static_cast<int>(6 + 12 * t), y = static_cast<int>(19 - 16 * t);
                Rgb col = Mix(Hex(0xF0D020), Hex(0xE03010), t);
                // k / 4 is 0, 1 or 2, so the left barbs shorten from 4 to 2 pixels up the shaft; k
                // / 6 lifts the right barbs' ends by one in the upper half.
                c.Line(x, y, x - 4 + k / 4, y - 3, col);
                c.Line(x, y, x + 3, y + 2 - k / 6, col);
            }
            break;
        case 3:   // drop of life
            c.Polygon({12, 2, 18, 13, 12, 21, 6, 13}, Hex(0x3070E0));
            c.Disc(12, 15, 6, Hex(0x3070E0));
            c.Disc(10, 13, 2, Hex(0xB0E0FF));
            break;
        case 4:   // demon spear
            c.Line(3, 21, 20, 4, Hex(0x402838));
            c.Line(4, 21, 21, 4, Hex(0x604050));
            c.Polygon({22, 1, 22, 8, 17, 6, 15, 3}, Hex(0xA020C0));
            break;
        case 5:   // crown
            c.Polygon({3, 18, 3, 7, 8, 12, 12, 5, 16, 12, 21, 7, 21, 18}, Hex(0xF0C020));
            c.Rect(3, 16, 20, 18, Hex(0xC09010));
            c.Disc(12, 13, 1.5, Hex(0xE02030));
            break;
        case 6:   // scroll
            c.Rect(5, 6, 18, 17, Hex(0xF0E0B0));
            c.Rect(3, 4, 20, 6, Hex(0xA07040));
            c.Rect(3, 17, 20, 19, Hex(0xA07040));
            for (int y = 9; y < 16; y += 2) c.Line(7, y, 16, y, Hex(0x806040));
            break;
        case 7:   // potion
            c.Disc(12, 15, 7, Hex(0xD03050));
            c.Rect(10, 3, 13, 9, Hex(0xC0D8E0));
            c.Rect(9, 2, 14, 3, Hex(0x805020));
            c.Disc(9, 13, 2, Hex(0xF090A0));
            break;
        case 8:   // shield
            c.Polygon({4, 3, 20, 3, 20, 12, 12, 22, 4, 12}, Hex(0x3050A0));
            c.Polygon({7, 6, 17, 6, 17, 12, 12, 18, 7, 12}, Hex(0x6080D0));
            c.Rect(11, 6, 12, 17, Hex(0xF0D040));
            c.Rect(7, 10, 17, 11, Hex(0xF0D040));
            break;
        case 9:   // key
            c.Disc(7, 8, 5, Hex(0xE0B030));
            // Drawing kClear cuts the hole in the bow; Output::Bmp writes those pixels as the key
            // colour.
            c.Disc(7, 8, 2, kClear);
            c.Rect(10, 7, 21, 9, Hex(0xE0B030));
            c.Rect(17, 10, 18, 13, Hex(0xE0B030));
            c.Rect(20, 10, 21, 12, Hex(0xE0B030));
            break;
        case 10:   // gem
            c.Polygon({12, 3, 20, 10, 12, 21, 4, 10}, Hex(0x20A0D0));
            c.Polygon({12, 3, 16, 10, 12, 21, 8, 10}, Hex(0x70E0FF));
            break;
        case 11:   // book
            c.Rect(5, 3, 19, 20, Hex(0x803020));
            c.Rect(7, 4, 19, 19, Hex(0xA04030));
            c.Rect(17, 4, 19, 19, Hex(0xF0E8D0));
            c.Rect(10, 8, 14, 10, Hex(0xF0C040));
            break;
        case 12:   // the ice sword: a pale blue blade with a gold guard
            c.Polygon({19.5, 2, 21.5, 2, 21.5, 4, 9, 16.5, 7, 14.5}, Hex(0xB8E8FF));
            c.Line(20, 3, 8, 15, Hex(0xFFFFFF));
            c.Line(4, 13, 10, 19, Hex(0xE0B030));
            c.Line(5, 13, 11, 19, Hex(0xC09020));
            c.Line(7, 17, 3, 21, Hex(0x604030));
            c.Line(6, 17, 3, 20, Hex(0x604030));
            c.Disc(2.5, 21.5, 1.5, Hex(0xE0B030));
            break;
        case 13:   // ring
            c.Disc(12, 14, 7, Hex(0xE0B030));
            c.Disc(12, 14, 4.5, kClear);
            c.Disc(12, 6, 3, Hex(0xE02060));
            break;
        default:   // amulet
            c.Line(5, 2, 12, 12, Hex(0xC0A060));
            c.Line(19, 2, 12, 12, Hex(0xC0A060));
            c.Disc(12, 16, 6, Hex(0xD0A030));
            c.Disc(12, 16, 4, Hex(0x60C0A0));
            break;
        }
        (void)rng;
        c.Outline(kInk);
        auto [x, y] = at(n);
        img.Blit(c, x, y);
    }
    return img;
}

// Four 16 x 11 frames side by side, each built from three outer tongues, a middle flame and a
// core.
Image Flames() {
    Image img(64, 11);
    const Rgb outer = Hex(0xD02808), mid = Hex(0xF07818), core = Hex(0xFFE060);
    for (int f = 0; f < 4; ++f) {
        Image c(16, 11);
        // sway is 0, 1.5, about 0 and -1.5 for frames 0 to 3, so the tips lean right, stand up,
        // then lean left.
        double sway = std::sin(f * kPi / 2) * 1.5;
        // Three tongues of flame that lean and stretch from frame to frame.
        const double base[3] = {4.5, 8, 11.5};
        // The heights per frame are {6, 9, 8}, {8, 9, 6}, {6, 8, 8} and {8, 9, 6}, so the two side
        // tongues swap length each frame.
        const double height[3] = {6.0 + (f % 2) * 2, 9.0 - (f == 2), 6.0 + ((f + 1) % 2) * 2};
        for (int k = 0; k < 3; ++k) {
            double bx = base[k], top = 10 - height[k];
            // The base stays fixed at y = 10.5 and 6 wide; only the upper points move with sway,
            // and the tip moves by half again as much.
            c.Polygon({bx - 3, 10.5, bx + 3, 10.5, bx + 1 + sway, top + 2, bx + sway * 1.5, top,
                       bx - 1 + sway, top + 2},
                      outer);
        }
        c.Ellipse(8, 8, 6, 3, outer);
        c.Polygon({4, 10.5, 12, 10.5, 9 + sway, 4, 8 + sway, 2.5, 7 + sway, 4}, mid);
        c.Ellipse(8, 9, 3.5, 2, core);
        c.Polygon({7, 10, 9, 10, 8.5 + sway * 0.5, 6, 8 + sway * 0.5, 5}, core);
        img.Blit(c, 16 * f, 0);
    }
    return img;
}

// Diagram cells: a commander's crown, blue front-row and green back-row pieces; the second row
// of the sheet leans the other way for strokes that run down to the left.
Image Arrangement() {
    // Six 18 x 24 cells in a 3 x 2 grid: column 0 holds the crown, column 1 the front-row token
    // and column 2 the back-row token.
    Image img(54, 48);
    const Rgb front = Hex(0x3868E0), back = Hex(0x30A050), gold = Hex(0xF0C030);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col) {
            Image c(18, 24);
            int lean = row == 0 ? 1 : -1;
            if (col == 0) {
                c.Polygon({4, 16, 4, 8, 6.5, 11, 9, 6, 11.5, 11, 14, 8, 14, 16}, gold);
                c.Rect(4, 14, 13, 16, Hex(0xC08818));
                c.Set(9, 12, Hex(0xE02030));
            } else {
                Rgb body = col == 1 ? front : back;
                // A small soldier's token: shield-shaped, leaning with the stroke.
                c.Polygon({5.0 + lean, 8, 13.0 + lean, 8, 13, 13, 9, 17, 5, 13}, body);
                c.Line(9 + lean, 9, 9, 15, Scale(body, 1.4));
                c.Rect(8, 5, 10, 7, Hex(0xF0D0B0));
            }
            c.Outline(kInk);
            img.Blit(c, 18 * col, 24 * row);
        }
    return img;
}

// Nested ellipses, darker inward, each centred half a pixel lower, so the light rim is 1.5 pixels
// thick at the top and 0.5 at the bottom.
Image Pit() {
    Image c(20, 8);
    c.Ellipse(10, 4, 10, 4, Hex(0x6A4A2A));
    c.Ellipse(10, 4.5, 8, 3, Hex(0x2A1A10));
    c.Ellipse(10, 5, 6, 2, Hex(0x140C08));
    return c;
}

Image Stone() {
    Image c(40, 36);
    Random rng(31);
    c.Ellipse(20, 19, 18, 15, Hex(0x5A5650));
    c.Ellipse(18, 17, 15, 12, Hex(0x7C776E));
    c.Ellipse(15, 13, 8, 6, Hex(0x9C968A));
    for (int k = 0; k < 30; ++k) {
        int x = 6 + rng.Int(28), y = 8 + rng.Int(22);
        // Only pixels with nonzero alpha are rescaled, so the fixed-seed speckles never fall in
        // the stone's see-through surround.
        if (c.At(x, y).a) c.Set(x, y, Scale(c.At(x, y), rng.Range(0.8, 1.15)));
    }
    c.Line(22, 9, 26, 17, Hex(0x4A4640));
    c.Line(26, 17, 24, 24, Hex(0x4A4640));
    c.Outline(Hex(0x2A2824));
    return c;
}

Image Fence() {
    Image c(20, 24);
    const Rgb wood = Hex(0x9A6A3A), dark = Hex(0x6A4422), light = Hex(0xC08A50);
    for (int k = 0; k < 4; ++k) {
        // Pickets sit at x = 2, 7, 12 and 17, each 3 wide, with a light left edge and a point
        // rising to y = 0.5; the rails drawn after them cross in front.
        int x = 2 + 5 * k;
        c.Rect(x, 4, x + 2, 22, wood);
        c.Line(x, 4, x, 22, light);
        c.Polygon({x - 0.2, 4.5, x + 3.2, 4.5, x + 1.5, 0.5}, wood);
    }
    c.Rect(0, 8, 19, 9, dark);
    c.Rect(0, 16, 19, 17, dark);
    c.Outline(Hex(0x3A2410));
    return c;
}

// The frame laid over each bar: the inside stays the key colour so the bar shows through.
Image BarFrame() {
    Image c(308, 18);
    const Rgb dark = Hex(0x281C10), bronze = Hex(0xB08840), light = Hex(0xE8C878);
    // A bronze body, a dark outer frame, light top and left edges, then a second dark frame whose
    // inside is cleared.
    c.Rect(0, 0, 307, 17, bronze);
    c.Frame(0, 0, 307, 17, dark);
    c.Line(1, 1, 306, 1, light);
    c.Line(1, 1, 1, 16, light);
    c.Frame(3, 3, 304, 14, dark);
    // The cleared area, x 4 to 303 and y 4 to 13, is 300 x 10; Output::Bmp writes it as the key
    // colour.
    c.Rect(4, 4, 303, 13, kClear);
    // Ticks at x = 34, 64 and so on up to 274 divide the inside into ten 30-pixel steps, with one
    // mark above it and one below.
    for (int x = 4 + 30; x < 304; x += 30) {
        c.Set(x, 2, dark);
        c.Set(x, 15, dark);
    }
    return c;
}

// The tail joins the parchment box to the speaker: face colour inside, the box's dark edge along
// its sides, a point at the bottom.
Image BalloonTail() {
    Image c(16, 24);
    const Rgb face = {225, 205, 172, 255}, edge = {82, 45, 20, 255};
    // Rows 0 to 10 stay as the image starts; the tail fills rows 11 to 23.
    for (int y = 11; y < 24; ++y) {
        double t = (y - 11) / 12.0;
        double left = 4 - 2 * t, right = 13 - 10 * t * t;
        // Rows 11 to 18 form a straight strip from x = 4 to 12.
        if (y < 19) {
            left = 4;
            right = 12;
        } else {
            // Over rows 19 to 23, u goes from 0 to 1, so the left edge moves from 4 to 2.5 and the
            // right edge from 12 to 3.5: row 21 spans x = 3 to 8.
            double u = (y - 19) / 4.0;
            left = 4 - 1.5 * u;
            right = 12 - 8.5 * u;
        }
        // The first and last pixel of each row, and all of row 23, take the edge colour; row 23
        // spans x = 2 to 4 and forms the point.
        for (int x = static_cast<int>(std::floor(left)); x <= static_cast<int>(std::ceil(right)); ++x)
            c.Set(x, y, (x == static_cast<int>(std::floor(left)) ||
                         x == static_cast<int>(std::ceil(right)) || y == 23)
                            ? edge
                            : face);
    }
    return c;
}

}  // namespace

// The BMP sheets rely on the key colour for see-through pixels, while the pit, stone, fence and
// tail go to PNG and keep their alpha; each call also adds its picture to Output's contact-sheet
// list.
void MakeSmallSheets(Output& out) {
    out.Bmp("system/suu.bmp", Digits());
    out.Bmp("system/emo.bmp", Balloons());
    out.Bmp("system/item.bmp", Items());
    out.Bmp("unit/fire.bmp", Flames());
    out.Bmp("system/narabi.bmp", Arrangement());
    out.Png("unit/ana.png", Pit());
    out.Png("unit/iwa.png", Stone());
    out.Png("unit/saku.png", Fence());
    out.Bmp("system/sys.bmp", BarFrame());
    out.Png("system/huki.png", BalloonTail());
}

}  // namespace kvassets
