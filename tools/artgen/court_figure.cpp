#include "tools/artgen/court_figure.h"

#include <cmath>

namespace artgen {
namespace {

// The half figure is designed on a 108 x 79 box: x from -54 to 54, y from -79 (top) to 0 (the
// panel's middle line).
constexpr double kDesignW = 108;
constexpr double kDesignH = 79;
constexpr double kLineWidth = 1.0;

void outline(cairo_t* cr, const FigureStyle& s, double width = kLineWidth) {
  setColor(cr, s.line);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void fillAndOutline(cairo_t* cr, const FigureStyle& s, Rgb fill, double width = kLineWidth) {
  setColor(cr, fill);
  cairo_fill_preserve(cr);
  outline(cr, s, width);
}

void circle(cairo_t* cr, double x, double y, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
}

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
  cairo_move_to(cr, side * 39, -25);
  cairo_curve_to(cr, side * 41, -15, side * (std::abs(wx) + 9), wy + 3, wx + side * 4, wy + 4);
  cairo_line_to(cr, wx - side * 4, wy - 4);
  cairo_curve_to(cr, side * (std::abs(wx) + 2), wy - 6, side * 28, -20, side * 27, -31);
  cairo_close_path(cr);
}

void pattern(cairo_t* cr, const FigureStyle& s, Rgb color, double x0, double y0, double x1, double y1) {
  setColor(cr, color, 0.85);
  switch (s.patternKind) {
    case 1:  // diagonal stripes
      cairo_set_line_width(cr, 1.6);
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

void drawHand(cairo_t* cr, const FigureStyle& s, double x, double y);

// Where the hands are: the left one rests on the body, the right one holds the item.
constexpr double kLeftHandX = -19, kLeftHandY = -9;
constexpr double kRightHandX = 27, kRightHandY = -18;

void drawBody(cairo_t* cr, const FigureStyle& s) {
  // Main garment with its pattern, and a contrasting panel on the left.
  cairo_save(cr);
  bodyPath(cr);
  cairo_clip(cr);
  setColor(cr, s.robe);
  cairo_paint(cr);
  pattern(cr, s, darken(s.robe, 0.25), -54, -40, 54, 0);
  setColor(cr, s.robe2);
  cairo_rectangle(cr, -54, -40, 42, 41);
  cairo_fill(cr);
  pattern(cr, s, s.trim, -54, -40, -12, 0);
  cairo_restore(cr);
  bodyPath(cr);
  outline(cr, s, 1.2);

  // The front band with its buttons or jewels.
  cairo_rectangle(cr, -7, -37, 14, 37.5);
  fillAndOutline(cr, s, s.trim);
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
  drawHand(cr, s, kLeftHandX + 2, kLeftHandY - 3);
  // A broad collar over the shoulders.
  cairo_move_to(cr, -25, -35);
  cairo_curve_to(cr, -15, -23, 15, -23, 25, -35);
  cairo_curve_to(cr, 14, -40.5, -14, -40.5, -25, -35);
  cairo_close_path(cr);
  fillAndOutline(cr, s, s.trim);
  for (double x = -16; x <= 16; x += 5.3) {
    circle(cr, x, -31.2 + std::abs(x) * 0.12, 1.15);
    setColor(cr, s.jewel);
    cairo_fill(cr);
  }
}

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

void drawFace(cairo_t* cr, const FigureStyle& s) {
  // Neck.
  cairo_rectangle(cr, -5, -41, 10, 5);
  fillAndOutline(cr, s, s.skin, 0.8);
  // Head.
  ellipsePath(cr, 0, -50, 12.5, 15);
  fillAndOutline(cr, s, s.skin);
  // A little shade under the hair line and along one cheek.
  cairo_save(cr);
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
  // Eyes with their whites, brows, nose, cheeks.
  for (double side : {-1.0, 1.0}) {
    ellipsePath(cr, side * 4.8, -51, 2.5, 1.5);
    fillAndOutline(cr, s, hex(0xFFFFFF), 0.5);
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
  if (s.beard) {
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
  } else {
    cairo_move_to(cr, -3, -41.8);
    cairo_curve_to(cr, -1.2, -40.6, 1.2, -40.6, 3, -41.8);
    cairo_curve_to(cr, 1.2, -42.6, -1.2, -42.6, -3, -41.8);
    setColor(cr, hex(0xB0413E));
    cairo_fill(cr);
  }
}

void jewelDot(cairo_t* cr, const FigureStyle& s, double x, double y, double r) {
  circle(cr, x, y, r);
  fillAndOutline(cr, s, s.jewel, 0.5);
}

void drawHeadwearShapes(cairo_t* cr, const FigureStyle& s);

// The headwear is drawn for a narrower head and is widened to sit on this one.
void drawHeadwear(cairo_t* cr, const FigureStyle& s) {
  cairo_save(cr);
  cairo_translate(cr, 0, 1.5);
  cairo_scale(cr, 1.18, 1.0);
  drawHeadwearShapes(cr, s);
  cairo_restore(cr);
}

void drawHeadwearShapes(cairo_t* cr, const FigureStyle& s) {
  switch (s.headwear) {
    case Headwear::Crown: {
      cairo_move_to(cr, -12.5, -62);
      cairo_line_to(cr, -13.5, -77);
      cairo_line_to(cr, -6.5, -69.5);
      cairo_line_to(cr, 0, -79);
      cairo_line_to(cr, 6.5, -69.5);
      cairo_line_to(cr, 13.5, -77);
      cairo_line_to(cr, 12.5, -62);
      cairo_close_path(cr);
      fillAndOutline(cr, s, s.trim);
      cairo_rectangle(cr, -12.8, -66, 25.6, 4.5);
      fillAndOutline(cr, s, darken(s.trim, 0.12), 0.8);
      for (double x : {-7.0, 0.0, 7.0}) jewelDot(cr, s, x, -63.8, 1.5);
      for (auto [x, y] : {std::pair{-13.5, -77.0}, {0.0, -79.0}, {13.5, -77.0}}) jewelDot(cr, s, x, y, 1.4);
      break;
    }
    case Headwear::Tiara: {
      cairo_move_to(cr, -12, -61.5);
      cairo_curve_to(cr, -10, -70, -4, -74, 0, -75);
      cairo_curve_to(cr, 4, -74, 10, -70, 12, -61.5);
      cairo_curve_to(cr, 6, -64, -6, -64, -12, -61.5);
      cairo_close_path(cr);
      fillAndOutline(cr, s, s.trim);
      jewelDot(cr, s, 0, -68.5, 2.2);
      for (double x : {-6.5, 6.5}) jewelDot(cr, s, x, -66, 1.3);
      for (double a = -0.9; a <= 0.91; a += 0.3) {
        circle(cr, 13.5 * std::sin(a), -62 - 12 * std::cos(a), 0.9);
        setColor(cr, hex(0xFFFFFF));
        cairo_fill(cr);
      }
      break;
    }
    case Headwear::FeatherCap: {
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
      break;
    }
    case Headwear::PlumedCrest: {
      const Rgb feathers[] = {s.jewel, s.trim, s.robe2, s.trim, s.jewel, s.trim, s.robe2};
      for (int i = 0; i < 7; ++i) {
        const double a = (-0.75 + i * 0.25);
        cairo_save(cr);
        cairo_translate(cr, 0, -62);
        cairo_rotate(cr, a);
        ellipsePath(cr, 0, -8.5, 3.4, 8.5);
        fillAndOutline(cr, s, feathers[i], 0.7);
        cairo_move_to(cr, 0, -2);
        cairo_line_to(cr, 0, -15.5);
        outline(cr, s, 0.5);
        cairo_restore(cr);
      }
      cairo_rectangle(cr, -12, -66, 24, 5.5);
      fillAndOutline(cr, s, s.trim);
      for (double x = -8; x <= 8; x += 4) {
        cairo_rectangle(cr, x - 1, -64.4, 2, 2.3);
        setColor(cr, s.line);
        cairo_fill(cr);
      }
      jewelDot(cr, s, 0, -68.5, 2.6);
      break;
    }
    case Headwear::TopHat: {
      ellipsePath(cr, 0, -64.5, 16, 3);
      fillAndOutline(cr, s, s.robe2);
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
      break;
    }
    case Headwear::SpikedCrown: {
      for (int i = 0; i < 7; ++i) {
        const double a = -1.05 + i * 0.35;
        const double bx = 11 * std::sin(a), by = -63 - 4 * std::cos(a);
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
      break;
    }
    case Headwear::WideHat: {
      cairo_move_to(cr, -25, -63);
      cairo_curve_to(cr, -18, -60, 18, -60, 25, -63);
      cairo_curve_to(cr, 20, -67.5, -20, -67.5, -25, -63);
      cairo_close_path(cr);
      fillAndOutline(cr, s, s.robe2);
      cairo_move_to(cr, -11, -65);
      cairo_curve_to(cr, -12, -73, -9, -77, -4, -76);
      cairo_curve_to(cr, -1, -74, 1, -74, 4, -76);
      cairo_curve_to(cr, 9, -77, 12, -73, 11, -65);
      cairo_close_path(cr);
      fillAndOutline(cr, s, s.robe2);
      cairo_rectangle(cr, -11.2, -68.5, 22.4, 3);
      fillAndOutline(cr, s, s.trim, 0.7);
      break;
    }
    case Headwear::FlatCrown: {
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
        for (double y = -70; y <= -60; y += 3.3) {
          circle(cr, x, y, 1.05);
          fillAndOutline(cr, s, s.jewel, 0.3);
        }
      }
      jewelDot(cr, s, 0, -67.5, 1.8);
      break;
    }
    case Headwear::PhoenixCrown: {
      cairo_move_to(cr, -12, -61);
      cairo_curve_to(cr, -13, -72, -6, -76, 0, -76);
      cairo_curve_to(cr, 6, -76, 13, -72, 12, -61);
      cairo_close_path(cr);
      fillAndOutline(cr, s, s.trim);
      // Two little phoenix wings and a crest.
      for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, side * 5, -70);
        cairo_curve_to(cr, side * 12, -76, side * 18, -75, side * 22, -70);
        cairo_curve_to(cr, side * 17, -71, side * 12, -68, side * 8, -66);
        cairo_close_path(cr);
        fillAndOutline(cr, s, s.jewel, 0.7);
        for (double y = -64; y <= -56; y += 3) {
          circle(cr, side * 13.5, y, 1.1);
          fillAndOutline(cr, s, hex(0xFFFFFF), 0.3);
        }
      }
      jewelDot(cr, s, 0, -70, 2.4);
      circle(cr, 0, -78, 1.6);
      fillAndOutline(cr, s, s.robe, 0.5);
      break;
    }
    case Headwear::WingHat: {
      for (double side : {-1.0, 1.0}) {
        cairo_save(cr);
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
      break;
    }
    case Headwear::FurCap: {
      cairo_move_to(cr, -11, -66);
      cairo_curve_to(cr, -11, -76, -5, -79, 0, -79);
      cairo_curve_to(cr, 5, -79, 11, -76, 11, -66);
      cairo_close_path(cr);
      fillAndOutline(cr, s, s.robe);
      for (double x : {-5.0, 0.0, 5.0}) jewelDot(cr, s, x, -72 - (x == 0 ? 2 : 0), 1.4);
      roundedRect(cr, -13.5, -67.5, 27, 6.5, 3);
      fillAndOutline(cr, s, hex(0x8B6B4A));
      setColor(cr, hex(0xB8977A));
      cairo_set_line_width(cr, 0.6);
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
      break;
    }
    case Headwear::Kokoshnik: {
      cairo_move_to(cr, -15, -57);
      cairo_curve_to(cr, -19, -70, -10, -80, 0, -80);
      cairo_curve_to(cr, 10, -80, 19, -70, 15, -57);
      cairo_curve_to(cr, 9, -62, -9, -62, -15, -57);
      cairo_close_path(cr);
      fillAndOutline(cr, s, s.robe);
      cairo_move_to(cr, -12, -60);
      cairo_curve_to(cr, -15, -69, -8, -76.5, 0, -76.5);
      cairo_curve_to(cr, 8, -76.5, 15, -69, 12, -60);
      outline(cr, s, 0.4);
      for (double a = -1.2; a <= 1.21; a += 0.2) {
        circle(cr, 14.5 * std::sin(a), -64 - 13.5 * std::cos(a), 0.9);
        setColor(cr, hex(0xFFFFFF));
        cairo_fill(cr);
      }
      jewelDot(cr, s, 0, -70, 2.6);
      for (double x : {-7.0, 7.0}) jewelDot(cr, s, x, -67, 1.5);
      break;
    }
    case Headwear::PeakedCap: {
      cairo_move_to(cr, -11, -62);
      cairo_curve_to(cr, -12, -72, -5, -75, 2, -74);
      cairo_curve_to(cr, 9, -73, 13, -69, 11, -62);
      cairo_close_path(cr);
      fillAndOutline(cr, s, s.robe2);
      ellipsePath(cr, 8, -62.5, 9, 2);
      fillAndOutline(cr, s, s.line, 0.5);
      cairo_rectangle(cr, -11, -65, 22, 2.2);
      setColor(cr, s.trim);
      cairo_fill(cr);
      // A flower tucked at the side.
      for (int k = 0; k < 5; ++k) {
        const double a = k * 2 * M_PI / 5;
        circle(cr, -9 + 1.8 * std::cos(a), -66 + 1.8 * std::sin(a), 1.4);
      }
      setColor(cr, s.robe);
      cairo_fill(cr);
      break;
    }
  }
}

void drawHand(cairo_t* cr, const FigureStyle& s, double x, double y) {
  ellipsePath(cr, x, y, 3.6, 3.2);
  fillAndOutline(cr, s, s.skin, 0.8);
}

// The item stands in the right hand, beside the head.
void drawItem(cairo_t* cr, const FigureStyle& s) {
  const double hx = kRightHandX, hy = kRightHandY;
  auto shaft = [&](double x0, double y0, double x1, double y1, Rgb color) {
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
  };
  switch (s.item) {
    case HeldItem::Sceptre:
      shaft(hx - 1, -1, hx + 6, -64, s.trim);
      circle(cr, hx + 6.3, -67.5, 4.4);
      fillAndOutline(cr, s, s.trim);
      cairo_rectangle(cr, hx + 5.6, -76.5, 1.4, 5.5);
      cairo_rectangle(cr, hx + 4.1, -74.8, 4.4, 1.4);
      setColor(cr, s.trim);
      cairo_fill(cr);
      jewelDot(cr, s, hx + 6.3, -67.5, 1.6);
      break;
    case HeldItem::Sword:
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
      roundedRect(cr, hx - 5.5, hy - 6.5, 14.5, 3.2, 1.5);
      fillAndOutline(cr, s, s.trim, 0.7);
      shaft(hx + 1.8, hy - 3, hx + 1.8, hy + 5, hex(0x6D4C2F));
      break;
    case HeldItem::Flower:
      cairo_move_to(cr, hx, hy);
      cairo_curve_to(cr, hx - 3, hy - 12, hx + 5, hy - 20, hx + 2, hy - 31);
      setColor(cr, hex(0x2E7D32));
      cairo_set_line_width(cr, 1.6);
      cairo_stroke(cr);
      ellipsePath(cr, hx - 2.5, hy - 15, 3.5, 1.6);
      setColor(cr, hex(0x3C9A40));
      cairo_fill(cr);
      for (int k = 0; k < 6; ++k) {
        const double a = k * M_PI / 3;
        circle(cr, hx + 2 + 3.8 * std::cos(a), hy - 34 + 3.8 * std::sin(a), 2.8);
        fillAndOutline(cr, s, lighten(s.robe, 0.25), 0.5);
      }
      circle(cr, hx + 2, hy - 34, 2.1);
      fillAndOutline(cr, s, s.trim, 0.5);
      break;
    case HeldItem::Halberd:
      shaft(hx + 3, 0.5, hx + 3, -73, hex(0x8D6E4A));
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
      break;
    case HeldItem::Fan:
      cairo_move_to(cr, hx + 1, hy - 2);
      cairo_arc(cr, hx + 1, hy - 2, 19, -M_PI * 0.8, -M_PI * 0.3);
      cairo_close_path(cr);
      fillAndOutline(cr, s, lighten(s.robe2, 0.35), 0.8);
      for (double a = -0.8; a <= -0.29; a += 0.1) {
        cairo_move_to(cr, hx + 1, hy - 2);
        cairo_line_to(cr, hx + 1 + 19 * std::cos(a * M_PI), hy - 2 + 19 * std::sin(a * M_PI));
      }
      outline(cr, s, 0.5);
      break;
    case HeldItem::Torch:
      shaft(hx, hy + 6, hx + 4, -60, s.line);
      cairo_move_to(cr, hx - 0.5, -60);
      cairo_line_to(cr, hx + 8.5, -60);
      cairo_line_to(cr, hx + 6.5, -66);
      cairo_line_to(cr, hx + 1.5, -66);
      cairo_close_path(cr);
      fillAndOutline(cr, s, s.trim, 0.8);
      cairo_move_to(cr, hx + 4, -66);
      cairo_curve_to(cr, hx - 1, -70, hx + 2, -75, hx + 4, -79);
      cairo_curve_to(cr, hx + 7, -74, hx + 9, -70, hx + 4, -66);
      fillAndOutline(cr, s, hex(0xF5A623), 0.7);
      break;
    case HeldItem::Staff:
      shaft(hx + 2, 0.5, hx + 2, -70, s.trim);
      polygonPath(cr, hx + 2, -73.5, 4.8, 4);
      fillAndOutline(cr, s, s.jewel, 0.7);
      break;
  }
  drawHand(cr, s, hx, hy);
}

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
    cairo_scale(cr, w / kDesignW, (h / 2) / kDesignH);
    // The lower half is clipped to its own side so the two busts meet at the middle line.
    cairo_rectangle(cr, -kDesignW / 2, -kDesignH - 1, kDesignW, kDesignH + 1);
    cairo_clip(cr);
    drawHalf(cr, style);
    cairo_restore(cr);
  }
  cairo_move_to(cr, x, cy);
  cairo_line_to(cr, x + w, cy);
  setColor(cr, style.line);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace artgen
