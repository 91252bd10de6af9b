// The 52 rare pictures: thirteen little landscapes, each at dawn, by day, at sunset and at night,
// in a gold frame with the picture's number.
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/artgen/art_registry.h"
#include "tools/artgen/card_common.h"
#include "tools/artgen/noise.h"
#include "tools/artgen/random.h"

namespace artgen {
namespace {

// The picture area inside the frame.
constexpr double kPx = 11, kPy = 11, kPw = 138, kPh = 198;

struct Light {
  Rgb skyTop, skyBottom;
  Rgb sun;
  bool night;
  double sunX, sunY, sunR;
  Rgb far, mid, near;  // land colours from the horizon to the foreground
  Rgb water;
  Rgb lit;             // windows and lamps
};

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
    default:  // night
      return {hex(0x070B24), hex(0x23306A), hex(0xF3F1DE), true, 0.72, 0.18, 9,
              hex(0x27315C), hex(0x1B2347), hex(0x10152E), hex(0x1E2A5A), hex(0xFFD36B)};
  }
}

double px(double fx) { return kPx + kPw * fx; }
double py(double fy) { return kPy + kPh * fy; }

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
    setColor(cr, mix(l.skyTop, l.skyBottom, std::min(1.0, l.sunY / 0.65)));
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

// A ridge line from the left edge to the right and down to the bottom.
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
  setColor(cr, l.night || l.sunY > 0.5 ? l.lit : darken(wall, 0.5));
  cairo_fill(cr);
}

