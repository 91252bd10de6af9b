#pragma once
// The headwear of a court figure's half, in the half's design box.
#include "tools/artgen/court_figure.h"

namespace artgen::court {

void drawHeadwear(cairo_t* cr, const FigureStyle& s);

}  // namespace artgen::court
