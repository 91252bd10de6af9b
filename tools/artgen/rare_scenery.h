#pragma once
// The landscape kit of the rare pictures: the picture area, the light of each time of day, and
// the sky, ridges, water, houses and pines that the scenes are put together from.
#include "tools/artgen/card_common.h"
#include "tools/artgen/random.h"

namespace artgen::rare {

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

// 0 dawn, 1 day, 2 sunset, 3 night.
Light lightOf(int time);

// A point of the picture area from fractions of its width and height.
inline double px(double fx) { return kPx + kPw * fx; }
inline double py(double fy) { return kPy + kPh * fy; }

void sky(cairo_t* cr, const Light& l, Random& rnd);
// A ridge line from the left edge to the right and down to the bottom.
void ridge(cairo_t* cr, double baseFy, double amplitude, double roughness, unsigned seed, Rgb color);
void water(cairo_t* cr, const Light& l, double fromFy, Random& rnd);
void house(cairo_t* cr, double x, double y, double w, double h, Rgb wall, Rgb roof, const Light& l);
void pine(cairo_t* cr, double x, double y, double h, Rgb color);

}  // namespace artgen::rare
