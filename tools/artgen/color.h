#pragma once
// Colours as fractions 0..1, written in the code as 0xRRGGBB.
#include <algorithm>
#include <cstdint>

namespace artgen {

struct Rgb {
  double r = 0, g = 0, b = 0;
};

constexpr Rgb hex(std::uint32_t rgb) {
  return Rgb{((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

constexpr Rgb mix(Rgb a, Rgb b, double t) {
  return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

constexpr Rgb lighten(Rgb c, double t) { return mix(c, Rgb{1, 1, 1}, t); }
constexpr Rgb darken(Rgb c, double t) { return mix(c, Rgb{0, 0, 0}, t); }

// Hue rotation keeps the look of a palette while telling designs apart; h in turns (0..1).
Rgb hsv(double h, double s, double v);

}  // namespace artgen
