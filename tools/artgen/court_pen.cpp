/*
 * Paints the shapes of the court figures: a path is filled, kept, then stroked in the line colour,
 * and that stroke leaves the path empty for the next shape.
 */
#include "tools/artgen/court_pen.h"

#include <cmath>

namespace artgen::court {

void outline(cairo_t* cr, const FigureStyle& s, double width) {
  setColor(cr, s.line);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void fillAndOutline(cairo_t* cr, const FigureStyle& s, Rgb fill, double width) {
  setColor(cr, fill);
  // A plain fill would discard the path the outline needs.
  cairo_fill_preserve(cr);
  outline(cr, s, width);
}

void circle(cairo_t* cr, double x, double y, double r) {
  // Without this, cairo_arc would draw a line from the current point.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
}

void jewelDot(cairo_t* cr, const FigureStyle& s, double x, double y, double r) {
  circle(cr, x, y, r);
  fillAndOutline(cr, s, s.jewel, 0.5);
}

void drawHand(cairo_t* cr, const FigureStyle& s, double x, double y) {
  ellipsePath(cr, x, y, 3.6, 3.2);
  fillAndOutline(cr, s, s.skin, 0.8);
}

}  // namespace artgen::court
