// The china deck: ivory paper, a red meander border, gold accents, a Chinese numeral under each
// index and figures in the hats of the old court.
#include <cmath>

#include "tools/artgen/face_design.h"
#include "tools/artgen/suits.h"

namespace artgen {
namespace {

// This red serves the border, the ace's disc, the red suits and the red suits' robes, so changing
// it shifts all of them together.
constexpr Rgb kRed = hex(0xC0152F);
constexpr Rgb kBlack = hex(0x1A1A1A);
constexpr Rgb kGold = hex(0xC9A227);
constexpr Rgb kJade = hex(0x2E7D5B);

// Ranks start at 2, so the table is read at artRank - 2: rank 11 gives entry 9 and the ace, rank
// 14, gives entry 12, the last. A rank outside 2 to 14 would read beyond the table.
const char* numeral(int artRank) {
  static const char* kNumerals[] = {"二", "三", "四", "五", "六", "七", "八", "九", "十", "侍", "后", "王", "尊"};
  return kNumerals[artRank - 2];
}

// A meander (the square spiral of old bronzes) in each corner and a double red border.
void meanderBorder(Paint& p, const CardId& card) {
  cairo_t* cr = p.cr;
  roundedRect(cr, 5, 5, kCardW - 10, kCardH - 10, 9);
  setColor(cr, kRed);
  cairo_set_line_width(cr, 1.8);
  cairo_stroke(cr);
  roundedRect(cr, 8.5, 8.5, kCardW - 17, kCardH - 17, 6);
  setColor(cr, kGold);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  // Meander bands down both long sides, between the corner indexes.
  for (double x : {6.8, kCardW - 6.8}) {
    // Ten spirals per side, at y = 70, 82 and so on to 178. Each is 12 units wide before scaling
    // and 2.64 after.
    for (double y = 70; y < 180; y += 12) {
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_scale(cr, 0.22, 0.22);
      cairo_move_to(cr, -6, -6);
      cairo_line_to(cr, 6, -6);
      cairo_line_to(cr, 6, 6);
      cairo_line_to(cr, -3, 6);
      cairo_line_to(cr, -3, -3);
      cairo_line_to(cr, 3, -3);
      cairo_line_to(cr, 3, 3);
      cairo_line_to(cr, 0, 3);
      // The path keeps its shape after the restore, but the pen does not inherit the 0.22 scale,
      // so the 0.7 line below is in card units.
      cairo_restore(cr);
    }
    setColor(cr, kRed);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
  }
  if (card.artRank >= 11 && card.artRank <= 13) return;  // the court's character stands in its panel
  TextStyle ts{Font::CjkSerifSc, 15, kBlack, 1, Align::Center};
  ts.color = card.suit <= 2 ? kRed : kBlack;
  drawText(p, ts, numeral(card.artRank), 26, 70);
  // The half turn about the far corner puts the second numeral at kCardW - 26, kCardH - 70, upside
  // down like the lower index.
  cairo_save(cr);
  cairo_translate(cr, kCardW, kCardH);
  cairo_rotate(cr, M_PI);
  drawText(p, ts, numeral(card.artRank), 26, 70);
  cairo_restore(cr);
}

void chinaAce(Paint& p, const CardId& card, Rgb color) {
  cairo_t* cr = p.cr;
  const double cx = kCardW / 2, cy = kCardH / 2;
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, 52, 0, 2 * M_PI);
  setColor(cr, kRed);
  cairo_fill(cr);
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, 47, 0, 2 * M_PI);
  setColor(cr, kGold);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  // Cloud curls around the ring.
  for (int i = 0; i < 12; ++i) {
    // Twelve curls, 30 degrees apart. Centred at radius 41 with radius 3.2, they span 37.8 to 44.2
    // and so fit between the cream disc at 35 and the gold ring at 47.
    const double a = i * M_PI / 6;
    // Without a new sub-path cairo would join each curl to the one before with a straight line.
    cairo_new_sub_path(cr);
    // The arc sweeps 252 degrees and stays open, which makes it a curl and not a circle.
    cairo_arc(cr, cx + 41 * std::cos(a), cy + 41 * std::sin(a), 3.2, a + M_PI * 0.5, a + M_PI * 1.9);
  }
  setColor(cr, kGold);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, 35, 0, 2 * M_PI);
  setColor(cr, hex(0xFBF4E4));
  cairo_fill(cr);
  drawPip(cr, card.suit, cx, cy, 46, color, false);
}

FigureStyle chinaFigure(int suit, int artRank) {
  FigureStyle f;
  f.line = kBlack;
  f.hair = hex(0x141414);
  f.skin = hex(0xF3D7B6);
  f.trim = kGold;
  f.jewel = kJade;
  f.patternKind = 3;
  // Suits 1 and 2 are the red ones, the same split as in FaceDesign::colorOf.
  const bool red = suit <= 2;
  f.robe = red ? kRed : hex(0x1F4E79);
  f.robe2 = red ? kJade : kRed;
  switch (artRank) {
    case 13: f.headwear = Headwear::FlatCrown, f.beard = true, f.item = HeldItem::Sword; break;
    case 12: f.headwear = Headwear::PhoenixCrown, f.longHair = true, f.item = HeldItem::Fan; break;
    default: f.headwear = Headwear::WingHat, f.item = HeldItem::Staff; break;
  }
  return f;
}

void chinaCourt(Paint& p, const CardId& card, Rgb color) {
  CourtPanel panel;
  // meanderBorder leaves out the numeral for ranks 11 to 13, so the panel has to carry it.
  panel.character = numeral(card.artRank);
  panel.x = 30, panel.y = 52, panel.w = 100, panel.h = 150;
  panel.background = hex(0xFFF8EA);
  panel.frame = kRed;
  panel.frameWidth = 1.6;
  drawCourtPanel(p, panel, chinaFigure(card.suit, card.artRank), card.suit, color);
}

}  // namespace

const FaceDesign& chinaDesign() {
  // Built on the first call and kept for the rest of the program, so callers may hold the
  // reference.
  static const FaceDesign design = [] {
    FaceDesign d;
    d.paper = hex(0xFBF3E2);
    d.edge = hex(0xC9A86A);
    d.red = kRed;
    d.black = kBlack;
    d.index.font = Font::SerifBold;
    d.index.rankSize = 40;
    d.index.left = 13, d.index.top = 13;
    d.index.suitX = 136, d.index.suitY = 26, d.index.suitSize = 22;
    d.pipSize = 28;
    d.pipLeft = 50, d.pipRight = 110, d.pipTop = 70, d.pipBottom = 182;
    d.seed = 5;
    d.decorate = meanderBorder;
    d.ace = chinaAce;
    d.court = chinaCourt;
    return d;
  }();
  return design;
}

}  // namespace artgen
