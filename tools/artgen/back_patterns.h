#pragma once
// Repeating ornaments for card backs, each filling the current clip.
#include "tools/artgen/paint.h"

namespace artgen {

struct BackPalette {
  Rgb ground;  // the field
  Rgb ink;     // the ornament
  Rgb accent;  // a second ornament colour
};

enum class BackPattern {
  Lattice, Rosettes, Waves, Dots, Diamonds, Stripes, Stars, Frames, Scales, Chevrons, Rings, Sunburst,
  Count
};

// Fills the rectangle (clipped by the caller) with the ornament; `density` scales the motif size.
void fillBackPattern(cairo_t* cr, BackPattern pattern, const BackPalette& palette, double x, double y, double w,
                     double h, double density = 1.0);

}  // namespace artgen
