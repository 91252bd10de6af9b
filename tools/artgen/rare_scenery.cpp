/*
 * Supplies the light settings and the drawing parts from which landscapes are built up back to
 * front. A scene takes one Light and hands it to the parts, so sky, water and windows agree on the
 * hour. Positions given as fractions go through px and py into the picture area, while house and
 * pine take plain content units with y as the ground line. Nothing here clips, so shapes may run
 * past the picture's edge and the caller must set a clip.
 */
#include "tools/artgen/rare_scenery.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/noise.h"

namespace artgen::rare {

Light lightOf(int time) {
  switch (time) {
    case 0:  // dawn
      return {hex(0x7E8CC9), hex(0xF7C6A3), hex(0xFFF1D6), false, 0.3, 0.58, 11,
              hex(0xB497B8), hex(0x7F6A93), hex(0x4A3F5E), hex(0xC9A9C2), hex(0xFFE1A0)};
    case 1:  // day
      return {hex(0x3D8FE0), hex(0xBFE3F7), hex(0xFFF8DC), false, 0.74, 0.2, 10,
              hex(0x8FB3C9), hex(0x5E9A5A), hex(0x3B6E3A), hex(0x4AA3D8), hex(0xFFF2B0)};
    case 2:  // sunset
      return {hex(0x3E2A6B), hex(0xF28C4A), hex(0xFFD27A), false, 0.62, 0.6, 14,
              hex(0x9B4F6B), hex(0x5E2E55), hex(0x2E1A35), hex(0xE08F6A), hex(0xFFD080)};
    // Night also serves for numbers outside 0 to 2.
    default:  // night
      return {hex(0x070B24), hex(0x23306A), hex(0xF3F1DE), true, 0.72, 0.18, 9,
              hex(0x27315C), hex(0x1B2347), hex(0x10152E), hex(0x1E2A5A), hex(0xFFD36B)};
  }
}

void sky(cairo_t* cr, const Light& l, Random& rnd) {
  cairo_rectangle(cr, kPx, kPy, kPw, kPh);
  fillVertical(cr, l.skyTop, l.skyBottom, kPy, py(0.65));
  if (l.night) {
    for (int i = 0; i < 40; ++i) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, px(rnd.uniform()), py(rnd.uniform() * 0.55), rnd.range(0.3, 0.9), 0, 2 * M_PI);
    }
    setColor(cr, hex(0xFFFFFF), 0.85);
    cairo_fill(cr);
  }
  // The sun or the moon with a soft halo.
  const double sx = px(l.sunX), sy = py(l.sunY);
  // The outer stop has zero alpha, so painting the whole clip area changes nothing beyond four
  // radii.
  cairo_pattern_t* halo = cairo_pattern_create_radial(sx, sy, l.sunR, sx, sy, l.sunR * 4);
  cairo_pattern_add_color_stop_rgba(halo, 0, l.sun.r, l.sun.g, l.sun.b, l.night ? 0.18 : 0.45);
  cairo_pattern_add_color_stop_rgba(halo, 1, l.sun.r, l.sun.g, l.sun.b, 0);
  cairo_set_source(cr, halo);
  cairo_paint(cr);
  cairo_pattern_destroy(halo);
  cairo_new_sub_path(cr);
  cairo_arc(cr, sx, sy, l.sunR, 0, 2 * M_PI);
  setColor(cr, l.sun);
  cairo_fill(cr);
  if (l.night) {
    // A crescent: the shadowed part takes the sky's colour at the moon's height.
    cairo_save(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, sx, sy, l.sunR, 0, 2 * M_PI);
    cairo_clip(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, sx + l.sunR * 0.6, sy - l.sunR * 0.25, l.sunR * 0.92, 0, 2 * M_PI);
    // The 0.65 repeats the end of the sky gradient above and must change with it: at night 0.18 /
    // 0.65 is about 0.28 of the way down the blend.
    setColor(cr, mix(l.skyTop, l.skyBottom, std::min(1.0, l.sunY / 0.65)));
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

// Noise above 0.3 lifts the line over baseFy and noise below it sinks it. With amplitude 0.35, a
// value of 0.5 raises it by 0.35 * 198 * 0.2, about 13.9 units. A higher roughness packs more
// bumps into the same width.
void ridge(cairo_t* cr, double baseFy, double amplitude, double roughness, unsigned seed, Rgb color) {
  ValueNoise noise(seed);
  cairo_move_to(cr, kPx, kPy + kPh);
  for (double x = 0; x <= kPw + 0.1; x += 1.5) {
    const double n = noise.fractal(x / kPw * roughness, 0.5, 3);
    cairo_line_to(cr, kPx + x, py(baseFy) - amplitude * kPh * (n - 0.3));
  }
  cairo_line_to(cr, kPx + kPw, kPy + kPh);
  cairo_close_path(cr);
  setColor(cr, color);
  cairo_fill(cr);
}

void water(cairo_t* cr, const Light& l, double fromFy, Random& rnd) {
  cairo_rectangle(cr, kPx, py(fromFy), kPw, kPh * (1 - fromFy));
  fillVertical(cr, l.water, darken(l.water, 0.45), py(fromFy), kPy + kPh);
  // Glints under the sun.
  for (int i = 0; i < 18; ++i) {
    const double y = py(fromFy + (1 - fromFy) * rnd.uniform());
    const double w = rnd.range(4, 14);
    cairo_rectangle(cr, px(l.sunX) - w / 2 + rnd.range(-8, 8), y, w, 0.9);
  }
  setColor(cr, l.sun, 0.55);
  cairo_fill(cr);
}

void house(cairo_t* cr, double x, double y, double w, double h, Rgb wall, Rgb roof, const Light& l) {
  cairo_rectangle(cr, x, y - h, w, h);
  setColor(cr, wall);
  cairo_fill(cr);
  cairo_move_to(cr, x - 2, y - h);
  cairo_line_to(cr, x + w / 2, y - h - h * 0.7);
  cairo_line_to(cr, x + w + 2, y - h);
  cairo_close_path(cr);
  setColor(cr, roof);
  cairo_fill(cr);
  cairo_rectangle(cr, x + w * 0.3, y - h * 0.7, w * 0.25, h * 0.3);
  // Dawn (0.58) and sunset (0.6) have the sun below 0.5, so windows are dark only by day.
  setColor(cr, l.night || l.sunY > 0.5 ? l.lit : darken(wall, 0.5));
  cairo_fill(cr);
}

void pine(cairo_t* cr, double x, double y, double h, Rgb color) {
  for (int k = 0; k < 3; ++k) {
    // Each tier is 0.42h tall but starts 0.22h below the last, so they overlap; the lowest ends at
    // 0.86h, where the trunk begins.
    const double top = y - h + k * h * 0.22, width = h * (0.22 + k * 0.1);
    cairo_move_to(cr, x, top);
    cairo_line_to(cr, x + width, top + h * 0.42);
    cairo_line_to(cr, x - width, top + h * 0.42);
    cairo_close_path(cr);
  }
  cairo_rectangle(cr, x - h * 0.04, y - h * 0.14, h * 0.08, h * 0.14);
  setColor(cr, color);
  cairo_fill(cr);
}

}  // namespace artgen::rare
