#pragma once
// The item a court figure's half holds, with the hand that holds it, in the half's design box.
#include "tools/artgen/court_figure.h"

namespace artgen::court {

void drawItem(cairo_t* cr, const FigureStyle& s);

}  // namespace artgen::court
