/*
 * Builds shapes, fills, text and shading effects on a cairo context for the painters. The path
 * helpers only append to the current path, and the caller then fills, strokes or clips it; the
 * fill functions use that path up unless told to preserve it, and leave their gradient set as the
 * source. Measuring and drawing text go through the same font setup, so measured widths match what
 * is drawn. Shadows and grain leave content units and work in device pixels with the help of
 * Paint's scale, so that both picture sizes look alike.
 */
#include "tools/artgen/paint.h"

#include <cmath>
#include <vector>

#include "tools/artgen/random.h"

namespace artgen {
namespace {

// Hinting is off so that glyph shapes and advances scale evenly with size; the proportional step
// in fitTextSize and equal layouts at both resolutions rest on this. The settings stay on the
// context, so callers wrap the call in save and restore.
void applyFont(Paint& p, const TextStyle& style) {
  cairo_set_font_face(p.cr, p.fonts.face(style.font));
  cairo_set_font_size(p.cr, style.size);
  cairo_font_options_t* opts = cairo_font_options_create();
  cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(p.cr, opts);
  cairo_font_options_destroy(opts);
}

// Turns the anchor x into the left edge of the text. With x = 100 and a width of 80, Left starts
// at 100, Center at 60 and Right at 20.
double alignedX(Paint& p, const TextStyle& style, const std::string& utf8, double x) {
  if (style.align == Align::Left) return x;
  const double w = textWidth(p, style, utf8);
  return style.align == Align::Center ? x - w / 2 : x - w;
}

// Three box blurs approximate a Gaussian; runs on an A8 surface in place.
void boxBlurA8(cairo_surface_t* s, int radius) {
  if (radius < 1) return;
  // Cairo needs the flush before its pixels are touched directly, and the mark_dirty call at the
  // end to notice the changes.
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  // Holds a copy of the current row or column, because the running sum still needs original values
  // after the pixels behind it have been overwritten.
  std::vector<int> line(static_cast<std::size_t>(std::max(w, h)));
  const int window = 2 * radius + 1;
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < h; ++y) {
      unsigned char* row = data + y * stride;
      for (int x = 0; x < w; ++x) line[x] = row[x];
      int sum = 0;
      // Starts with the full window around pixel 0, repeating the edge pixel outside the row, so
      // that the sum always has 2 * radius + 1 samples and the average cannot pass 255.
      for (int x = -radius; x <= radius; ++x) sum += line[std::clamp(x, 0, w - 1)];
      for (int x = 0; x < w; ++x) {
        row[x] = static_cast<unsigned char>(sum / window);
        // Slides the window by adding the entering pixel and dropping the leaving one, so the cost
        // does not depend on the radius. With radius 1 a row of 0 0 90 0 0 becomes 0 30 30 30 0
        // after one pass.
        sum += line[std::min(x + radius + 1, w - 1)] - line[std::max(x - radius, 0)];
      }
    }
    for (int x = 0; x < w; ++x) {
      for (int y = 0; y < h; ++y) line[y] = data[y * stride + x];
      int sum = 0;
      for (int y = -radius; y <= radius; ++y) sum += line[std::clamp(y, 0, h - 1)];
      for (int y = 0; y < h; ++y) {
        data[y * stride + x] = static_cast<unsigned char>(sum / window);
        sum += line[std::min(y + radius + 1, h - 1)] - line[std::max(y - radius, 0)];
      }
    }
  }
  cairo_surface_mark_dirty(s);
}

}  // namespace

void setColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Limits the radius so that opposite corners cannot overlap: a 20 by 10 box asked for 26 gets 5.
  // Cairo joins the four arcs with the straight sides.
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// Draws a unit circle in a stretched frame. The frame is undone before the caller strokes, which
// keeps the line width even all round. Neither radius may be zero, since cairo rejects a scale
// that cannot be inverted.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    // Corners alternate between the two radii, starting at the top: five points make ten corners,
    // 36 degrees apart.
    const double a = rotation - M_PI / 2 + i * M_PI / points;
    const double r = (i % 2 == 0) ? outer : inner;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void polygonPath(cairo_t* cr, double cx, double cy, double r, int sides, double rotation) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < sides; ++i) {
    const double a = rotation - M_PI / 2 + i * 2 * M_PI / sides;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void fillVertical(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, bool preserve) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, g);
  preserve ? cairo_fill_preserve(cr) : cairo_fill(cr);
  // The context holds its own reference to the gradient, so ours can be dropped here.
  cairo_pattern_destroy(g);
}

