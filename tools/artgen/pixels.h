#pragma once
// Per-pixel painting for textures that paths cannot express: felt, wood grain, weave, marble.
#include <cstdint>
#include <functional>

#include "tools/artgen/paint.h"

namespace artgen {

// Sets every pixel of the picture the painter draws into, opaque, to shade(u, v), where u and v
// are content units of a w x h picture.
void shadePixels(Paint& p, double w, double h, const std::function<Rgb(double u, double v)>& shade);

}  // namespace artgen
