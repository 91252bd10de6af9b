/*
 * Draws each icon from cairo paths whose coordinates are fractions of the icon's size around its
 * centre. drawIcon sends the three lettered icons to letterIcon; for the rest it saves the
 * context, moves the origin to the centre, sets colour and stroke, and passes an IconPen to
 * drawShape, which picks the drawing function. Those functions may change line width, fill rule or
 * source freely, because drawIcon restores the context afterwards. The y axis points down, so
 * negative y is up and growing angles turn clockwise.
 */
#include "tools/artgen/icons.h"

#include <cmath>

#include "tools/artgen/suits.h"
#include "tools/artgen/ui_kit.h"

namespace artgen {
namespace {

// What every icon is drawn with: the context, already moved to the icon's centre and set to its
// colour, round caps and the line width; the icon's size `s`, that line width `lw`, the colour.
struct IconPen {
  cairo_t* cr;
  double s;
  double lw;
  Rgb color;
};

// (x, y) is the tip and `angle` the way it points. The barbs lie 2.5 radians, about 143 degrees,
// either side of that heading, so they trail behind: with angle 0 and len 10 they start about 8
// behind the tip and 6 to each side.
void arrowHead(cairo_t* cr, double x, double y, double angle, double len) {
  cairo_move_to(cr, x + len * std::cos(angle + 2.5), y + len * std::sin(angle + 2.5));
  cairo_line_to(cr, x, y);
  cairo_line_to(cr, x + len * std::cos(angle - 2.5), y + len * std::sin(angle - 2.5));
  cairo_stroke(cr);
}

// Three bars.
void menuIcon(const IconPen& pen) {
  const auto& [cr, s, lw, color] = pen;
  for (double y : {-0.28, 0.0, 0.28}) {
    cairo_move_to(cr, -s * 0.34, y * s);
    cairo_line_to(cr, s * 0.34, y * s);
  }
  cairo_stroke(cr);
}

// A hook: along the bottom to the right, up and round over the top, ending in an arrow that points
// back to the left.
void undoIcon(const IconPen& pen) {
  const auto& [cr, s, lw, color] = pen;
  const double r = s * 0.22, cx0 = s * 0.08, cy0 = -s * 0.02;
  cairo_move_to(cr, -s * 0.22, cy0 + r);
  cairo_line_to(cr, cx0, cy0 + r);
  // The negative arc runs from the bottom through the right side to the top; the plain cairo_arc
  // would go round the left side instead.
  cairo_arc_negative(cr, cx0, cy0, r, M_PI / 2, -M_PI / 2);
  cairo_line_to(cr, -s * 0.3, cy0 - r);
  cairo_stroke(cr);
  // The tip lies 0.04 s beyond the end of the shaft, so the shaft's round cap does not blunt the
  // point.
  arrowHead(cr, -s * 0.34, cy0 - r, M_PI, s * 0.2);
}

// A circle arrow.
void replayIcon(const IconPen& pen) {
  const auto& [cr, s, lw, color] = pen;
  // The arc starts 0.45 radians past the top and stops 0.35 short of it after going round, which
  // leaves a gap of 0.8 radians, about 46 degrees, for the arrow head.
  const double r = s * 0.3, a0 = -M_PI / 2 + 0.45, a1 = -M_PI / 2 + 2 * M_PI - 0.35;
  cairo_arc(cr, 0, 0, r, a0, a1);
  cairo_stroke(cr);
  // The direction of travel at the arc's end is a1 plus a quarter turn; taking off 0.15 tilts the
  // head slightly outwards.
  arrowHead(cr, r * std::cos(a1) + s * 0.02, r * std::sin(a1) - s * 0.005, a1 + M_PI / 2 - 0.15, s * 0.2);
}

// A light bulb: the glass, its neck and two turns of the screw base.
void hintIcon(const IconPen& pen) {
  const auto& [cr, s, lw, color] = pen;
  // From 144 to 396 degrees the arc covers 252 degrees and leaves the bottom open. The lines then
  // narrow to the neck, and closing the path draws the left side back up to the arc's start.
  cairo_arc(cr, 0, -s * 0.1, s * 0.22, M_PI * 0.8, M_PI * 2.2);
  cairo_line_to(cr, s * 0.1, s * 0.2);
  cairo_line_to(cr, -s * 0.1, s * 0.2);
  cairo_close_path(cr);
  cairo_stroke(cr);
  for (double y : {s * 0.28, s * 0.36}) {
    cairo_move_to(cr, -s * 0.09, y);
    cairo_line_to(cr, s * 0.09, y);
  }
  cairo_stroke(cr);
}

// A card with a plus.
void newGameIcon(const IconPen& pen) {
  const auto& [cr, s, lw, color] = pen;
  roundedRect(cr, -s * 0.26, -s * 0.36, s * 0.52, s * 0.72, s * 0.07);
  cairo_stroke(cr);
  cairo_move_to(cr, 0, -s * 0.15);
  cairo_line_to(cr, 0, s * 0.15);
  cairo_move_to(cr, -s * 0.15, 0);
  cairo_line_to(cr, s * 0.15, 0);
  cairo_stroke(cr);
}

// A dial with two hands.
void clockIcon(const IconPen& pen) {
  const auto& [cr, s, lw, color] = pen;
  // cairo joins an arc to the current point with a straight line if there is one; a new sub-path
  // prevents that.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, s * 0.4, 0, 2 * M_PI);
  cairo_stroke(cr);
  cairo_move_to(cr, 0, -s * 0.24);
  cairo_line_to(cr, 0, 0);
  cairo_line_to(cr, s * 0.17, s * 0.1);
  cairo_stroke(cr);
}

// A five-pointed star.
void starIcon(const IconPen& pen) {
  const auto& [cr, s, lw, color] = pen;
  starPath(cr, 0, s * 0.03, s * 0.47, s * 0.2, 5);
  cairo_fill(cr);
}

// A cup with two handles on a stand.
void trophyIcon(const IconPen& pen) {
  const auto& [cr, s, lw, color] = pen;
  cairo_move_to(cr, -s * 0.26, -s * 0.34);
  cairo_line_to(cr, s * 0.26, -s * 0.34);
  cairo_curve_to(cr, s * 0.26, s * 0.05, s * 0.12, s * 0.12, 0, s * 0.12);
  cairo_curve_to(cr, -s * 0.12, s * 0.12, -s * 0.26, s * 0.05, -s * 0.26, -s * 0.34);
  cairo_fill(cr);
  // The stem overlaps the cup above it and the stand below it by 0.02 s each, so no seam shows
  // between the separately filled parts.
  cairo_rectangle(cr, -s * 0.05, s * 0.1, s * 0.1, s * 0.16);
  cairo_fill(cr);
  roundedRect(cr, -s * 0.2, s * 0.24, s * 0.4, s * 0.1, s * 0.03);
  cairo_fill(cr);
  cairo_set_line_width(cr, lw * 0.8);
  for (double side : {-1.0, 1.0}) {
    cairo_new_sub_path(cr);
    // Each handle is the outer half of a circle centred just outside the rim: the right one runs
    // from top to bottom, the left one from bottom to top, both clockwise.
    cairo_arc(cr, side * s * 0.27, -s * 0.18, s * 0.12, side > 0 ? -M_PI / 2 : M_PI / 2, side > 0 ? M_PI / 2 : 1.5 * M_PI);
    cairo_stroke(cr);
  }
}

// An i.
void infoIcon(const IconPen& pen) {
  const auto& [cr, s, lw, color] = pen;
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, -s * 0.3, s * 0.08, 0, 2 * M_PI);
  cairo_fill(cr);
  // 0.11 s times 1.4 makes the stem 0.154 s wide, nearly the 0.16 s diameter of the dot.
  cairo_set_line_width(cr, lw * 1.4);
  cairo_move_to(cr, 0, -s * 0.1);
  cairo_line_to(cr, 0, s * 0.34);
  cairo_stroke(cr);
}

// Three rising bars.
void chartIcon(const IconPen& pen) {
  const auto& [cr, s, lw, color] = pen;
  for (int i = 0; i < 3; ++i) {
    // Heights are 0.3, 0.5 and 0.7 of s. Subtracting the height from 0.34 s for the top edge puts
    // all three bars on the same base line.
    const double h = s * (0.3 + 0.2 * i);
    roundedRect(cr, -s * 0.33 + i * s * 0.25, s * 0.34 - h, s * 0.17, h, s * 0.03);
  }
  cairo_fill(cr);
}

// Four squares.
void gridIcon(const IconPen& pen) {
  const auto& [cr, s, lw, color] = pen;
  // i % 2 picks the column and i / 2 the row. The squares run from -0.34 to -0.04 and from 0.04 to
  // 0.34, leaving a gap of 0.08 s centred on the origin.
  for (int i = 0; i < 4; ++i) roundedRect(cr, (i % 2 ? 0.04 : -0.34) * s, (i / 2 ? 0.04 : -0.34) * s, s * 0.3, s * 0.3, s * 0.06);
  cairo_fill(cr);
}

// A padlock.
void lockIcon(const IconPen& pen) {
  const auto& [cr, s, lw, color] = pen;
  cairo_new_sub_path(cr);
  // The arc goes over the top and ends on the right, where the right leg carries on from it; the
  // left leg needs its own move. Both legs end 0.04 s inside the body, which is filled afterwards
  // and covers their caps.
  cairo_arc(cr, 0, -s * 0.1, s * 0.2, M_PI, 2 * M_PI);
  cairo_line_to(cr, s * 0.2, s * 0.02);
  cairo_move_to(cr, -s * 0.2, s * 0.02);
  cairo_line_to(cr, -s * 0.2, -s * 0.1);
  cairo_stroke(cr);
  roundedRect(cr, -s * 0.32, -s * 0.02, s * 0.64, s * 0.44, s * 0.07);
  cairo_fill(cr);
}

// A tick.
void tickIcon(const IconPen& pen) {
  const auto& [cr, s, lw, color] = pen;
  cairo_set_line_width(cr, lw * 1.5);
  tickPath(cr, 0, 0, s * 0.9);
  cairo_stroke(cr);
}

// An arrow down onto a line.
void downloadIcon(const IconPen& pen) {
  const auto& [cr, s, lw, color] = pen;
  cairo_set_line_width(cr, lw * 1.2);
  cairo_move_to(cr, 0, -s * 0.34);
  cairo_line_to(cr, 0, s * 0.12);
  cairo_stroke(cr);
  // Heading pi / 2 is down the page. The tip sits 0.04 s below the shaft's end, as in undoIcon.
  arrowHead(cr, 0, s * 0.16, M_PI / 2, s * 0.24);
  cairo_move_to(cr, -s * 0.32, s * 0.34);
  cairo_line_to(cr, s * 0.32, s * 0.34);
  cairo_stroke(cr);
}

// Two arcs chasing each other round a circle.
void refreshIcon(const IconPen& pen) {
  const auto& [cr, s, lw, color] = pen;
  for (int k = 0; k < 2; ++k) {
    // Each arc spans pi - 0.7 radians, about 140 degrees, and the second starts half a turn after
    // the first, so gaps of 0.7 radians remain at the top and the bottom.
    const double a0 = -M_PI / 2 + k * M_PI + 0.35, a1 = a0 + M_PI - 0.7;
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, s * 0.3, a0, a1);
    cairo_stroke(cr);
    arrowHead(cr, s * 0.3 * std::cos(a1), s * 0.3 * std::sin(a1), a1 + M_PI / 2 - 0.2, s * 0.17);
  }
}