void pine(cairo_t* cr, double x, double y, double h, Rgb color) {
  for (int k = 0; k < 3; ++k) {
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

void scene(cairo_t* cr, int kind, const Light& l, unsigned seed) {
  Random rnd(seed);
  sky(cr, l, rnd);
  switch (kind) {
    case 0: {  // mountains over a lake
      ridge(cr, 0.42, 0.35, 3, seed + 1, l.far);
      ridge(cr, 0.52, 0.25, 4, seed + 2, l.mid);
      water(cr, l, 0.62, rnd);
      ridge(cr, 0.9, 0.12, 5, seed + 3, l.near);
      for (int i = 0; i < 5; ++i) pine(cr, px(0.08 + i * 0.05), py(0.95), 26 - i * 2, darken(l.near, 0.3));
      break;
    }
    case 1: {  // a lighthouse on rocks by the sea
      water(cr, l, 0.58, rnd);
      ridge(cr, 0.86, 0.2, 3, seed + 4, l.near);
      const double bx = px(0.62), by = py(0.8);
      cairo_move_to(cr, bx - 10, by);
      cairo_line_to(cr, bx - 6, by - 70);
      cairo_line_to(cr, bx + 6, by - 70);
      cairo_line_to(cr, bx + 10, by);
      cairo_close_path(cr);
      setColor(cr, hex(0xF4F1EA));
      cairo_fill(cr);
      for (int s = 0; s < 3; ++s) {
        cairo_rectangle(cr, bx - 10 + s * 1.5, by - 18 - s * 20, 20 - s * 3, 8);
      }
      setColor(cr, hex(0xC62828));
      cairo_fill(cr);
      cairo_rectangle(cr, bx - 7, by - 80, 14, 10);
      setColor(cr, l.lit);
      cairo_fill(cr);
      cairo_move_to(cr, bx - 9, by - 80);
      cairo_line_to(cr, bx, by - 88);
      cairo_line_to(cr, bx + 9, by - 80);
      setColor(cr, hex(0x263238));
      cairo_fill(cr);
      if (l.night || l.sunY > 0.5) {
        cairo_move_to(cr, bx, by - 75);
        cairo_line_to(cr, kPx, py(0.18));
        cairo_line_to(cr, kPx, py(0.32));
        cairo_close_path(cr);
        setColor(cr, l.lit, 0.25);
        cairo_fill(cr);
      }
      break;
    }
    case 2: {  // a sailboat
      ridge(cr, 0.56, 0.08, 2, seed + 5, l.far);
      water(cr, l, 0.6, rnd);
      const double bx = px(0.45), by = py(0.74);
      cairo_move_to(cr, bx - 28, by);
      cairo_line_to(cr, bx + 30, by);
      cairo_line_to(cr, bx + 22, by + 9);
      cairo_line_to(cr, bx - 22, by + 9);
      cairo_close_path(cr);
      setColor(cr, hex(0x5D3A1A));
      cairo_fill(cr);
      cairo_move_to(cr, bx, by - 2);
      cairo_line_to(cr, bx, by - 78);
      cairo_line_to(cr, bx + 30, by - 6);
      cairo_close_path(cr);
      setColor(cr, mix(hex(0xFFFFFF), l.sun, 0.3));
      cairo_fill(cr);
      cairo_move_to(cr, bx - 2, by - 8);
      cairo_line_to(cr, bx - 2, by - 62);
      cairo_line_to(cr, bx - 24, by - 8);
      cairo_close_path(cr);
      setColor(cr, hex(0xC0392B));
      cairo_fill(cr);
      break;
    }
    case 3: {  // dunes and pyramids
      for (int k = 0; k < 2; ++k) {
        const double bx = px(0.3 + k * 0.35), by = py(0.66), s = 40 - k * 14;
        cairo_move_to(cr, bx - s, by);
        cairo_line_to(cr, bx, by - s * 0.9);
        cairo_line_to(cr, bx + s, by);
        cairo_close_path(cr);
        setColor(cr, mix(hex(0xD9A55B), l.far, 0.45));
        cairo_fill(cr);
        cairo_move_to(cr, bx, by - s * 0.9);
        cairo_line_to(cr, bx + s, by);
        cairo_line_to(cr, bx + s * 0.2, by);
        cairo_close_path(cr);
        setColor(cr, mix(hex(0x9C6B35), l.near, 0.4));
        cairo_fill(cr);
      }
      ridge(cr, 0.72, 0.14, 2, seed + 6, mix(hex(0xE2B36A), l.mid, 0.35));
      ridge(cr, 0.86, 0.14, 2.5, seed + 7, mix(hex(0xC48A45), l.near, 0.4));
      break;
    }
    case 4: {  // a cabin in the pines
      ridge(cr, 0.5, 0.22, 3, seed + 8, l.far);
      for (int i = 0; i < 12; ++i) pine(cr, px(0.04 + i * 0.085), py(0.66 + 0.02 * (i % 3)), 36 + (i % 4) * 6, l.mid);
      ridge(cr, 0.8, 0.06, 2, seed + 9, l.near);
      house(cr, px(0.4), py(0.83), 34, 20, hex(0x8D5A3B), hex(0x5B2F1C), l);
      for (int i = 0; i < 4; ++i) pine(cr, px(0.08 + i * 0.28), py(0.99), 44, darken(l.near, 0.35));
      break;
    }
    case 5: {  // hot-air balloons over hills
      ridge(cr, 0.7, 0.15, 2, seed + 10, l.mid);
      ridge(cr, 0.86, 0.12, 3, seed + 11, l.near);
      const Rgb colours[3][2] = {{hex(0xE53935), hex(0xFDD835)}, {hex(0x1E88E5), hex(0xFFFFFF)}, {hex(0x43A047), hex(0xFB8C00)}};
      const double pos[3][3] = {{0.35, 0.38, 22}, {0.72, 0.26, 14}, {0.2, 0.18, 9}};
      for (int b = 0; b < 3; ++b) {
        const double bx = px(pos[b][0]), by = py(pos[b][1]), r = pos[b][2];
        for (int s = 0; s < 6; ++s) {
          cairo_save(cr);
          cairo_translate(cr, bx, by);
          cairo_scale(cr, 1, 1.15);
          cairo_move_to(cr, 0, -r);
          const double a0 = -r + s * r / 3, a1 = a0 + r / 3;
          cairo_curve_to(cr, a0 * 1.2, -r, a0 * 1.2, r * 0.5, a0 * 0.3, r * 1.0);
          cairo_line_to(cr, a1 * 0.3, r * 1.0);
          cairo_curve_to(cr, a1 * 1.2, r * 0.5, a1 * 1.2, -r, 0, -r);
          cairo_close_path(cr);
          cairo_restore(cr);
          setColor(cr, colours[b][s % 2]);
          cairo_fill(cr);
        }
        cairo_rectangle(cr, bx - r * 0.2, by + r * 1.45, r * 0.4, r * 0.3);
        setColor(cr, hex(0x6D4C2F));
        cairo_fill(cr);
      }
      break;
    }
    case 6: {  // a castle on a hill
      ridge(cr, 0.62, 0.25, 1.5, seed + 12, l.mid);
      const double bx = px(0.5), by = py(0.55);
      const Rgb stone = mix(hex(0x9E9E9E), l.far, 0.4);
      cairo_rectangle(cr, bx - 30, by - 28, 60, 30);
      for (int t : {-30, -6, 18}) cairo_rectangle(cr, bx + t, by - 46, 12, 20);
      setColor(cr, stone);
      cairo_fill(cr);
      for (int t : {-30, -6, 18}) {
        cairo_move_to(cr, bx + t - 2, by - 46);
        cairo_line_to(cr, bx + t + 6, by - 58);
        cairo_line_to(cr, bx + t + 14, by - 46);
        cairo_close_path(cr);
      }
      setColor(cr, hex(0x8E2B2B));
      cairo_fill(cr);
      cairo_move_to(cr, bx - 6, by + 2);
      cairo_line_to(cr, bx - 6, by - 10);
      cairo_arc(cr, bx, by - 10, 6, M_PI, 2 * M_PI);
      cairo_line_to(cr, bx + 6, by + 2);
      setColor(cr, hex(0x3E2723));
      cairo_fill(cr);
      cairo_rectangle(cr, bx - 22, by - 20, 4, 6);
      cairo_rectangle(cr, bx + 18, by - 20, 4, 6);
      setColor(cr, l.night || l.sunY > 0.5 ? l.lit : hex(0x37474F));
      cairo_fill(cr);
      ridge(cr, 0.88, 0.1, 3, seed + 13, l.near);
      break;
    }
    case 7: {  // a windmill among fields
      ridge(cr, 0.66, 0.06, 2, seed + 14, l.mid);
      for (int k = 0; k < 5; ++k) {
        cairo_move_to(cr, kPx, py(0.7 + k * 0.07));
        cairo_line_to(cr, kPx + kPw, py(0.68 + k * 0.075));
        cairo_line_to(cr, kPx + kPw, kPy + kPh);
        cairo_line_to(cr, kPx, kPy + kPh);
        cairo_close_path(cr);
        setColor(cr, k % 2 ? mix(hex(0xE0B84C), l.near, 0.35) : mix(hex(0x7CB342), l.near, 0.35));
        cairo_fill(cr);
      }
      const double bx = px(0.6), by = py(0.7);
      cairo_move_to(cr, bx - 11, by);
      cairo_line_to(cr, bx - 7, by - 50);
      cairo_line_to(cr, bx + 7, by - 50);
      cairo_line_to(cr, bx + 11, by);
      cairo_close_path(cr);
      setColor(cr, mix(hex(0xECE0C8), l.far, 0.3));
      cairo_fill(cr);
      cairo_save(cr);
      cairo_translate(cr, bx, by - 50);
      cairo_rotate(cr, 0.35 + kind);
      for (int blade = 0; blade < 4; ++blade) {
        cairo_rotate(cr, M_PI / 2);
        cairo_rectangle(cr, 2, -3.5, 38, 7);
      }
      setColor(cr, hex(0x6D4C41));
      cairo_fill(cr);
      cairo_restore(cr);
      break;
    }
    case 8: {  // a city skyline
      Random b(seed + 15);
      for (int layer = 0; layer < 2; ++layer) {
        for (double x = kPx - 4; x < kPx + kPw; x += b.range(10, 18)) {
          const double h = b.range(30, 90) * (layer ? 0.75 : 1.0);
          const double w = b.range(9, 16);
          const double base = py(0.78 + layer * 0.08);
          cairo_rectangle(cr, x, base - h, w, h + 60);
          setColor(cr, layer ? l.near : l.mid);
          cairo_fill(cr);
          for (double wy = base - h + 5; wy < base - 4; wy += 7)
            for (double wx = x + 2; wx < x + w - 3; wx += 4)
              if (b.uniform() < (l.night ? 0.55 : 0.15)) cairo_rectangle(cr, wx, wy, 1.8, 2.6);
          setColor(cr, l.lit, l.night ? 0.95 : 0.5);
          cairo_fill(cr);
        }
      }
      break;
    }
    case 9: {  // a palm island
      water(cr, l, 0.6, rnd);
      ellipsePath(cr, px(0.5), py(0.78), 46, 9);
      setColor(cr, mix(hex(0xF2D29B), l.near, 0.3));
      cairo_fill(cr);
      const double bx = px(0.5), by = py(0.76);
      cairo_move_to(cr, bx - 2, by);
      cairo_curve_to(cr, bx, by - 30, bx + 10, by - 55, bx + 14, by - 70);
      setColor(cr, mix(hex(0x6D4C2F), l.near, 0.5));
      cairo_set_line_width(cr, 4);
      cairo_stroke(cr);
      for (int f = 0; f < 6; ++f) {
        const double a = -M_PI / 2 + (f - 2.5) * 0.55;
        cairo_move_to(cr, bx + 14, by - 70);
        cairo_curve_to(cr, bx + 14 + 16 * std::cos(a), by - 76 + 12 * std::sin(a), bx + 14 + 28 * std::cos(a),
                       by - 70 + 22 * std::sin(a) + 8, bx + 14 + 32 * std::cos(a), by - 62 + 26 * std::sin(a));
        setColor(cr, mix(hex(0x2E7D32), l.near, 0.45));
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
      }
      break;
    }
    case 10: {  // a volcano
      ridge(cr, 0.68, 0.1, 2, seed + 16, l.far);
      const double bx = px(0.5), by = py(0.78);
      cairo_move_to(cr, bx - 70, by);
      cairo_line_to(cr, bx - 12, by - 62);
      cairo_line_to(cr, bx + 12, by - 62);
      cairo_line_to(cr, bx + 70, by);
      cairo_close_path(cr);
      setColor(cr, l.mid);
      cairo_fill(cr);
      for (int k = 0; k < 3; ++k) {
        cairo_move_to(cr, bx - 4 + k * 4, by - 62);
        cairo_curve_to(cr, bx - 8 + k * 6, by - 40, bx - 14 + k * 10, by - 30, bx - 18 + k * 14, by - 10);
      }
      setColor(cr, hex(0xFF6F00));
      cairo_set_line_width(cr, 2.2);
      cairo_stroke(cr);
      for (int k = 0; k < 5; ++k) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, bx + k * 5 - 8, by - 72 - k * 12, 7 + k * 2.5, 0, 2 * M_PI);
      }
      setColor(cr, mix(hex(0x8D8D8D), l.far, 0.4), 0.85);
      cairo_fill(cr);
      ridge(cr, 0.9, 0.08, 3, seed + 17, l.near);
      break;
    }
    case 11: {  // snowy peaks, with the northern lights by night
      if (l.night) {
        for (int band = 0; band < 3; ++band) {
          cairo_move_to(cr, kPx, py(0.2 + band * 0.06));
          for (double x = 0; x <= kPw; x += 4)
            cairo_line_to(cr, kPx + x, py(0.2 + band * 0.06) + 10 * std::sin(x / 18 + band));
          cairo_line_to(cr, kPx + kPw, py(0.45));
          cairo_line_to(cr, kPx, py(0.45));
          cairo_close_path(cr);
          setColor(cr, band == 1 ? hex(0x7C4DFF) : hex(0x1DE9B6), 0.22);
          cairo_fill(cr);
        }
      }
      const double peaks[3][3] = {{0.25, 0.42, 48}, {0.62, 0.34, 62}, {0.9, 0.46, 40}};
      for (const auto& pk : peaks) {
        const double bx = px(pk[0]), top = py(pk[1]), s = pk[2];
        cairo_move_to(cr, bx - s * 1.3, py(0.75));
        cairo_line_to(cr, bx, top);
        cairo_line_to(cr, bx + s * 1.3, py(0.75));
        cairo_close_path(cr);
        setColor(cr, l.far);
        cairo_fill(cr);
        cairo_move_to(cr, bx - s * 0.35, top + s * 0.32);
        cairo_line_to(cr, bx, top);
        cairo_line_to(cr, bx + s * 0.35, top + s * 0.32);
        cairo_line_to(cr, bx + s * 0.12, top + s * 0.24);
        cairo_line_to(cr, bx, top + s * 0.34);
        cairo_line_to(cr, bx - s * 0.14, top + s * 0.25);
        cairo_close_path(cr);
        setColor(cr, mix(hex(0xFFFFFF), l.skyBottom, 0.2));
        cairo_fill(cr);
      }
      ridge(cr, 0.86, 0.08, 2, seed + 18, mix(hex(0xE8EEF5), l.near, 0.4));
      for (int i = 0; i < 6; ++i) pine(cr, px(0.06 + i * 0.18), py(0.98), 30 + (i % 2) * 8, darken(l.near, 0.2));
      break;
    }
    default: {  // a ringed planet over a rocky plain
      const double bx = px(0.42), by = py(0.36), r = 30;
      cairo_new_sub_path(cr);
      cairo_arc(cr, bx, by, r, 0, 2 * M_PI);
      cairo_pattern_t* g = cairo_pattern_create_linear(bx - r, by - r, bx + r, by + r);
      cairo_pattern_add_color_stop_rgb(g, 0, 0.95, 0.75, 0.45);
      cairo_pattern_add_color_stop_rgb(g, 1, 0.55, 0.3, 0.2);
      cairo_set_source(cr, g);
      cairo_fill(cr);
      cairo_pattern_destroy(g);
      cairo_save(cr);
      cairo_translate(cr, bx, by);
      cairo_rotate(cr, -0.35);
      cairo_scale(cr, 1, 0.28);
      cairo_new_sub_path(cr);
      cairo_arc(cr, 0, 0, r * 1.7, 0, 2 * M_PI);
      cairo_restore(cr);
      setColor(cr, hex(0xF3E0B5), 0.85);
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
      ridge(cr, 0.8, 0.18, 4, seed + 19, l.mid);
      ridge(cr, 0.92, 0.1, 6, seed + 20, l.near);
      break;
    }
  }
}

