/*
 * Paints character-grid stamps into an image: each character found in the palette sets one pixel,
 * and any other character leaves the pixel alone; StampMirrored reads each row right to left.
 */
#include "tools/pixelart.h"

namespace kvassets {

void Stamp(Image& img, int x, int y, const Rows& rows, const Palette& pal) {
    for (size_t j = 0; j < rows.size(); ++j)
        for (size_t i = 0; i < rows[j].size(); ++i) {
            auto it = pal.find(rows[j][i]);
            if (it != pal.end()) img.Set(x + static_cast<int>(i), y + static_cast<int>(j), it->second);
        }
}

void StampMirrored(Image& img, int x, int y, const Rows& rows, const Palette& pal) {
    for (size_t j = 0; j < rows.size(); ++j) {
        int w = static_cast<int>(rows[j].size());
        for (int i = 0; i < w; ++i) {
            auto it = pal.find(rows[j][static_cast<size_t>(i)]);
            // Character i of a row w wide lands at x + w - 1 - i: with w = 3, i = 0 goes to x + 2.
            if (it != pal.end()) img.Set(x + w - 1 - i, y + static_cast<int>(j), it->second);
        }
    }
}

}  // namespace kvassets
