// The usa deck: bright white, a navy and red double frame with stars, sans-serif indexes and
// figures in hats.
#include <cmath>

#include "tools/artgen/face_design.h"
#include "tools/artgen/suits.h"

namespace artgen {
namespace {

// Frame, jewels, red suits and robes share this red.
constexpr Rgb kRed = hex(0xC8202F);
constexpr Rgb kBlack = hex(0x121417);
constexpr Rgb kNavy = hex(0x1B2D5B);
constexpr Rgb kWhite = hex(0xFFFFFF);

void starFrame(Paint& p, const CardId&) {
  cairo_t* cr = p.cr;
  roundedRect(cr, 4.5, 4.5, kCardW - 9, kCardH - 9, 10);
  setColor(cr, kNavy);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  roundedRect(cr, 8, 8, kCardW - 16, kCardH - 16, 7);
  setColor(cr, kRed);
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
  // One star at the middle of each side, centred on the navy line at 4.5. They come after the
  // frame so that their white fill covers the line behind them.
  for (auto [x, y] : {std::pair{kCardW / 2, 4.5}, {kCardW / 2, kCardH - 4.5}, {4.5, kCardH / 2}, {kCardW - 4.5, kCardH / 2}}) {
    starPath(cr, x, y, 5.5, 2.3, 5);
    setColor(cr, kWhite);
    // Keeps the star's path after filling, so the navy outline can be stroked on it.
    cairo_fill_preserve(cr);
    setColor(cr, kNavy);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
  }
}

void usaAce(Paint& p, const CardId& card, Rgb color) {
  cairo_t* cr = p.cr;
  const double cx = kCardW / 2, cy = kCardH / 2;
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, 50, 0, 2 * M_PI);
  setColor(cr, kNavy);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  for (int i = 0; i < 13; ++i) {
    // Starts at the top, as minus a quarter turn points up, and spaces the thirteen stars about
    // 27.7 degrees apart.
    const double a = -M_PI / 2 + i * 2 * M_PI / 13;
    // The last argument is 0 for the top star and grows with the angle, so each star turns with
    // its place on the ring.
    starPath(cr, cx + 58 * std::cos(a), cy + 58 * std::sin(a), 5, 2.1, 5, a + M_PI / 2);
  }
  // The loop only builds the path, and one fill paints all the stars.
  setColor(cr, kNavy);
  cairo_fill(cr);
  drawPip(cr, card.suit, cx, cy, 62, color, false, 0.12);
}

FigureStyle usaFigure(int suit, int artRank) {
  FigureStyle f;
  f.line = kBlack;
  f.trim = hex(0xE3C16F);
  f.jewel = kRed;
  const bool red = suit <= 2;
  f.robe = red ? kRed : kNavy;
  f.robe2 = red ? kNavy : hex(0x9E1B26);
  // Suits 1 and 3 get pattern 1, suits 2 and 4 pattern 0, for every rank.
  f.patternKind = suit % 2 ? 1 : 0;
  switch (artRank) {
    case 13:
      f.headwear = Headwear::TopHat;
      f.beard = true;
      f.hair = hex(0xE6E6E6);
      f.item = HeldItem::Staff;
      break;
    case 12:
      f.headwear = Headwear::SpikedCrown;
      f.longHair = true;
      f.hair = hex(0x7A4B2A);
      // Replaces the gold trim set above for all ranks, so it has to come after that default.
      f.trim = hex(0x6FB7A3);  // the green of weathered copper
      f.item = HeldItem::Torch;
      break;
    default:
      f.headwear = Headwear::WideHat;
      f.hair = hex(0xC9A25A);
      // The jack's second colour is brown in every suit. The red or navy chosen above reaches only
      // the king and queen.
      f.robe2 = hex(0x8B5A2B);
      f.item = HeldItem::Sword;
      break;
  }
  return f;
}

void usaCourt(Paint& p, const CardId& card, Rgb color) {
  CourtPanel panel;
  panel.x = 28, panel.y = 52, panel.w = 104, panel.h = 150;
  panel.background = hex(0xEEF2FA);
  panel.frame = kNavy;
  panel.frameWidth = 1.6;
  drawCourtPanel(p, panel, usaFigure(card.suit, card.artRank), card.suit, color);
}

}  // namespace

const FaceDesign& usaDesign() {
  static const FaceDesign design = [] {
    FaceDesign d;
    d.paper = kWhite;
    d.edge = hex(0x9AA5B8);
    d.red = kRed;
    d.black = kBlack;
    d.index.font = Font::SansBold;
    d.index.rankSize = 42;
    d.index.left = 13, d.index.top = 12;
    d.index.suitX = 136, d.index.suitY = 25, d.index.suitSize = 24;
    d.index.tenSqueeze = 0.8;
    d.pipSize = 29;
    d.pipShine = 0.14;
    // drawFace spreads the pips linearly over this box: a pip at 0.5, 0.5 lands at 47 + 66 * 0.5 =
    // 80 across and 66 + 118 * 0.5 = 125 down.
    d.pipLeft = 47, d.pipRight = 113, d.pipTop = 66, d.pipBottom = 184;
    d.seed = 3;
    d.decorate = starFrame;
    d.ace = usaAce;
    d.court = usaCourt;
    return d;
  }();
  return design;
}

}  // namespace artgen