void frame(Paint& p, int n) {
  cairo_t* cr = p.cr;
  const Rgb goldLight = hex(0xF6D77A), goldDark = hex(0x9C6B16), ink = hex(0x2B1D0E);
  cardOutline(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, kCardW, kCardH);
  cairo_pattern_add_color_stop_rgb(g, 0, goldLight.r, goldLight.g, goldLight.b);
  cairo_pattern_add_color_stop_rgb(g, 0.5, goldDark.r, goldDark.g, goldDark.b);
  cairo_pattern_add_color_stop_rgb(g, 1, goldLight.r, goldLight.g, goldLight.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  roundedRect(cr, kPx - 1.5, kPy - 1.5, kPw + 3, kPh + 3, 5);
  setColor(cr, ink);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // The plate with the picture's number.
  roundedRect(cr, 48, 215, 64, 26, 6);
  setColor(cr, hex(0x2B1D0E));
  cairo_fill(cr);
  char label[16];
  std::snprintf(label, sizeof label, "%02d", n);
  TextStyle ts{Font::SerifBold, 20, goldLight, 1, Align::Center};
  drawTextMiddle(p, ts, label, kCardW / 2, 228);
  for (double x : {34.0, 126.0}) {
    starPath(cr, x, 228, 6, 2.5, 5);
    setColor(cr, ink);
    cairo_fill(cr);
  }
  cardOutline(cr, 0.75);
  setColor(cr, goldDark);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void drawRare(Paint& p, int n) {
  frame(p, n);
  cairo_save(p.cr);
  roundedRect(p.cr, kPx, kPy, kPw, kPh, 4);
  cairo_clip(p.cr);
  const int kind = (n - 1) % 13, time = (n - 1) / 13;
  scene(p.cr, kind, lightOf(time), 900u + static_cast<unsigned>(kind));
  grain(p, kPx, kPy, kPw, kPh, 0.04, 77u + static_cast<unsigned>(n));
  cairo_restore(p.cr);
}

}  // namespace

void addRareArt(ArtRegistry& r) {
  for (const char* sheet : {"images/cards/rare1-9", "images/cards/rare10-18", "images/cards/rare19-27",
                            "images/cards/rare28-36", "images/cards/rare37-44", "images/cards/rare45-52"})
    r.addSheet(sheet, [](Paint& p, const std::string& frame) { drawRare(p, std::stoi(frame)); });
}

}  // namespace artgen