void fillRadial(cairo_t* cr, double cx, double cy, double r, Rgb inner, Rgb outer, bool preserve) {
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgb(g, 0, inner.r, inner.g, inner.b);
  cairo_pattern_add_color_stop_rgb(g, 1, outer.r, outer.g, outer.b);
  cairo_set_source(cr, g);
  preserve ? cairo_fill_preserve(cr) : cairo_fill(cr);
  cairo_pattern_destroy(g);
}

double textWidth(Paint& p, const TextStyle& style, const std::string& utf8) {
  cairo_save(p.cr);
  applyFont(p, style);
  cairo_text_extents_t e;
  cairo_text_extents(p.cr, utf8.c_str(), &e);
  cairo_restore(p.cr);
  // The advance includes the space at the glyphs' sides, so it can differ from the width of the
  // visible ink.
  return e.x_advance;
}

void drawText(Paint& p, const TextStyle& style, const std::string& utf8, double x, double baseline) {
  cairo_save(p.cr);
  applyFont(p, style);
  const double x0 = alignedX(p, style, utf8, x);
  cairo_move_to(p.cr, x0, baseline);
  setColor(p.cr, style.color, style.alpha);
  cairo_show_text(p.cr, utf8.c_str());
  // Showing text leaves a current point at its end, and restore does not reset the path. Clearing
  // it keeps the next shape from starting there, but also drops any path the caller had begun.
  cairo_new_path(p.cr);
  cairo_restore(p.cr);
}

void textPath(Paint& p, const TextStyle& style, const std::string& utf8, double x, double baseline) {
  cairo_save(p.cr);
  applyFont(p, style);
  const double x0 = alignedX(p, style, utf8, x);
  cairo_move_to(p.cr, x0, baseline);
  cairo_text_path(p.cr, utf8.c_str());
  cairo_restore(p.cr);  // the path survives save/restore
}

void drawTextMiddle(Paint& p, const TextStyle& style, const std::string& utf8, double x, double cy) {
  cairo_save(p.cr);
  applyFont(p, style);
  cairo_text_extents_t e;
  cairo_text_extents(p.cr, utf8.c_str(), &e);
  cairo_restore(p.cr);
  // y_bearing is the ink's top relative to the baseline, negative when above it. With a bearing of
  // -14 and a height of 18 the baseline goes to cy + 5, and the ink runs from cy - 9 to cy + 9.
  drawText(p, style, utf8, x, cy - (e.y_bearing + e.height / 2));
}

double fitTextSize(Paint& p, TextStyle style, const std::string& utf8, double maxWidth) {
  const double w = textWidth(p, style, utf8);
  // Width grows in proportion to size, so one division is enough: 22 at a width of 160 becomes
  // 17.6 for a limit of 128. The test for zero width covers empty text.
  return w <= maxWidth || w <= 0 ? style.size : style.size * maxWidth / w;
}

double capHeight(Paint& p, Font font, double size) {
  cairo_save(p.cr);
  TextStyle s;
  s.font = font;
  s.size = size;
  applyFont(p, s);
  cairo_text_extents_t e;
  cairo_text_extents(p.cr, "H", &e);
  cairo_restore(p.cr);
  return -e.y_bearing;
}

