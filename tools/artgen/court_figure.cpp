/*
 * Draws the double-ended figure of a court card. drawCourtFigure maps a fixed design box onto the
 * panel and runs drawHalf twice, the second time turned by 180 degrees. drawHalf stacks the parts
 * from back to front, so the order of its calls decides what covers what. The helpers take colours
 * and choices from FigureStyle and share the cairo context, whose current path passes from the
 * shape functions to those that fill, clip or outline it.
 */
#include "tools/artgen/court_figure.h"

#include <cmath>

#include "tools/artgen/court_headwear.h"
#include "tools/artgen/court_items.h"
#include "tools/artgen/court_pen.h"

namespace artgen {
namespace {

using namespace court;

// The half figure is designed on a 108 x 79 box: x from -54 to 54, y from -79 (top) to 0 (the
// panel's middle line).
constexpr double kDesignW = 108;
// Design units are stretched to the panel separately in x and y, so coordinates below stay valid
// for any panel size.
constexpr double kDesignH = 79;

// The lower edge runs at 0.5, just past the middle line. The clip in drawCourtFigure ends at 0, so
// the garment reaches the middle without a gap and nearly all of its bottom outline is cut away.
void bodyPath(cairo_t* cr) {
  cairo_move_to(cr, -41, 0.5);
  cairo_line_to(cr, -41, -18);
  cairo_curve_to(cr, -41, -28, -34, -33, -22, -35);
  cairo_line_to(cr, -7, -37);
  cairo_line_to(cr, 7, -37);
  cairo_line_to(cr, 22, -35);
  cairo_curve_to(cr, 34, -33, 41, -28, 41, -18);
  cairo_line_to(cr, 41, 0.5);
  cairo_close_path(cr);
}

// The sleeve of one arm, from the shoulder down to the wrist at (wx, wy); side -1 is the
// viewer's left.
void sleevePath(cairo_t* cr, double side, double wx, double wy) {
  // `side` mirrors the shoulder, but wx already carries its own sign, hence side * (std::abs(wx) +
  // 9): for side -1 and wx -20 that is -29, outside the wrist. The two must therefore agree in
  // sign.
  cairo_move_to(cr, side * 39, -25);
  cairo_curve_to(cr, side * 41, -15, side * (std::abs(wx) + 9), wy + 3, wx + side * 4, wy + 4);
  cairo_line_to(cr, wx - side * 4, wy - 4);
  cairo_curve_to(cr, side * (std::abs(wx) + 2), wy - 6, side * 28, -20, side * 27, -31);
  cairo_close_path(cr);
}

// Covers the given rectangle with a motif that may run over its edges, so the caller needs a clip.
// Kinds 1 to 4 are listed and any other value gives dots.
void pattern(cairo_t* cr, const FigureStyle& s, Rgb color, double x0, double y0, double x1, double y1) {
  setColor(cr, color, 0.85);
  switch (s.patternKind) {
    case 1:  // diagonal stripes
      cairo_set_line_width(cr, 1.6);
      // Starts one height to the left so that the slanted lines also reach the upper left corner:
      // for x0 = -54 and a height of 40 the first begins at -94 and ends at (-54, -40).
      for (double x = x0 - (y1 - y0); x < x1; x += 6) {
        cairo_move_to(cr, x, y1);
        cairo_line_to(cr, x + (y1 - y0), y0);
      }
      cairo_stroke(cr);
      break;
    case 2:  // stepped frets
      cairo_set_line_width(cr, 1.4);
      for (double y = y0 + 4; y < y1; y += 8)
        for (double x = x0; x < x1; x += 10) {
          cairo_move_to(cr, x, y);
          cairo_line_to(cr, x + 3, y);
          cairo_line_to(cr, x + 3, y - 3);
          cairo_line_to(cr, x + 6, y - 3);
          cairo_line_to(cr, x + 6, y);
          cairo_line_to(cr, x + 9, y);
        }
      cairo_stroke(cr);
      break;
    case 3:  // little cloud curls
      cairo_set_line_width(cr, 1.1);
      for (double y = y0 + 4; y < y1; y += 9)
        for (double x = x0 + ((static_cast<int>(y) / 9) % 2) * 5; x < x1; x += 10) {
          cairo_new_sub_path(cr);
          cairo_arc(cr, x, y, 2.6, M_PI, 2.2 * M_PI);
          cairo_new_sub_path(cr);
          cairo_arc(cr, x + 4, y, 2.0, M_PI, 2.3 * M_PI);
        }
      cairo_stroke(cr);
      break;
    case 4:  // small five-petal flowers
      for (double y = y0 + 5; y < y1; y += 10)
        for (double x = x0 + ((static_cast<int>(y) / 10) % 2) * 5; x < x1; x += 10) {
          for (int k = 0; k < 5; ++k) {
            const double a = k * 2 * M_PI / 5;
            circle(cr, x + 2 * std::cos(a), y + 2 * std::sin(a), 1.3);
          }
        }
      cairo_fill(cr);
      break;
    default:  // dots
      for (double y = y0 + 3; y < y1; y += 6)
        for (double x = x0 + ((static_cast<int>(y) / 6) % 2) * 3; x < x1; x += 6) circle(cr, x, y, 1.1);
      cairo_fill(cr);
      break;
  }
}

// Works from the garment outwards: robe, side panel, front band, sleeves, hand, collar. The collar
// comes last so that it covers the top of the sleeves and band.
void drawBody(cairo_t* cr, const FigureStyle& s) {
  // Main garment with its pattern, and a contrasting panel on the left.
  cairo_save(cr);
  bodyPath(cr);
  cairo_clip(cr);
  setColor(cr, s.robe);
  cairo_paint(cr);
  pattern(cr, s, darken(s.robe, 0.25), -54, -40, 54, 0);
  setColor(cr, s.robe2);
  // The panel ends at x = -12 and the front band begins at -7, so a strip of the robe shows
  // between them.
  cairo_rectangle(cr, -54, -40, 42, 41);
  cairo_fill(cr);
  pattern(cr, s, s.trim, -54, -40, -12, 0);
  cairo_restore(cr);
  // Outlined after the restore, since the clip would remove the outer half of the line.
  bodyPath(cr);
  outline(cr, s, 1.2);

  // The front band with its buttons or jewels.
  cairo_rectangle(cr, -7, -37, 14, 37.5);
  fillAndOutline(cr, s, s.trim);
  // Gives four jewels, at -29, -21.5, -14 and -6.5.
  for (double y = -29; y < 0; y += 7.5) {
    polygonPath(cr, 0, y, 2.4, 4);
    fillAndOutline(cr, s, s.jewel, 0.6);
  }
  // Sleeves with cuffs, then the hands.
  for (double side : {-1.0, 1.0}) {
    const double wx = side < 0 ? kLeftHandX : kRightHandX, wy = side < 0 ? kLeftHandY : kRightHandY;
    // Solid sleeves in the colour of the other side, so the arms stand out from the garment.
    sleevePath(cr, side, wx, wy);
    fillAndOutline(cr, s, side < 0 ? darken(s.robe, 0.08) : darken(s.robe2, 0.08));
    cairo_move_to(cr, side * 33, -27);
    cairo_curve_to(cr, side * 34, -20, side * (std::abs(wx) + 6), wy - 2, wx + side * 1.5, wy + 1);
    setColor(cr, s.line, 0.5);
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
    // The cuff is the same segment stroked twice: 4.6 wide in the line colour, then 3 wide in the
    // trim, which leaves a dark border of 0.8 along both sides.
    cairo_move_to(cr, wx + side * 5.5, wy + 5.5);
    cairo_line_to(cr, wx - side * 5.5, wy - 5.5);
    setColor(cr, s.line);
    cairo_set_line_width(cr, 4.6);
    cairo_stroke(cr);
    cairo_move_to(cr, wx + side * 5.5, wy + 5.5);
    cairo_line_to(cr, wx - side * 5.5, wy - 5.5);
    setColor(cr, s.trim);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
  // Drawn after the sleeves so that the hand lies over the cuff.
  drawHand(cr, s, kLeftHandX + 2, kLeftHandY - 3);
  // A broad collar over the shoulders.
  cairo_move_to(cr, -25, -35);
  cairo_curve_to(cr, -15, -23, 15, -23, 25, -35);
  cairo_curve_to(cr, 14, -40.5, -14, -40.5, -25, -35);
  cairo_close_path(cr);
  fillAndOutline(cr, s, s.trim);
  // Seven jewels from -16 to 15.8. The term with std::abs(x) lowers the outer ones by up to 1.9,
  // following the curve of the collar.
  for (double x = -16; x <= 16; x += 5.3) {
    circle(cr, x, -31.2 + std::abs(x) * 0.12, 1.15);
    setColor(cr, s.jewel);
    cairo_fill(cr);
  }
}

// Falls over the shoulders because the body is already there; the head drawn later hides its
// middle part.
void drawHairBack(cairo_t* cr, const FigureStyle& s) {
  if (!s.longHair) return;
  cairo_move_to(cr, -13, -60);
  cairo_curve_to(cr, -22, -52, -21, -40, -27, -31);
  cairo_curve_to(cr, -20, -29.5, -14, -33, -10, -37);
  cairo_line_to(cr, 10, -37);
  cairo_curve_to(cr, 14, -33, 20, -29.5, 27, -31);
  cairo_curve_to(cr, 21, -40, 22, -52, 13, -60);
  cairo_close_path(cr);
  fillAndOutline(cr, s, s.hair);
  // A few strands.
  for (double side : {-1.0, 1.0}) {
    cairo_move_to(cr, side * 15, -52);
    cairo_curve_to(cr, side * 18, -44, side * 18, -38, side * 22, -33);
    outline(cr, s, 0.5);
  }
}

// Eyes with their whites, brows, cheeks and the nose.
void drawFeatures(cairo_t* cr, const FigureStyle& s) {
  for (double side : {-1.0, 1.0}) {
    ellipsePath(cr, side * 4.8, -51, 2.5, 1.5);
    fillAndOutline(cr, s, hex(0xFFFFFF), 0.5);
    // The shift of 0.3 is not multiplied by side, so both pupils move the same way, to -4.5 and
    // 5.1, and the eyes look in one direction.
    circle(cr, side * 4.8 + 0.3, -51, 1.15);
    setColor(cr, s.line);
    cairo_fill(cr);
    cairo_move_to(cr, side * 7.6, -54.3);
    cairo_curve_to(cr, side * 6, -55.6, side * 3.5, -55.6, side * 2.2, -54.6);
    outline(cr, s, 0.8);
    ellipsePath(cr, side * 7, -45.5, 2.6, 1.6);
    setColor(cr, hex(0xE08A7A), 0.4);
    cairo_fill(cr);
  }
  cairo_move_to(cr, 0.3, -50);
  cairo_curve_to(cr, -0.5, -48, -1.6, -46.3, -1.1, -45.5);
  cairo_line_to(cr, 1.2, -45.2);
  outline(cr, s, 0.6);
}

// A beard with a moustache.
void drawBeard(cairo_t* cr, const FigureStyle& s) {
  // The beard starts at the edge of the head, about 12.4 from the middle at this height, and hangs
  // to -29.5, below the chin at -35. It must be drawn after the head and collar, which it
  // overlaps.
  cairo_move_to(cr, -12.3, -48);
  cairo_curve_to(cr, -12, -36, -5, -30.5, 0, -29.5);
  cairo_curve_to(cr, 5, -30.5, 12, -36, 12.3, -48);
  cairo_curve_to(cr, 9, -41, 4, -40.5, 0, -40.5);
  cairo_curve_to(cr, -4, -40.5, -9, -41, -12.3, -48);
  cairo_close_path(cr);
  fillAndOutline(cr, s, s.hair, 0.8);
  cairo_move_to(cr, -3, -36);
  cairo_curve_to(cr, -2, -33, 2, -33, 3, -36);
  outline(cr, s, 0.5);
  // Moustache.
  cairo_move_to(cr, 0, -43.6);
  cairo_curve_to(cr, -2.5, -45, -6, -44.5, -7.8, -42);
  cairo_curve_to(cr, -5, -42.8, -2.5, -42.5, 0, -42.3);
  cairo_curve_to(cr, 2.5, -42.5, 5, -42.8, 7.8, -42);
  cairo_curve_to(cr, 6, -44.5, 2.5, -45, 0, -43.6);
  fillAndOutline(cr, s, s.hair, 0.6);
}

// The clean-shaven alternative to drawBeard; the colour is fixed and there is no outline.
void drawLips(cairo_t* cr) {
  cairo_move_to(cr, -3, -41.8);
  cairo_curve_to(cr, -1.2, -40.6, 1.2, -40.6, 3, -41.8);
  cairo_curve_to(cr, 1.2, -42.6, -1.2, -42.6, -3, -41.8);
  setColor(cr, hex(0xB0413E));
  cairo_fill(cr);
}

void drawFace(cairo_t* cr, const FigureStyle& s) {
  // Neck.
  cairo_rectangle(cr, -5, -41, 10, 5);
  fillAndOutline(cr, s, s.skin, 0.8);
  // Head.
  ellipsePath(cr, 0, -50, 12.5, 15);
  fillAndOutline(cr, s, s.skin);
  // A little shade under the hair line and along one cheek.
  cairo_save(cr);
  // The head's shape serves as the clip, because the shade reaches x = 14 while the head ends at
  // 12.5.
  ellipsePath(cr, 0, -50, 12.5, 15);
  cairo_clip(cr);
  ellipsePath(cr, 7, -47, 7, 12);
  setColor(cr, darken(s.skin, 0.25), 0.18);
  cairo_fill(cr);
  cairo_restore(cr);
  // Hair over the forehead.
  cairo_move_to(cr, -12.7, -52);
  cairo_curve_to(cr, -13.8, -67, 13.8, -67, 12.7, -52);
  cairo_curve_to(cr, 10, -56, 6, -58.5, 0, -58.5);
  cairo_curve_to(cr, -6, -58.5, -10, -56, -12.7, -52);
  cairo_close_path(cr);
  fillAndOutline(cr, s, s.hair, 0.8);
  // Features follow the hair so that its lower edge cannot cover the brows.
  drawFeatures(cr, s);
  if (s.beard) drawBeard(cr, s);
  else drawLips(cr);
}

// The back hair precedes the face and the held item comes last, in front of everything. Headwear
// is drawn once, on one side of the face or the other: most of it has to cover the hair on the
// forehead.
void drawHalf(cairo_t* cr, const FigureStyle& s) {
  drawBody(cr, s);
  drawHairBack(cr, s);
  // The tall headwear of the russian queen stands behind the head.
  if (s.headwear == Headwear::Kokoshnik) drawHeadwear(cr, s);
  drawFace(cr, s);
  if (s.headwear != Headwear::Kokoshnik) drawHeadwear(cr, s);
  drawItem(cr, s);
}

}  // namespace

void drawCourtFigure(Paint& p, const FigureStyle& style, double x, double y, double w, double h) {
  cairo_t* cr = p.cr;
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  const double cx = x + w / 2, cy = y + h / 2;
  for (int half = 0; half < 2; ++half) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    if (half == 1) cairo_rotate(cr, M_PI);
    // Rotation comes before scaling and the origin is the panel's centre, so both halves use the
    // same design coordinates. A panel of 108 x 158 gives a scale of 1 in both directions; other
    // proportions stretch the figure and its line widths.
    cairo_scale(cr, w / kDesignW, (h / 2) / kDesignH);
    // The lower half is clipped to its own side so the two busts meet at the middle line.
    cairo_rectangle(cr, -kDesignW / 2, -kDesignH - 1, kDesignW, kDesignH + 1);
    cairo_clip(cr);
    drawHalf(cr, style);
    cairo_restore(cr);
  }
  // Drawn after both halves and outside their scaling, so the dividing line covers the seam and
  // keeps a width of 1.0.
  cairo_move_to(cr, x, cy);
  cairo_line_to(cr, x + w, cy);
  setColor(cr, style.line);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace artgen
