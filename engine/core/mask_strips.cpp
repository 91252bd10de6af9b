/*
 * Maps a mask's edges, given as fractions of its size, through the group's transform and rounds
 * them to pixels. Row data is gathered into runs first, and the resulting strips are joined again
 * where rounding makes their columns agree.
 */
#include "engine/core/mask_strips.h"

#include <algorithm>
#include <cmath>

namespace eng {

std::vector<PixelRect> maskStrips(const Mask& mask, const MaskRows* rows, const Affine& m) {
  // The mask's x and y are its centre; x0 and y0 are its left and top edges.
  const double x0 = mask.x - mask.width / 2, y0 = mask.y - mask.height / 2;
  auto pixels = [&](double lx0, double ly0, double lx1, double ly1) {
    Bounds px = m.mapBox(lx0, ly0, lx1, ly1);
    // Edges are rounded, not sizes: 10.4 to 20.6 gives start 10 and size 11, and a neighbour
    // starting at 20.6 begins at 21, exactly where this one ends.
    int l = int(std::lround(px.xMin)), t = int(std::lround(px.yMin));
    return PixelRect{l, t, int(std::lround(px.xMax)) - l, int(std::lround(px.yMax)) - t};
  };
  if (!rows || rows->empty()) return {pixels(x0, y0, x0 + mask.width, y0 + mask.height)};
  const double n = static_cast<double>(rows->size());
  const bool turned = std::fabs(m.b) > 1e-9 || std::fabs(m.c) > 1e-9;
  if (turned) {
    // The range starts inverted so that the first showing row sets both sides; top stays -1 while
    // no row shows.
    double from = 1, to = 0, top = -1, bottom = -1;
    for (std::size_t i = 0; i < rows->size(); ++i) {
      const auto [f, t] = (*rows)[i];
      if (f >= t) continue;
      from = std::min<double>(from, f), to = std::max<double>(to, t);
      if (top < 0) top = double(i);
      bottom = double(i + 1);
    }
    if (top < 0) return {};
    return {pixels(x0 + from * mask.width, y0 + top / n * mask.height, x0 + to * mask.width,
                   y0 + bottom / n * mask.height)};
  }
  std::vector<PixelRect> strips;
  for (std::size_t i = 0; i < rows->size();) {
    std::size_t j = i + 1;
    while (j < rows->size() && (*rows)[j] == (*rows)[i]) ++j;
    const auto [f, t] = (*rows)[i];
    if (f < t) {
      PixelRect r = pixels(x0 + f * mask.width, y0 + double(i) / n * mask.height, x0 + t * mask.width,
                           y0 + double(j) / n * mask.height);
      PixelRect* last = strips.empty() ? nullptr : &strips.back();
      // Runs with different fractions can round to the same columns; if they also touch, the last
      // strip grows. Strips rounded to no width or height are dropped.
      if (last && last->x == r.x && last->w == r.w && last->y + last->h == r.y) last->h += r.h;
      else if (r.w > 0 && r.h > 0) strips.push_back(r);
    }
    i = j;
  }
  return strips;
}

}  // namespace eng
