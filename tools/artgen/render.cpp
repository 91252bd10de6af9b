/*
 * Runs painters on a new surface and hands back the finished pixels, either one picture or a sheet
 * of frames. Both routes scale the context first, so painters work in content units whatever the
 * resolution, and both check for errors once, after all drawing.
 */
#include "tools/artgen/render.h"

#include <stdexcept>

#include "card_art/asset_list.h"

namespace artgen {
namespace {

Surface blank(int w, int h) {
  Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
  if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot make a picture");
  return s;
}

}  // namespace

Surface renderImage(const ImagePainter& painter, double w, double h, int scale, Fonts& fonts) {
  const int pw = plenwick::art::pixelExtent(w, scale), ph = plenwick::art::pixelExtent(h, scale);
  Surface s = blank(pw, ph);
  cairo_t* cr = cairo_create(s.get());
  // Fractional content sizes (1365.5 units) stretch by a fraction of a pixel to fill whole pixels.
  cairo_scale(cr, pw / w, ph / h);
  Paint p{cr, fonts, static_cast<double>(scale)};
  painter(p, w, h);
  // A cairo context keeps its first error and ignores later drawing, so one check at the end is
  // enough. It must be read before the context is destroyed.
  const cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error(cairo_status_to_string(status));
  cairo_surface_flush(s.get());
  return s;
}

Surface renderSheet(const SheetLayout& layout, const FramePainter& painter, int scale, Fonts& fonts) {
  Surface s = blank(layout.width * scale, layout.height * scale);
  cairo_t* cr = cairo_create(s.get());
  cairo_scale(cr, scale, scale);
  Paint p{cr, fonts, static_cast<double>(scale)};
  for (const FrameRect& f : layout.frames) {
    // Save and restore keep one frame's offset, clip and settings from reaching the next.
    cairo_save(cr);
    cairo_translate(cr, f.x, f.y);
    cairo_rectangle(cr, 0, 0, f.width, f.height);
    cairo_clip(cr);
    painter(p, f.name);
    cairo_restore(cr);
  }
  const cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error(cairo_status_to_string(status));
  cairo_surface_flush(s.get());
  return s;
}

}  // namespace artgen
