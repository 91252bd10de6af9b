// The large-index deck for small screens: a big condensed rank and a big suit fill the part of the
// card that stays visible in a column; the middle keeps a compact pip layout.
#include <cmath>

#include "tools/artgen/face_design.h"
#include "tools/artgen/suits.h"

namespace artgen {
namespace {

constexpr Rgb kRed = hex(0xD0021B);
constexpr Rgb kBlack = hex(0x0B0B0C);
constexpr Rgb kGold = hex(0xE2B23A);

// A filled shape with a black outline.
void fillStroke(cairo_t* cr, Rgb fill) {
  setColor(cr, fill);
  cairo_fill_preserve(cr);
  setColor(cr, kBlack);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
}

// A crown of three points with jewels in the suit's colour.
void kingCrown(cairo_t* cr, Rgb color) {
  cairo_move_to(cr, -30, 14);
  cairo_line_to(cr, -34, -18);
  cairo_line_to(cr, -16, -4);
  cairo_line_to(cr, 0, -26);
  cairo_line_to(cr, 16, -4);
  cairo_line_to(cr, 34, -18);
  cairo_line_to(cr, 30, 14);
  cairo_close_path(cr);
  fillStroke(cr, kGold);
  cairo_rectangle(cr, -31, 8, 62, 9);
  fillStroke(cr, darken(kGold, 0.15));
  for (auto [x, y] : {std::pair{-34.0, -18.0}, {0.0, -26.0}, {34.0, -18.0}}) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, 3.5, 0, 2 * M_PI);
    fillStroke(cr, color);
  }
}

// A tiara with a jewel and a row of pearls.
void queenTiara(cairo_t* cr, Rgb color) {
  cairo_move_to(cr, -32, 14);
  cairo_curve_to(cr, -28, -8, -12, -22, 0, -24);
  cairo_curve_to(cr, 12, -22, 28, -8, 32, 14);
  cairo_curve_to(cr, 14, 6, -14, 6, -32, 14);
  cairo_close_path(cr);
  fillStroke(cr, kGold);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, -6, 6, 0, 2 * M_PI);
  fillStroke(cr, color);
  for (double a = -1.1; a <= 1.11; a += 0.275) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 30 * std::sin(a), 12 - 32 * std::cos(a) * 0.85, 2, 0, 2 * M_PI);
    setColor(cr, hex(0xFFFFFF));
    cairo_fill_preserve(cr);
    setColor(cr, kBlack);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
  }
}

// A helmet with a plume.
void jackHelmet(cairo_t* cr, Rgb color) {
  cairo_move_to(cr, 4, -20);
  cairo_curve_to(cr, 18, -34, 34, -30, 38, -22);
  cairo_curve_to(cr, 28, -24, 18, -20, 12, -12);
  cairo_close_path(cr);
  fillStroke(cr, color);
  cairo_move_to(cr, -24, 16);
  cairo_curve_to(cr, -26, -10, -12, -22, 2, -22);
  cairo_curve_to(cr, 16, -22, 26, -10, 24, 16);
  cairo_close_path(cr);
  fillStroke(cr, hex(0xC9CDD2));
  cairo_rectangle(cr, -20, -2, 40, 5);
  fillStroke(cr, hex(0x3A3A3A));
  cairo_rectangle(cr, -26, 12, 52, 6);
  fillStroke(cr, kGold);
}

// The emblem of a court card: a crown for the king, a tiara for the queen, a plumed helmet for
// the jack, over a plaque with the suit.
void emblem(cairo_t* cr, int artRank, double cx, double cy, Rgb color) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (artRank == 13) kingCrown(cr, color);
  else if (artRank == 12) queenTiara(cr, color);
  else jackHelmet(cr, color);
  cairo_restore(cr);
}

void hugeCourt(Paint& p, const CardId& card, Rgb color) {
  cairo_t* cr = p.cr;
  roundedRect(cr, 24, 90, 112, 112, 10);
  setColor(cr, mix(color, hex(0xFFFFFF), 0.9));
  cairo_fill_preserve(cr);
  setColor(cr, color);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  emblem(cr, card.artRank, kCardW / 2, 128, color);
  drawSuit(cr, card.suit, kCardW / 2, 174, 30, color);
}

void hugeAce(Paint& p, const CardId& card, Rgb color) {
  drawPip(p.cr, card.suit, kCardW / 2, 146, 92, color, false, 0.1);
}

}  // namespace

const FaceDesign& hugeDesign() {
  static const FaceDesign design = [] {
    FaceDesign d;
    d.paper = hex(0xFFFFFF);
    d.edge = hex(0xA8A8A8);
    d.red = kRed;
    d.black = kBlack;
    d.index.font = Font::SansNarrowBold;
    d.index.rankSize = 76;
    d.index.left = 8, d.index.top = 8;
    d.index.suitX = 124, d.index.suitY = 38, d.index.suitSize = 52;
    d.index.tenSqueeze = 0.78;
    IndexStyle small;
    small.font = Font::SansNarrowBold;
    small.rankSize = 36;
    small.left = 10, small.top = 10;
    small.suitX = 54, small.suitY = 23, small.suitSize = 20;
    small.tenSqueeze = 0.8;
    d.bottomIndex = small;
    d.pipSize = 24;
    d.pipLeft = 54, d.pipRight = 106, d.pipTop = 100, d.pipBottom = 196;
    d.seed = 4;
    d.ace = hugeAce;
    d.court = hugeCourt;
    return d;
  }();
  return design;
}

}  // namespace artgen
