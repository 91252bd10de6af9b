#pragma once
// Turns painters into pixels at a resolution scale (1 plain, 2 double size).
#include <cairo.h>

#include <memory>

#include "tools/artgen/art_registry.h"
#include "tools/artgen/sheet_layout.h"

namespace artgen {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// A transparent picture of round(w * scale) x round(h * scale) pixels with the painter's drawing.
Surface renderImage(const ImagePainter& painter, double w, double h, int scale, Fonts& fonts);

// The whole sheet, each frame drawn clipped to its rectangle.
Surface renderSheet(const SheetLayout& layout, const FramePainter& painter, int scale, Fonts& fonts);

}  // namespace artgen
