#pragma once
// The drawing context every painter receives, and the shapes, texts and effects they share.
// Painters draw in content units; the context's transform maps them onto the pixels of the
// plain or the double-size picture.
#include <cairo.h>

#include <functional>
#include <string>

#include "tools/artgen/color.h"
#include "tools/artgen/fonts.h"

namespace artgen {

struct Paint {
  cairo_t* cr;
  Fonts& fonts;
  double scale;  // pixels per content unit: 1 or 2
};

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);

// Path helpers (they only add to the current path).
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation = 0);
void polygonPath(cairo_t* cr, double cx, double cy, double r, int sides, double rotation = 0);

// Fills with a vertical linear gradient from top colour to bottom colour over [y0, y1].
void fillVertical(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, bool preserve = false);
void fillRadial(cairo_t* cr, double cx, double cy, double r, Rgb inner, Rgb outer, bool preserve = false);

enum class Align { Left, Center, Right };

struct TextStyle {
  Font font = Font::SerifBold;
  double size = 20;
  Rgb color{1, 1, 1};
  double alpha = 1;
  Align align = Align::Center;
};

// Width of a text in content units.
double textWidth(Paint& p, const TextStyle& style, const std::string& utf8);
// Draws a text with its baseline at y.
void drawText(Paint& p, const TextStyle& style, const std::string& utf8, double x, double baseline);
// Draws a text whose ink is centred vertically on cy (and horizontally on x when centred).
void drawTextMiddle(Paint& p, const TextStyle& style, const std::string& utf8, double x, double cy);
// Adds the text's outline to the path (for strokes, gradients and embossing).
void textPath(Paint& p, const TextStyle& style, const std::string& utf8, double x, double baseline);
// The largest size not above style.size at which the text fits maxWidth.
double fitTextSize(Paint& p, TextStyle style, const std::string& utf8, double maxWidth);
// Ink height of capitals at a size, for vertical placement.
double capHeight(Paint& p, Font font, double size);

// A soft shadow: `shape` adds a path in content units; it is filled into a mask, blurred by
// `blur` units and painted with colour and alpha, shifted by (dx, dy).
void softShadow(Paint& p, const std::function<void(cairo_t*)>& shape, double blur, Rgb color, double alpha,
                double dx = 0, double dy = 0);

// Fine grain over the current clip: a tile of deterministic noise blended over the picture.
void grain(Paint& p, double x, double y, double w, double h, double strength, unsigned seed);

// A glossy highlight band over the upper half of a rounded shape, for buttons.
void gloss(cairo_t* cr, double x, double y, double w, double h, double r, double alpha);

}  // namespace artgen
