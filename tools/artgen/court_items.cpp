// The items the court figures hold, one function for each kind. Each stands in the right hand,
// at (hx, hy), beside the head.
#include "tools/artgen/court_items.h"

#include <cmath>

#include "tools/artgen/court_pen.h"

namespace artgen::court {
namespace {

// A pole: a dark line with a narrower one of its colour inside.
void shaft(cairo_t* cr, const FigureStyle& s, double x0, double y0, double x1, double y1, Rgb color) {
  // The dark stroke is 3.4 wide and the coloured one 2.0, which leaves a rim of 0.7 along each
  // side. cairo_stroke clears the path, so the same line has to be laid again for the second
  // stroke.
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  setColor(cr, s.line);
  cairo_set_line_width(cr, 3.4);
  cairo_stroke(cr);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  setColor(cr, color);
  cairo_set_line_width(cr, 2.0);
  cairo_stroke(cr);
}

// A sceptre with an orb and a cross.
void sceptre(cairo_t* cr, const FigureStyle& s) {
  const double hx = kRightHandX;
  // The pole leans outwards from 26 to 33 in x. At the hand's height, y = -18, it passes x = 27.9,
  // which is still under the hand.
  shaft(cr, s, hx - 1, -1, hx + 6, -64, s.trim);
  // The orb's lower edge is at -63.1, so it covers the end of the pole at -64.
  circle(cr, hx + 6.3, -67.5, 4.4);
  fillAndOutline(cr, s, s.trim);
  // The upright's foot at -71 reaches into the orb, whose top is at -71.9, so the cross does not
  // float above it.
  cairo_rectangle(cr, hx + 5.6, -76.5, 1.4, 5.5);
  cairo_rectangle(cr, hx + 4.1, -74.8, 4.4, 1.4);
  setColor(cr, s.trim);
  cairo_fill(cr);
  jewelDot(cr, s, hx + 6.3, -67.5, 1.6);
}

// A sword held point up.
void sword(cairo_t* cr, const FigureStyle& s) {
  const double hx = kRightHandX, hy = kRightHandY;
  // The blade is 2 wide at the guard and 5 wide at -71, then narrows to the tip at -77.
  cairo_move_to(cr, hx + 0.8, hy - 5);
  cairo_line_to(cr, hx - 0.7, -71);
  cairo_line_to(cr, hx + 1.8, -77);
  cairo_line_to(cr, hx + 4.3, -71);
  cairo_line_to(cr, hx + 2.8, hy - 5);
  cairo_close_path(cr);
  fillAndOutline(cr, s, s.metal, 0.8);
  cairo_move_to(cr, hx + 1.8, hy - 8);
  cairo_line_to(cr, hx + 1.8, -69);
  outline(cr, s, 0.4);
  // Painted after the blade: the guard spans hy - 6.5 to hy - 3.3 and hides the blade's foot at hy
  // - 5.
  roundedRect(cr, hx - 5.5, hy - 6.5, 14.5, 3.2, 1.5);
  fillAndOutline(cr, s, s.trim, 0.7);
  shaft(cr, s, hx + 1.8, hy - 3, hx + 1.8, hy + 5, hex(0x6D4C2F));
}

// A flower on a long stem.
void flower(cairo_t* cr, const FigureStyle& s) {
  const double hx = kRightHandX, hy = kRightHandY;
  cairo_move_to(cr, hx, hy);
  // The stem ends 3 below the blossom's centre, where the two lower petals cover it.
  cairo_curve_to(cr, hx - 3, hy - 12, hx + 5, hy - 20, hx + 2, hy - 31);
  setColor(cr, hex(0x2E7D32));
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  ellipsePath(cr, hx - 2.5, hy - 15, 3.5, 1.6);
  setColor(cr, hex(0x3C9A40));
  cairo_fill(cr);
  for (int k = 0; k < 6; ++k) {
    const double a = k * M_PI / 3;
    // Petals sit 60 degrees apart. Neighbouring centres are 3.8 apart and each radius is 2.8, so
    // the petals overlap, and the later ones lie on top because each is filled and outlined by
    // itself.
    circle(cr, hx + 2 + 3.8 * std::cos(a), hy - 34 + 3.8 * std::sin(a), 2.8);
    fillAndOutline(cr, s, lighten(s.robe, 0.25), 0.5);
  }
  circle(cr, hx + 2, hy - 34, 2.1);
  fillAndOutline(cr, s, s.trim, 0.5);
}

// A halberd.
void halberd(cairo_t* cr, const FigureStyle& s) {
  const double hx = kRightHandX;
  shaft(cr, s, hx + 3, 0.5, hx + 3, -73, hex(0x8D6E4A));
  // The spike's base at -72 starts below the shaft's end at -73, so the two overlap without a gap.
  cairo_move_to(cr, hx + 3, -79);
  cairo_line_to(cr, hx + 5, -72);
  cairo_line_to(cr, hx + 1, -72);
  cairo_close_path(cr);
  fillAndOutline(cr, s, s.metal, 0.6);
  cairo_move_to(cr, hx + 3.5, -71);
  cairo_curve_to(cr, hx + 12, -71, hx + 14, -65, hx + 13, -60);
  cairo_curve_to(cr, hx + 10, -63, hx + 6, -63, hx + 3.5, -63);
  cairo_close_path(cr);
  fillAndOutline(cr, s, s.metal, 0.8);
}

// An open fan.
void fan(cairo_t* cr, const FigureStyle& s) {
  const double hx = kRightHandX, hy = kRightHandY;
  cairo_move_to(cr, hx + 1, hy - 2);
  // The arc begins with a line from the pivot to its first point, and closing the path returns
  // there, which makes a wedge. Negative angles point upwards; the wedge covers a quarter turn,
  // from -144 to -54 degrees.
  cairo_arc(cr, hx + 1, hy - 2, 19, -M_PI * 0.8, -M_PI * 0.3);
  cairo_close_path(cr);
  fillAndOutline(cr, s, lighten(s.robe2, 0.35), 0.8);
  // Six ribs, from -0.8 to -0.3 in units of pi, the first and last along the wedge's edges. The
  // limit of -0.29 allows for rounding in the steps.
  for (double a = -0.8; a <= -0.29; a += 0.1) {
    cairo_move_to(cr, hx + 1, hy - 2);
    cairo_line_to(cr, hx + 1 + 19 * std::cos(a * M_PI), hy - 2 + 19 * std::sin(a * M_PI));
  }
  outline(cr, s, 0.5);
}

// A torch with its flame.
void torch(cairo_t* cr, const FigureStyle& s) {
  const double hx = kRightHandX, hy = kRightHandY;
  // The inner colour is the line colour too, so both strokes merge into one solid dark pole.
  shaft(cr, s, hx, hy + 6, hx + 4, -60, s.line);
  cairo_move_to(cr, hx - 0.5, -60);
  cairo_line_to(cr, hx + 8.5, -60);
  cairo_line_to(cr, hx + 6.5, -66);
  cairo_line_to(cr, hx + 1.5, -66);
  cairo_close_path(cr);
  fillAndOutline(cr, s, s.trim, 0.8);
  cairo_move_to(cr, hx + 4, -66);
  // The flame starts and ends at (hx + 4, -66), so its outline is complete without closing the
  // path.
  cairo_curve_to(cr, hx - 1, -70, hx + 2, -75, hx + 4, -79);
  cairo_curve_to(cr, hx + 7, -74, hx + 9, -70, hx + 4, -66);
  fillAndOutline(cr, s, hex(0xF5A623), 0.7);
}

// A staff with a jewel.
void staff(cairo_t* cr, const FigureStyle& s) {
  const double hx = kRightHandX;
  shaft(cr, s, hx + 2, 0.5, hx + 2, -70, s.trim);
  polygonPath(cr, hx + 2, -73.5, 4.8, 4);
  fillAndOutline(cr, s, s.jewel, 0.7);
}

}  // namespace

void drawItem(cairo_t* cr, const FigureStyle& s) {
  // The cases break rather than return because the hand must still be drawn. It goes on last, over
  // the item, so that it appears to grip it; an item therefore has to pass close to the right
  // hand's place.
  switch (s.item) {
    case HeldItem::Sceptre:
      sceptre(cr, s);
      break;
    case HeldItem::Sword:
      sword(cr, s);
      break;
    case HeldItem::Flower:
      flower(cr, s);
      break;
    case HeldItem::Halberd:
      halberd(cr, s);
      break;
    case HeldItem::Fan:
      fan(cr, s);
      break;
    case HeldItem::Torch:
      torch(cr, s);
      break;
    case HeldItem::Staff:
      staff(cr, s);
      break;
  }
  drawHand(cr, s, kRightHandX, kRightHandY);
}

}  // namespace artgen::court