// Calls shape twice, first to measure it and then to fill the mask, so it must add the same path
// both times and do nothing else. The caller's current path is discarded.
void softShadow(Paint& p, const std::function<void(cairo_t*)>& shape, double blur, Rgb color, double alpha,
                double dx, double dy) {
  cairo_t* cr = p.cr;
  cairo_save(cr);
  cairo_new_path(cr);
  shape(cr);
  double x1, y1, x2, y2;
  cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
  cairo_new_path(cr);
  // Work in device pixels: the mask covers the shape's box plus the blur on each side.
  const double margin = blur * 3 + 2;
  double dxs[4] = {x1 - margin, x2 + margin, x1 - margin, x2 + margin};
  double dys[4] = {y1 - margin, y1 - margin, y2 + margin, y2 + margin};
  double minX = 1e18, minY = 1e18, maxX = -1e18, maxY = -1e18;
  // All four corners are mapped because a rotated context can make any of them the outermost.
  for (int i = 0; i < 4; ++i) {
    double ux = dxs[i] + dx, uy = dys[i] + dy;
    cairo_user_to_device(cr, &ux, &uy);
    minX = std::min(minX, ux), maxX = std::max(maxX, ux), minY = std::min(minY, uy), maxY = std::max(maxY, uy);
  }
  const int ox = static_cast<int>(std::floor(minX)), oy = static_cast<int>(std::floor(minY));
  const int w = static_cast<int>(std::ceil(maxX)) - ox, h = static_cast<int>(std::ceil(maxY)) - oy;
  if (w <= 0 || h <= 0) {
    cairo_restore(cr);
    return;
  }
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_t* mc = cairo_create(mask);
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  // A point passes through these in reverse: first the shadow's offset in content units, then the
  // painter's transform, then the shift to the mask's origin. At scale 2 with dy = 4, the point
  // (10, 10) becomes (20, 28) before that last shift.
  cairo_translate(mc, -ox, -oy);
  cairo_transform(mc, &m);
  cairo_translate(mc, dx, dy);
  shape(mc);
  cairo_set_source_rgba(mc, 0, 0, 0, 1);
  cairo_fill(mc);
  cairo_destroy(mc);
  // Converts the blur to a box radius in pixels. A blur of 6 at scale 2 gives 7, whose three
  // passes spread 21 pixels, well within the margin of 40.
  boxBlurA8(mask, static_cast<int>(std::lround(blur * p.scale / 1.7)));
  // The mask is already in device pixels, so the painter's transform must not be applied to it a
  // second time.
  cairo_identity_matrix(cr);
  setColor(cr, color, alpha);
  cairo_mask_surface(cr, mask, ox, oy);
  cairo_surface_destroy(mask);
  cairo_restore(cr);
}

void grain(Paint& p, double x, double y, double w, double h, double strength, unsigned seed) {
  // A 128-pixel tile in device pixels, so the grain is equally fine at both resolutions.
  constexpr int kTile = 128;
  cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kTile, kTile);
  Random rnd(seed);
  unsigned char* data = cairo_image_surface_get_data(tile);
  const int stride = cairo_image_surface_get_stride(tile);
  for (int ty = 0; ty < kTile; ++ty)
    for (int tx = 0; tx < kTile; ++tx) {
      const double v = rnd.uniform();
      const bool light = v > 0.5;
      // The distance from 0.5 sets the opacity and the side sets the colour: at strength 0.04, v =
      // 0.75 gives white and v = 0.25 gives black, both with an alpha of 5 out of 255.
      const double a = std::abs(v - 0.5) * 2 * strength;
      const auto A = static_cast<unsigned char>(std::lround(a * 255));
      const unsigned char c = light ? A : 0;  // premultiplied white or black
      unsigned char* px = data + ty * stride + tx * 4;
      px[0] = c, px[1] = c, px[2] = c, px[3] = A;
    }
  cairo_surface_mark_dirty(tile);
  cairo_save(p.cr);
  cairo_pattern_t* pat = cairo_pattern_create_for_surface(tile);
  cairo_pattern_set_extend(pat, CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(pat, CAIRO_FILTER_NEAREST);
  cairo_matrix_t m;
  // A pattern matrix maps content units to tile pixels, so scaling by p.scale makes one tile pixel
  // cover one device pixel.
  cairo_matrix_init_scale(&m, p.scale, p.scale);
  cairo_pattern_set_matrix(pat, &m);
  cairo_rectangle(p.cr, x, y, w, h);
  cairo_clip(p.cr);
  cairo_set_source(p.cr, pat);
  cairo_paint(p.cr);
  cairo_pattern_destroy(pat);
  cairo_surface_destroy(tile);
  cairo_restore(p.cr);
}

void gloss(cairo_t* cr, double x, double y, double w, double h, double r, double alpha) {
  cairo_save(cr);
  roundedRect(cr, x, y, w, h, r);
  // The clip keeps the highlight inside the button's outline, as the band has its own corners and
  // is inset by 2. It fades out at 55% of the height.
  cairo_clip(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h * 0.55);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, alpha);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
  cairo_set_source(cr, g);
  roundedRect(cr, x + 2, y + 2, w - 4, h * 0.55, r);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
}

}  // namespace artgen