// A chevron pointing left or right.
void arrowIcon(const IconPen& pen, Icon icon) {
  const auto& [cr, s, lw, color] = pen;
  // Multiplying x by dir mirrors the chevron: its tip is at +0.18 s for the right arrow and at
  // -0.18 s for the left.
  const double dir = icon == Icon::ArrowLeft ? -1 : 1;
  cairo_set_line_width(cr, lw * 1.6);
  cairo_move_to(cr, -dir * s * 0.14, -s * 0.32);
  cairo_line_to(cr, dir * s * 0.18, 0);
  cairo_line_to(cr, -dir * s * 0.14, s * 0.32);
  cairo_stroke(cr);
}

// A tilted card: a fresh, aged or vintage face with a heart, or a back.
void cardIcon(const IconPen& pen, Icon icon) {
  const auto& [cr, s, lw, color] = pen;
  const double w = s * 0.5, h = s * 0.72;
  cairo_save(cr);
  // A negative angle tilts the card anticlockwise, by about 7 degrees. The inner save and restore
  // keep the tilt to this card.
  cairo_rotate(cr, -0.12);
  roundedRect(cr, -w / 2, -h / 2, w, h, s * 0.06);
  const Rgb paper = icon == Icon::CardVintage ? hex(0xE4C98F) : icon == Icon::CardAged ? hex(0xF1E2BE) : hex(0xFFFFFF);
  setColor(cr, icon == Icon::CardBack ? hex(0xB3262E) : paper);
  // The path is kept so that the same outline can be stroked in the icon's own colour.
  cairo_fill_preserve(cr);
  setColor(cr, color);
  cairo_set_line_width(cr, lw * 0.7);
  cairo_stroke(cr);
  if (icon == Icon::CardBack) {
    roundedRect(cr, -w / 2 + s * 0.05, -h / 2 + s * 0.05, w - s * 0.1, h - s * 0.1, s * 0.03);
    setColor(cr, hex(0xF6E3B4));
    cairo_set_line_width(cr, lw * 0.4);
    cairo_stroke(cr);
    for (double d = -h; d < h; d += s * 0.08) {
      cairo_move_to(cr, -w / 2 + s * 0.06, d);
      cairo_line_to(cr, w / 2 - s * 0.06, d + w);
    }
    cairo_save(cr);
    roundedRect(cr, -w / 2 + s * 0.06, -h / 2 + s * 0.06, w - s * 0.12, h - s * 0.12, s * 0.02);
    cairo_clip(cr);
    cairo_set_line_width(cr, lw * 0.3);
    cairo_stroke(cr);
    cairo_restore(cr);
  } else {
    drawSuit(cr, 1, 0, 0, s * 0.26, hex(0xC8102E));
    if (icon != Icon::CardFace) {
      // Age: darker edges and a few spots.
      roundedRect(cr, -w / 2, -h / 2, w, h, s * 0.06);
      // The brown is clear up to 0.1 s from the centre and strongest at 0.45 s. The middle of a
      // long side, 0.25 s out, gets about 43 percent of the end opacity and a corner, about 0.44 s
      // out, nearly all of it. This layer goes over the suit as well, so the heart ages with the
      // paper.
      cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, s * 0.1, 0, 0, s * 0.45);
      cairo_pattern_add_color_stop_rgba(g, 0, 0.4, 0.25, 0.05, 0);
      cairo_pattern_add_color_stop_rgba(g, 1, 0.4, 0.25, 0.05, icon == Icon::CardVintage ? 0.55 : 0.3);
      cairo_set_source(cr, g);
      cairo_fill(cr);
      // The context holds its own reference to the pattern, so this only drops the one from
      // creation.
      cairo_pattern_destroy(g);
    }
  }
  cairo_restore(cr);
}

