#pragma once
// The four suit shapes, drawn as paths so they stay crisp at every size.
#include <cairo.h>

#include "tools/artgen/color.h"

namespace artgen {

// Suit numbers of the game: 1 hearts, 2 diamonds, 3 clubs, 4 spades.
inline bool isRedSuit(int suit) { return suit == 1 || suit == 2; }

// Adds a suit's outline centred on (cx, cy), `size` units tall (and about as wide).
void suitPath(cairo_t* cr, int suit, double cx, double cy, double size);

// Fills a suit; upsideDown turns it by 180 degrees around its centre.
void drawSuit(cairo_t* cr, int suit, double cx, double cy, double size, Rgb color, bool upsideDown = false);

}  // namespace artgen
