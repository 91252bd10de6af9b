#pragma once
// The pen of the court figures: outlines in the figure's line colour, dots and jewels, the hands'
// places. Everything is in the half figure's design box (see court_figure.cpp).
#include "tools/artgen/court_figure.h"

namespace artgen::court {

constexpr double kLineWidth = 1.0;

// Where the hands are: the left one rests on the body, the right one holds the item.
constexpr double kLeftHandX = -19, kLeftHandY = -9;
constexpr double kRightHandX = 27, kRightHandY = -18;

// Strokes the current path in the line colour.
void outline(cairo_t* cr, const FigureStyle& s, double width = kLineWidth);
void fillAndOutline(cairo_t* cr, const FigureStyle& s, Rgb fill, double width = kLineWidth);
// Adds a circle to the path.
void circle(cairo_t* cr, double x, double y, double r);
// A jewel in its setting.
void jewelDot(cairo_t* cr, const FigureStyle& s, double x, double y, double r);
void drawHand(cairo_t* cr, const FigureStyle& s, double x, double y);

}  // namespace artgen::court