// A bird in flight.
void birdIcon(const IconPen& pen) {
  const auto& [cr, s, lw, color] = pen;
  cairo_move_to(cr, -s * 0.4, -s * 0.05);
  cairo_curve_to(cr, -s * 0.2, s * 0.15, s * 0.1, s * 0.2, s * 0.32, s * 0.02);
  cairo_curve_to(cr, s * 0.4, -s * 0.08, s * 0.38, -s * 0.22, s * 0.44, -s * 0.3);
  cairo_curve_to(cr, s * 0.34, -s * 0.26, s * 0.3, -s * 0.3, s * 0.2, -s * 0.3);
  cairo_curve_to(cr, s * 0.05, -s * 0.3, -s * 0.02, -s * 0.15, s * 0.02, -s * 0.08);
  cairo_curve_to(cr, -s * 0.15, -s * 0.1, -s * 0.3, -s * 0.2, -s * 0.36, -s * 0.3);
  cairo_curve_to(cr, -s * 0.4, -s * 0.2, -s * 0.36, -s * 0.1, -s * 0.3, -s * 0.06);
  cairo_close_path(cr);
  cairo_fill(cr);
}

// A bell.
void bellIcon(const IconPen& pen) {
  const auto& [cr, s, lw, color] = pen;
  cairo_move_to(cr, -s * 0.3, s * 0.2);
  cairo_curve_to(cr, -s * 0.2, s * 0.1, -s * 0.28, -s * 0.3, 0, -s * 0.32);
  cairo_curve_to(cr, s * 0.28, -s * 0.3, s * 0.2, s * 0.1, s * 0.3, s * 0.2);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_new_sub_path(cr);
  // The clapper's top is at 0.21 s and the body ends at 0.2 s, so a thin gap separates them.
  cairo_arc(cr, 0, s * 0.28, s * 0.07, 0, 2 * M_PI);
  cairo_fill(cr);
}

