/*
 * Calls a colour function once for each pixel and writes the results straight into the memory of a
 * cairo image surface, so the painter's transform and clip have no effect.
 */
#include "tools/artgen/pixels.h"

#include <algorithm>
#include <cmath>

namespace artgen {

void shadePixels(Paint& p, double w, double h, const std::function<Rgb(double, double)>& shade) {
  cairo_surface_t* target = cairo_get_target(p.cr);
  // Cairo must finish pending drawing before its memory is written directly, and mark_dirty must
  // follow.
  cairo_surface_flush(target);
  const int pw = cairo_image_surface_get_width(target), ph = cairo_image_surface_get_height(target);
  const int stride = cairo_image_surface_get_stride(target);
  unsigned char* data = cairo_image_surface_get_data(target);
  const double sx = w / pw, sy = h / ph;
  // Clamping keeps an out-of-range channel from spilling into its neighbour's bits.
  auto byte = [](double c) { return static_cast<std::uint32_t>(std::lround(std::clamp(c, 0.0, 1.0) * 255)); };
  for (int y = 0; y < ph; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < pw; ++x) {
      const Rgb c = shade((x + 0.5) * sx, (y + 0.5) * sy);
      row[x] = 0xFF000000u | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
    }
  }
  cairo_surface_mark_dirty(target);
}

}  // namespace artgen
