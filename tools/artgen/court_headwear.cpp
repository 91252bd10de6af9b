// The headwear of the court figures, one function for each kind.
#include "tools/artgen/court_headwear.h"

#include <cmath>
#include <utility>

#include "tools/artgen/court_pen.h"

namespace artgen::court {
namespace {

// A crown of points and jewels.
void crown(cairo_t* cr, const FigureStyle& s) {
  // More negative y is higher up. The outline climbs from the left foot through points at -77, -79
  // and -77, with notches at -69.5 between them, and comes down to the right foot.
  cairo_move_to(cr, -12.5, -62);
  cairo_line_to(cr, -13.5, -77);
  cairo_line_to(cr, -6.5, -69.5);
  cairo_line_to(cr, 0, -79);
  cairo_line_to(cr, 6.5, -69.5);
  cairo_line_to(cr, 13.5, -77);
  cairo_line_to(cr, 12.5, -62);
  cairo_close_path(cr);
  fillAndOutline(cr, s, s.trim);
  // The band runs from -66 to -61.5, so it covers the crown's lower edge at -62 and has to be
  // painted after it.
  cairo_rectangle(cr, -12.8, -66, 25.6, 4.5);
  fillAndOutline(cr, s, darken(s.trim, 0.12), 0.8);
  for (double x : {-7.0, 0.0, 7.0}) jewelDot(cr, s, x, -63.8, 1.5);
  // Only the first element names std::pair: it fixes the list's element type, and the other braces
  // convert to it. The jewels repeat the coordinates of the three tips, so a tip moved in the
  // outline above must be moved here too.
  for (auto [x, y] : {std::pair{-13.5, -77.0}, {0.0, -79.0}, {13.5, -77.0}}) jewelDot(cr, s, x, y, 1.4);
}

// A low crown with a row of pearls.
void tiara(cairo_t* cr, const FigureStyle& s) {
  cairo_move_to(cr, -12, -61.5);
  cairo_curve_to(cr, -10, -70, -4, -74, 0, -75);
  cairo_curve_to(cr, 4, -74, 10, -70, 12, -61.5);
  // The lower edge bends upwards: its ends are at -61.5 and its middle is near -63.4.
  cairo_curve_to(cr, 6, -64, -6, -64, -12, -61.5);
  cairo_close_path(cr);
  fillAndOutline(cr, s, s.trim);
  jewelDot(cr, s, 0, -68.5, 2.2);
  for (double x : {-6.5, 6.5}) jewelDot(cr, s, x, -66, 1.3);
  // Seven pearls, from -0.9 to 0.9 radians. The limit is 0.91 because repeated steps of 0.3 gather
  // rounding error, and a bare 0.9 could lose the last pearl.
  for (double a = -0.9; a <= 0.91; a += 0.3) {
    // Angle 0 is the top of the arc: a = 0 gives (0, -74), and a = 0.9 gives about (10.6, -69.5).
    circle(cr, 13.5 * std::sin(a), -62 - 12 * std::cos(a), 0.9);
    setColor(cr, hex(0xFFFFFF));
    cairo_fill(cr);
  }
}

// A beret with a plume.
void featherCap(cairo_t* cr, const FigureStyle& s) {
  // Plume first, then the beret over its quill.
  cairo_move_to(cr, 6, -66);
  cairo_curve_to(cr, 14, -72, 22, -78, 30, -78);
  cairo_curve_to(cr, 25, -73, 18, -67, 9, -63);
  cairo_close_path(cr);
  fillAndOutline(cr, s, lighten(s.trim, 0.2), 0.8);
  ellipsePath(cr, -2, -65.5, 15, 6.5);
  fillAndOutline(cr, s, s.robe2);
  cairo_rectangle(cr, -11.5, -63, 23, 3);
  fillAndOutline(cr, s, s.trim, 0.7);
  jewelDot(cr, s, 6, -63.5, 1.8);
}

// A fan of feathers over a band.
void plumedCrest(cairo_t* cr, const FigureStyle& s) {
  const Rgb feathers[] = {s.jewel, s.trim, s.robe2, s.trim, s.jewel, s.trim, s.robe2};
  for (int i = 0; i < 7; ++i) {
    // The angles are 0.25 radians apart: i = 0 leans 0.75 to the left, i = 3 stands upright and i
    // = 6 leans 0.75 to the right.
    const double a = (-0.75 + i * 0.25);
    cairo_save(cr);
    cairo_translate(cr, 0, -62);
    cairo_rotate(cr, a);
    // In the turned frame the ellipse reaches from 0 up to -17, so the feathers all meet at the
    // pivot (0, -62).
    ellipsePath(cr, 0, -8.5, 3.4, 8.5);
    fillAndOutline(cr, s, feathers[i], 0.7);
    cairo_move_to(cr, 0, -2);
    cairo_line_to(cr, 0, -15.5);
    outline(cr, s, 0.5);
    cairo_restore(cr);
  }
  // Painted after the feathers: the band, from -66 to -60.5, hides the pivot where they meet.
  cairo_rectangle(cr, -12, -66, 24, 5.5);
  fillAndOutline(cr, s, s.trim);
  // Five marks, at -8, -4, 0, 4 and 8. These values are exact in a double, so the limit needs no
  // slack.
  for (double x = -8; x <= 8; x += 4) {
    cairo_rectangle(cr, x - 1, -64.4, 2, 2.3);
    setColor(cr, s.line);
    cairo_fill(cr);
  }
  jewelDot(cr, s, 0, -68.5, 2.6);
}

// A top hat with a star.
void topHat(cairo_t* cr, const FigureStyle& s) {
  ellipsePath(cr, 0, -64.5, 16, 3);
  fillAndOutline(cr, s, s.robe2);
  // The body starts at -65, inside the brim's ellipse (-67.5 to -61.5), and is painted later, so
  // no gap shows between the two.
  cairo_move_to(cr, -10, -65);
  cairo_line_to(cr, -11, -79);
  cairo_line_to(cr, 11, -79);
  cairo_line_to(cr, 10, -65);
  cairo_close_path(cr);
  fillAndOutline(cr, s, s.robe2);
  cairo_rectangle(cr, -10.4, -70.5, 20.8, 4);
  fillAndOutline(cr, s, s.robe, 0.7);
  starPath(cr, 0, -74.7, 2.6, 1.1, 5);
  setColor(cr, hex(0xFFFFFF));
  cairo_fill(cr);
}

// A crown of rays.
void spikedCrown(cairo_t* cr, const FigureStyle& s) {
  for (int i = 0; i < 7; ++i) {
    const double a = -1.05 + i * 0.35;
    // The ray's foot lies on a small ellipse and its tip on a larger one. For i = 3 the angle is
    // about 0, the foot's centre is (0, -67) and the tip is (0, -79).
    const double bx = 11 * std::sin(a), by = -63 - 4 * std::cos(a);
    // (cos a, sin a) is at right angles to (sin a, -cos a), the way the angle points, so the two
    // corners lie 2.4 to either side of the foot's centre.
    cairo_move_to(cr, bx - 2.4 * std::cos(a), by - 2.4 * std::sin(a));
    cairo_line_to(cr, 22 * std::sin(a), -62 - 17 * std::cos(a));
    cairo_line_to(cr, bx + 2.4 * std::cos(a), by + 2.4 * std::sin(a));
    cairo_close_path(cr);
    fillAndOutline(cr, s, s.trim, 0.7);
  }
  cairo_move_to(cr, -12, -61);
  cairo_curve_to(cr, -6, -67, 6, -67, 12, -61);
  cairo_line_to(cr, 11, -59);
  cairo_curve_to(cr, 5, -63.5, -5, -63.5, -11, -59);
  cairo_close_path(cr);
  fillAndOutline(cr, s, s.trim, 0.8);
}

// A wide-brimmed hat.
void wideHat(cairo_t* cr, const FigureStyle& s) {
  cairo_move_to(cr, -25, -63);
  cairo_curve_to(cr, -18, -60, 18, -60, 25, -63);
  cairo_curve_to(cr, 20, -67.5, -20, -67.5, -25, -63);
  cairo_close_path(cr);
  fillAndOutline(cr, s, s.robe2);
  // The hat's body begins at -65, within the brim, which at the middle runs from about -66.4 to
  // -60.8. Painted second, it stands in front of the brim's back edge.
  cairo_move_to(cr, -11, -65);
  cairo_curve_to(cr, -12, -73, -9, -77, -4, -76);
  cairo_curve_to(cr, -1, -74, 1, -74, 4, -76);
  cairo_curve_to(cr, 9, -77, 12, -73, 11, -65);
  cairo_close_path(cr);
  fillAndOutline(cr, s, s.robe2);
  cairo_rectangle(cr, -11.2, -68.5, 22.4, 3);
  fillAndOutline(cr, s, s.trim, 0.7);
}

// A flat board with strings of beads.
void flatCrown(cairo_t* cr, const FigureStyle& s) {
  cairo_rectangle(cr, -9.5, -72, 19, 9);
  fillAndOutline(cr, s, s.robe2);
  cairo_move_to(cr, -20, -72);
  cairo_line_to(cr, 20, -72);
  cairo_line_to(cr, 18, -76);
  cairo_line_to(cr, -18, -76);
  cairo_close_path(cr);
  fillAndOutline(cr, s, s.line);
  cairo_rectangle(cr, -18, -76.8, 36, 1.2);
  setColor(cr, s.trim);
  cairo_fill(cr);
  for (double x : {-18.0, -15.0, 15.0, 18.0}) {
    cairo_move_to(cr, x, -72);
    cairo_line_to(cr, x, -60);
    outline(cr, s, 0.5);
    // Four beads on each cord, at -70, -66.7, -63.4 and -60.1. They are painted after the cord so
    // that they cover it.
    for (double y = -70; y <= -60; y += 3.3) {
      circle(cr, x, y, 1.05);
      fillAndOutline(cr, s, s.jewel, 0.3);
    }
  }
  jewelDot(cr, s, 0, -67.5, 1.8);
}

// A crown with phoenix wings and a crest.
void phoenixCrown(cairo_t* cr, const FigureStyle& s) {
  cairo_move_to(cr, -12, -61);
  cairo_curve_to(cr, -13, -72, -6, -76, 0, -76);
  cairo_curve_to(cr, 6, -76, 13, -72, 12, -61);
  cairo_close_path(cr);
  fillAndOutline(cr, s, s.trim);
  // Two little phoenix wings and a crest.
  for (double side : {-1.0, 1.0}) {
    // Multiplying each x by side mirrors the wing, so the tips fall at -22 and 22 while the roots
    // lie on the dome.
    cairo_move_to(cr, side * 5, -70);
    cairo_curve_to(cr, side * 12, -76, side * 18, -75, side * 22, -70);
    cairo_curve_to(cr, side * 17, -71, side * 12, -68, side * 8, -66);
    cairo_close_path(cr);
    fillAndOutline(cr, s, s.jewel, 0.7);
    // Three pearls hang on each side, at y = -64, -61 and -58; the next step, -55, is past the
    // limit.
    for (double y = -64; y <= -56; y += 3) {
      circle(cr, side * 13.5, y, 1.1);
      fillAndOutline(cr, s, hex(0xFFFFFF), 0.3);
    }
  }
  jewelDot(cr, s, 0, -70, 2.4);
  // The ball's lower edge is at -76.4 and the dome's top at -76, so their outlines meet and the
  // ball rests on the dome.
  circle(cr, 0, -78, 1.6);
  fillAndOutline(cr, s, s.robe, 0.5);
}

// A cap with two side wings.
void wingHat(cairo_t* cr, const FigureStyle& s) {
  for (double side : {-1.0, 1.0}) {
    cairo_save(cr);
    // The wings come before the dome because their inner ends reach x = 7 (18 - 11), where the
    // dome then covers them.
    cairo_translate(cr, side * 18, -67);
    ellipsePath(cr, 0, 0, 11, 2.2);
    fillAndOutline(cr, s, s.line, 0.5);
    cairo_restore(cr);
  }
  cairo_move_to(cr, -10.5, -62);
  cairo_curve_to(cr, -11, -73, -6, -76, 0, -76);
  cairo_curve_to(cr, 6, -76, 11, -73, 10.5, -62);
  cairo_close_path(cr);
  fillAndOutline(cr, s, s.line);
  cairo_rectangle(cr, -10.5, -65, 21, 2.2);
  setColor(cr, s.trim);
  cairo_fill(cr);
}

// A domed cap with fur trim and a cross.
void furCap(cairo_t* cr, const FigureStyle& s) {
  cairo_move_to(cr, -11, -66);
  cairo_curve_to(cr, -11, -76, -5, -79, 0, -79);
  cairo_curve_to(cr, 5, -79, 11, -76, 11, -66);
  cairo_close_path(cr);
  fillAndOutline(cr, s, s.robe);
  // The middle jewel is raised by 2, to -74, to follow the dome. Comparing with 0 is exact because
  // x comes straight from the list.
  for (double x : {-5.0, 0.0, 5.0}) jewelDot(cr, s, x, -72 - (x == 0 ? 2 : 0), 1.4);
  // The fur spans -67.5 to -61 and so covers the dome's lower edge at -66.
  roundedRect(cr, -13.5, -67.5, 27, 6.5, 3);
  fillAndOutline(cr, s, hex(0x8B6B4A));
  setColor(cr, hex(0xB8977A));
  cairo_set_line_width(cr, 0.6);
  // Eleven hairs, from x = -12 to x = 10, are gathered in one path and stroked together with the
  // colour and width set above.
  for (double x = -12; x <= 12; x += 2.2) {
    cairo_move_to(cr, x, -66.5);
    cairo_line_to(cr, x + 0.8, -62);
  }
  cairo_stroke(cr);
  // A small cross on top.
  cairo_rectangle(cr, -0.8, -79, 1.6, -4 + 0.0);
  cairo_rectangle(cr, -2.2, -81.5, 4.4, 1.4);
  setColor(cr, s.trim);
  cairo_fill(cr);
}

// A tall rounded headdress.
void kokoshnik(cairo_t* cr, const FigureStyle& s) {
  cairo_move_to(cr, -15, -57);
  cairo_curve_to(cr, -19, -70, -10, -80, 0, -80);
  cairo_curve_to(cr, 10, -80, 19, -70, 15, -57);
  cairo_curve_to(cr, 9, -62, -9, -62, -15, -57);
  cairo_close_path(cr);
  fillAndOutline(cr, s, s.robe);
  cairo_move_to(cr, -12, -60);
  cairo_curve_to(cr, -15, -69, -8, -76.5, 0, -76.5);
  cairo_curve_to(cr, 8, -76.5, 15, -69, 12, -60);
  // The inner line is stroked without being closed, so no edge runs across the lower rim.
  outline(cr, s, 0.4);
  // Thirteen pearls, with 1.21 as the limit for the same rounding reason as in the tiara. The top
  // one, at -77.5, lies between the outer edge at -80 and the inner line at -76.5.
  for (double a = -1.2; a <= 1.21; a += 0.2) {
    circle(cr, 14.5 * std::sin(a), -64 - 13.5 * std::cos(a), 0.9);
    setColor(cr, hex(0xFFFFFF));
    cairo_fill(cr);
  }
  jewelDot(cr, s, 0, -70, 2.6);
  for (double x : {-7.0, 7.0}) jewelDot(cr, s, x, -67, 1.5);
}

// A peaked cap with a flower.
void peakedCap(cairo_t* cr, const FigureStyle& s) {
  cairo_move_to(cr, -11, -62);
  cairo_curve_to(cr, -12, -72, -5, -75, 2, -74);
  cairo_curve_to(cr, 9, -73, 13, -69, 11, -62);
  cairo_close_path(cr);
  fillAndOutline(cr, s, s.robe2);
  // The peak spans x from -1 to 17, so it juts out to one side only. The band painted next lies
  // over its upper edge.
  ellipsePath(cr, 8, -62.5, 9, 2);
  fillAndOutline(cr, s, s.line, 0.5);
  cairo_rectangle(cr, -11, -65, 22, 2.2);
  setColor(cr, s.trim);
  cairo_fill(cr);
  // A flower tucked at the side.
  for (int k = 0; k < 5; ++k) {
    const double a = k * 2 * M_PI / 5;
    // The petals are 72 degrees apart. Each circle opens its own sub-path, so the single fill
    // below paints all five with no lines joining them.
    circle(cr, -9 + 1.8 * std::cos(a), -66 + 1.8 * std::sin(a), 1.4);
  }
  setColor(cr, s.robe);
  cairo_fill(cr);
}

// Each case returns the call to a void function, so none can fall through. There is no default: a
// new Headwear value needs its own case here, and a value without one draws nothing.
void drawHeadwearShapes(cairo_t* cr, const FigureStyle& s) {
  switch (s.headwear) {
    case Headwear::Crown:
      return crown(cr, s);
    case Headwear::Tiara:
      return tiara(cr, s);
    case Headwear::FeatherCap:
      return featherCap(cr, s);
    case Headwear::PlumedCrest:
      return plumedCrest(cr, s);
    case Headwear::TopHat:
      return topHat(cr, s);
    case Headwear::SpikedCrown:
      return spikedCrown(cr, s);
    case Headwear::WideHat:
      return wideHat(cr, s);
    case Headwear::FlatCrown:
      return flatCrown(cr, s);
    case Headwear::PhoenixCrown:
      return phoenixCrown(cr, s);
    case Headwear::WingHat:
      return wingHat(cr, s);
    case Headwear::FurCap:
      return furCap(cr, s);
    case Headwear::Kokoshnik:
      return kokoshnik(cr, s);
    case Headwear::PeakedCap:
      return peakedCap(cr, s);
  }
}

}  // namespace

// The headwear is drawn for a narrower head and is widened to sit on this one.
void drawHeadwear(cairo_t* cr, const FigureStyle& s) {
  cairo_save(cr);
  cairo_translate(cr, 0, 1.5);
  // The scale acts on the shapes first and the shift second: a brim tip at (25, -63) lands at
  // (29.5, -61.5). Strokes are made under the same scale, so upright lines come out 1.18 times
  // thicker and round jewels slightly oval.
  cairo_scale(cr, 1.18, 1.0);
  drawHeadwearShapes(cr, s);
  cairo_restore(cr);
}

}  // namespace artgen::court
