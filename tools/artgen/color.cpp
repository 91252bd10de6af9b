/*
 * Converts hue, saturation and value to RGB; the sixth of the circle holding the hue decides which
 * channels get v, p and the ramp.
 */
#include "tools/artgen/color.h"

#include <cmath>

namespace artgen {

Rgb hsv(double h, double s, double v) {
  // Wraps any hue into one turn: -0.25 becomes 0.75.
  h = h - std::floor(h);
  const double i = std::floor(h * 6);
  const double f = h * 6 - i;
  const double p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
  switch (static_cast<int>(i) % 6) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
  }
}

}  // namespace artgen