// A ticket with notched ends.
void couponIcon(const IconPen& pen) {
  const auto& [cr, s, lw, color] = pen;
  roundedRect(cr, -s * 0.42, -s * 0.26, s * 0.84, s * 0.52, s * 0.06);
  cairo_new_sub_path(cr);
  cairo_arc_negative(cr, -s * 0.42, 0, s * 0.1, M_PI / 2, -M_PI / 2);
  cairo_new_sub_path(cr);
  cairo_arc(cr, s * 0.42, 0, s * 0.1, M_PI / 2, 1.5 * M_PI);
  // Both half circles bulge into the ticket. Under the even-odd rule, points inside both the
  // ticket and a half circle count twice and stay unfilled, which cuts the notches; the default
  // winding rule depends on path direction instead.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill(cr);
}

// A question mark or a network's letters, set in type.
void letterIcon(Paint& p, Icon icon, double cx, double cy, double s, Rgb color) {
  // This runs before drawIcon moves the origin, so cx and cy are still the caller's coordinates.
  if (icon == Icon::Question) {
    TextStyle ts{Font::SerifBold, s * 0.9, color, 1, Align::Center};
    drawTextMiddle(p, ts, "?", cx, cy);
    return;
  }
  // Two letters need more width than one, so "vk" is set at 0.62 of the size against 0.9 for "f".
  TextStyle ts{Font::SansBold, icon == Icon::LetterF ? s * 0.9 : s * 0.62, color, 1, Align::Center};
  drawTextMiddle(p, ts, icon == Icon::LetterF ? "f" : "vk", cx, cy + s * 0.02);
}

