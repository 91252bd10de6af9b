// The fireworks' particles: white light on transparency, tinted and added by the particle effect.
#include <cmath>

#include "tools/artgen/art_registry.h"
#include "tools/artgen/noise.h"
#include "tools/artgen/random.h"

namespace artgen {
namespace {

void glow(cairo_t* cr, double cx, double cy, double r, double alpha) {
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, alpha);
  cairo_pattern_add_color_stop_rgba(g, 0.25, 1, 1, 1, alpha * 0.55);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
  cairo_set_source(cr, g);
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// A streak that is brightest at its head (the top) and fades along its tail.
void streak(cairo_t* cr, double w, double h) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0);
  // Full brightness sits at 8% of the height, the same point where the outline is widest and the
  // round glow is added below. Move all of these together.
  cairo_pattern_add_color_stop_rgba(g, 0.08, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(g, 0.35, 1, 1, 1, 0.45);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
  cairo_set_source(cr, g);
  cairo_move_to(cr, w / 2, 0);
  cairo_curve_to(cr, w * 0.95, h * 0.08, w * 0.7, h * 0.6, w / 2, h);
  cairo_curve_to(cr, w * 0.3, h * 0.6, w * 0.05, h * 0.08, w / 2, 0);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  glow(cr, w / 2, h * 0.08, w * 0.5, 1);
}

void stars(Paint& p, double w, double h) {
  Random rnd(1201);
  cairo_t* cr = p.cr;
  for (int i = 0; i < 28; ++i) {
    // The square root spreads the stars evenly over the disc, since area grows with the square of
    // the distance: a draw of 0.25 lands at half the reach. The random calls come from one
    // sequence, so adding or reordering them changes the whole picture.
    const double a = rnd.range(0, 2 * M_PI), d = std::sqrt(rnd.uniform()) * w * 0.42;
    const double x = w / 2 + d * std::cos(a), y = h / 2 + d * std::sin(a), r = rnd.range(3, 9);
    glow(cr, x, y, r * 2.2, 0.8);
    setColor(cr, hex(0xFFFFFF), 0.9);
    starPath(cr, x, y, r * 1.6, r * 0.18, 4, rnd.range(0, 1));
    cairo_fill(cr);
  }
}

void explosion(Paint& p, double w, double h) { glow(p.cr, w / 2, h / 2, w / 2, 1); }

void sparks(Paint& p, double w, double h) {
  Random rnd(1301);
  cairo_t* cr = p.cr;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 60; ++i) {
    // The farthest tip lies at 0.3 + 0.16 = 0.46 of the width from the centre, which keeps the
    // sparks inside a square picture.
    const double a = rnd.range(0, 2 * M_PI), d0 = rnd.range(0.05, 0.3) * w, len = rnd.range(0.06, 0.16) * w;
    const double x0 = w / 2 + d0 * std::cos(a), y0 = h / 2 + d0 * std::sin(a);
    const double x1 = w / 2 + (d0 + len) * std::cos(a), y1 = h / 2 + (d0 + len) * std::sin(a);
    // The gradient follows this spark's own line, clear at the inner end and bright at the tip, so
    // each spark needs a new one.
    cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.9);
    cairo_set_source(cr, g);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_set_line_width(cr, rnd.range(1.2, 2.6));
    cairo_stroke(cr);
    cairo_pattern_destroy(g);
    glow(cr, x1, y1, 4, 0.9);
  }
  glow(cr, w / 2, h / 2, w * 0.18, 0.6);
}

// Writes the pixels directly, bypassing the context's transform and clip and replacing what was
// there. The target must therefore be an image surface with 32-bit pixels.
void smoke(Paint& p, double w, double h) {
  cairo_t* cr = p.cr;
  cairo_surface_t* target = cairo_get_target(cr);
  cairo_surface_flush(target);
  const int pw = cairo_image_surface_get_width(target), ph = cairo_image_surface_get_height(target);
  const int stride = cairo_image_surface_get_stride(target);
  unsigned char* data = cairo_image_surface_get_data(target);
  const ValueNoise n(1401);
  for (int y = 0; y < ph; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < pw; ++x) {
      // Converts pixel centres to content units, so the cloud has the same shape at both sizes: in
      // a 256-unit picture of 512 pixels, pixel 100 samples 50.25.
      const double u = (x + 0.5) / pw * w, v = (y + 0.5) / ph * h;
      const double dx = (u - w / 2) / (w / 2), dy = (v - h / 2) / (h / 2);
      const double fall = std::max(0.0, 1 - std::sqrt(dx * dx + dy * dy));
      const double cloud = n.fractal(u / 40, v / 40, 4);
      // Squaring the falloff softens the edge, and the noise varies the density. With fall and
      // cloud both 0.5, the result is 0.25 * 0.485 * 0.7, about 0.085, or an alpha of 22.
      const double a = std::clamp(fall * fall * (0.35 + 0.9 * (cloud - 0.35)), 0.0, 1.0) * 0.7;
      const auto A = static_cast<std::uint32_t>(std::lround(a * 255));
      row[x] = A << 24 | A << 16 | A << 8 | A;  // premultiplied white
    }
  }
  cairo_surface_mark_dirty(target);
}

}  // namespace

void addParticleArt(ArtRegistry& r) {
  r.addImage("gfx_particles/fireworks_rocket", [](Paint& p, double w, double h) { streak(p.cr, w, h); });
  r.addImage("gfx_particles/fireworks_stars", stars);
  r.addImage("gfx_particles/fireworks_explosion", explosion);
  r.addImage("gfx_particles/sparks1", sparks);
  // Despite its name this is the same streak as the rocket, not a variant of the round explosion.
  r.addImage("gfx_particles/fireworks_explosion2", [](Paint& p, double w, double h) { streak(p.cr, w, h); });
  r.addImage("gfx_particles/smoke3", smoke);
}

}  // namespace artgen
