#pragma once
// The thirteen scenes of the rare pictures.
#include "tools/artgen/rare_scenery.h"

namespace artgen::rare {

constexpr int kSceneCount = 13;

// Scene `kind` (0..12; a higher number draws the last) over its sky, in the light `l`; `seed`
// shapes its ridges and noise.
void scene(cairo_t* cr, int kind, const Light& l, unsigned seed);

}  // namespace artgen::rare
