// Hand-drawn pixel stamps: rows of characters, each character a colour from a palette.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/image.h"

namespace kvassets {

using Palette = std::map<char, Rgb>;
using Rows = std::vector<std::string>;

/// Draws the stamp with its top-left corner at (x, y); characters missing from the palette
/// (and '.') leave the pixel as it is.
void Stamp(Image& img, int x, int y, const Rows& rows, const Palette& pal);
/// Same, mirrored left to right.
void StampMirrored(Image& img, int x, int y, const Rows& rows, const Palette& pal);

}  // namespace kvassets