// The icons drawn with lines and fills, with the pen set up.
void drawShape(const IconPen& pen, Icon icon) {
  // There is no default label, so a compiler that checks enum switches can report an Icon added
  // without a case.
  switch (icon) {
    case Icon::Menu:
      return menuIcon(pen);
    case Icon::Undo:
      return undoIcon(pen);
    case Icon::Replay:
      return replayIcon(pen);
    case Icon::Hint:
      return hintIcon(pen);
    case Icon::NewGame:
      return newGameIcon(pen);
    case Icon::Clock:
      return clockIcon(pen);
    case Icon::Star:
      return starIcon(pen);
    case Icon::Trophy:
      return trophyIcon(pen);
    case Icon::Info:
      return infoIcon(pen);
    case Icon::Chart:
      return chartIcon(pen);
    case Icon::Grid:
      return gridIcon(pen);
    case Icon::Lock:
      return lockIcon(pen);
    case Icon::Tick:
      return tickIcon(pen);
    case Icon::Download:
      return downloadIcon(pen);
    case Icon::Refresh:
      return refreshIcon(pen);
    case Icon::ArrowLeft:
    case Icon::ArrowRight:
      return arrowIcon(pen, icon);
    case Icon::CardFace:
    case Icon::CardAged:
    case Icon::CardVintage:
    case Icon::CardBack:
      return cardIcon(pen, icon);
    case Icon::Bird:
      return birdIcon(pen);
    case Icon::Bell:
      return bellIcon(pen);
    case Icon::Coupon:
      return couponIcon(pen);
    case Icon::Question:
    case Icon::LetterF:
    case Icon::LetterVk:
      return;  // set in type by letterIcon
  }
}

}  // namespace

void drawIcon(Paint& p, Icon icon, double cx, double cy, double s, Rgb color) {
  if (icon == Icon::Question || icon == Icon::LetterF || icon == Icon::LetterVk)
    return letterIcon(p, icon, cx, cy, s, color);
  cairo_t* cr = p.cr;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  setColor(cr, color);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The drawing functions scale this base width: at size 100 it is 11, and a card's outline, at
  // 0.7 of it, is 7.7.
  const double lw = s * 0.11;
  cairo_set_line_width(cr, lw);
  drawShape(IconPen{cr, s, lw, color}, icon);
  cairo_restore(cr);
}

void drawIconEmbossed(Paint& p, Icon icon, double cx, double cy, double size, Rgb color) {
  // The dark copy must come first so that the icon covers all but its lower edge. The offset is 4
  // percent of the size: 2 units at size 50.
  drawIcon(p, icon, cx, cy + size * 0.04, size, darken(color, 0.85));
  drawIcon(p, icon, cx, cy, size, color);
}

}  // namespace artgen
