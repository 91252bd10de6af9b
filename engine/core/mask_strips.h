#pragma once
// A mask as rectangles of whole pixels: what a backend clips a masked group's drawing to.
#include <utility>
#include <vector>

#include "engine/core/display.h"
#include "engine/core/geometry.h"

namespace eng {

// A mask picture's white part row by row, top first: the columns that show, as fractions of
// the picture's width (from >= to: nothing shows in that row).
using MaskRows = std::vector<std::pair<float, float>>;

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PixelRect&) const = default;
};

// The rectangles that together cover what the mask shows, under `toPixels` (the group's own
// coordinates to the screen's pixels). A rectangle mask, or a picture without rows, is one
// rectangle; a turned group keeps the box of the white part; otherwise each run of equal rows
// is one strip. Edges are rounded so that neighbouring strips meet without a gap.
std::vector<PixelRect> maskStrips(const Mask& mask, const MaskRows* rows, const Affine& toPixels);

}  // namespace eng
