/*
 * Builds the suit outlines as cairo paths in a unit box from -0.5 to 0.5 with y pointing down,
 * then places, scales and fills them. suitPath picks the shape by suit number and just adds it to
 * the current path; drawSuit wraps that with the turn, the colour and the fill. Spade and club
 * consist of overlapping sub-paths, so they need the winding fill rule.
 */
#include "tools/artgen/suits.h"

#include <cmath>

namespace artgen {
namespace {

void heart(cairo_t* cr) {
  cairo_move_to(cr, 0, 0.5);
  cairo_curve_to(cr, -0.16, 0.33, -0.5, 0.1, -0.5, -0.19);
  cairo_curve_to(cr, -0.5, -0.39, -0.37, -0.5, -0.25, -0.5);
  cairo_curve_to(cr, -0.12, -0.5, -0.03, -0.42, 0, -0.3);
  cairo_curve_to(cr, 0.03, -0.42, 0.12, -0.5, 0.25, -0.5);
  cairo_curve_to(cr, 0.37, -0.5, 0.5, -0.39, 0.5, -0.19);
  cairo_curve_to(cr, 0.5, 0.1, 0.16, 0.33, 0, 0.5);
  cairo_close_path(cr);
}

void diamond(cairo_t* cr) {
  cairo_move_to(cr, 0, -0.5);
  cairo_curve_to(cr, 0.11, -0.3, 0.24, -0.14, 0.39, 0);
  cairo_curve_to(cr, 0.24, 0.14, 0.11, 0.3, 0, 0.5);
  cairo_curve_to(cr, -0.11, 0.3, -0.24, 0.14, -0.39, 0);
  cairo_curve_to(cr, -0.24, -0.14, -0.11, -0.3, 0, -0.5);
  cairo_close_path(cr);
}

// Every sub-path of a suit runs clockwise, so overlapping parts add up under the winding rule
// instead of cutting holes into each other.
void stem(cairo_t* cr) {
  cairo_move_to(cr, 0.035, 0.12);
  cairo_curve_to(cr, 0.04, 0.32, 0.1, 0.45, 0.2, 0.5);
  cairo_line_to(cr, -0.2, 0.5);
  cairo_curve_to(cr, -0.1, 0.45, -0.04, 0.32, -0.035, 0.12);
  cairo_close_path(cr);
}

void spade(cairo_t* cr) {
  cairo_move_to(cr, 0, -0.5);
  cairo_curve_to(cr, 0.14, -0.3, 0.5, -0.1, 0.5, 0.13);
  cairo_curve_to(cr, 0.5, 0.31, 0.37, 0.4, 0.25, 0.4);
  cairo_curve_to(cr, 0.13, 0.4, 0.05, 0.33, 0.02, 0.24);
  cairo_line_to(cr, -0.02, 0.24);
  cairo_curve_to(cr, -0.05, 0.33, -0.13, 0.4, -0.25, 0.4);
  cairo_curve_to(cr, -0.37, 0.4, -0.5, 0.31, -0.5, 0.13);
  cairo_curve_to(cr, -0.5, -0.1, -0.14, -0.3, 0, -0.5);
  cairo_close_path(cr);
  // The stem starts at y 0.12, above the notch at 0.24, so the two parts overlap.
  stem(cr);
}

void circle(cairo_t* cr, double x, double y, double r) {
  // Without a new sub-path cairo_arc would draw a line from the current point to the start of the
  // circle.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
}

void club(cairo_t* cr) {
  circle(cr, 0, -0.27, 0.215);
  circle(cr, -0.27, 0.09, 0.215);
  circle(cr, 0.27, 0.09, 0.215);
  // The heart of the club joins the three lobes and the stem without a gap.
  cairo_move_to(cr, 0, -0.2);
  cairo_line_to(cr, 0.25, 0.05);
  cairo_line_to(cr, 0.09, 0.27);
  cairo_line_to(cr, -0.09, 0.27);
  cairo_line_to(cr, -0.25, 0.05);
  cairo_close_path(cr);
  stem(cr);
}

}  // namespace

void suitPath(cairo_t* cr, int suit, double cx, double cy, double size) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, size, size);
  switch (suit) {
    case 1: heart(cr); break;
    case 2: diamond(cr); break;
    case 3: club(cr); break;
    // A number outside 1 to 3 gives a spade, 0 included.
    default: spade(cr); break;
  }
  // The path is not part of the saved state: its points stay where the scaled matrix put them,
  // while a later stroke uses the caller's own scale for its line width.
  cairo_restore(cr);
}

void drawSuit(cairo_t* cr, int suit, double cx, double cy, double size, Rgb color, bool upsideDown) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // The origin is already at the centre, so the turn leaves the suit in place.
  if (upsideDown) cairo_rotate(cr, M_PI);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  suitPath(cr, suit, 0, 0, size);
  cairo_set_source_rgb(cr, color.r, color.g, color.b);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace artgen
