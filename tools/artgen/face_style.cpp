// The russian-style court cards and aces: cream paper in a gold frame with red berries and green
// leaves, figures in a fur cap, a kokoshnik and a peaked cap.
#include <cmath>

#include "tools/artgen/face_design.h"
#include "tools/artgen/suits.h"

namespace artgen {
namespace {

constexpr Rgb kRed = hex(0xB71C1C);
constexpr Rgb kBlack = hex(0x1B1B1B);
constexpr Rgb kGold = hex(0xD4A017);
constexpr Rgb kGreen = hex(0x2E5E3A);

// Draws a sprig that grows from (x, y) in the direction of angle. The save and restore also bring
// back the caller's colour and line width.
void berrySprig(cairo_t* cr, double x, double y, double angle) {
  cairo_save(cr);
  // Moving before turning makes the sprig swing around its own root. In the other order it would
  // swing around the card's origin.
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, 6, -4, 12, -4, 18, 0);
  setColor(cr, kGold);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  for (double t : {5.0, 11.0}) {
    ellipsePath(cr, t, -6, 2.2, 4.5);
    setColor(cr, kGreen);
    cairo_fill(cr);
  }
  for (auto [bx, by] : {std::pair{18.0, 0.0}, {20.5, -3.5}, {21.0, 2.5}}) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, bx, by, 2.2, 0, 2 * M_PI);
    setColor(cr, kRed);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void goldFrame(Paint& p, const CardId&) {
  cairo_t* cr = p.cr;
  roundedRect(cr, 5, 5, kCardW - 10, kCardH - 10, 9);
  setColor(cr, kGold);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  roundedRect(cr, 8.5, 8.5, kCardW - 17, kCardH - 17, 6);
  setColor(cr, kRed);
  cairo_set_line_width(cr, 0.7);
  cairo_stroke(cr);
  // Sprigs climb the long sides between the corner indexes.
  for (double y : {96.0, 170.0}) {
    // Minus a quarter turn points up the card, and 0.35 radians, about 20 degrees, leans the sprig
    // inward from the left edge.
    berrySprig(cr, 11, y, -M_PI / 2 + 0.35);
    // The sprig above turned half round the card's centre: both coordinates are mirrored and the
    // angle is pi larger. Change the two calls together so the face looks the same either way up.
    berrySprig(cr, kCardW - 11, kCardH - y, M_PI / 2 + 0.35);
  }
}

void styleAce(Paint& p, const CardId& card, Rgb color) {
  cairo_t* cr = p.cr;
  const double cx = kCardW / 2, cy = kCardH / 2;
  for (int i = 0; i < 10; ++i) {
    // Ten sprigs, 36 degrees apart, rooted at radius 40, just outside the gold ring at 38.
    const double a = i * 2 * M_PI / 10;
    // Adding a quarter turn lays each sprig along the circle instead of pointing it outward, so
    // they follow one another clockwise as a wreath.
    berrySprig(cr, cx + 40 * std::cos(a), cy + 40 * std::sin(a), a + M_PI / 2);
  }
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, 38, 0, 2 * M_PI);
  setColor(cr, kGold);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  drawPip(cr, card.suit, cx, cy, 52, color, false, 0.12);
}

FigureStyle styleFigure(int suit, int artRank) {
  FigureStyle f;
  f.line = kBlack;
  f.trim = kGold;
  f.jewel = kRed;
  f.patternKind = 4;
  // Suits 1 and 2 wear red with green, suits 3 and 4 green with dark red.
  const bool red = suit <= 2;
  f.robe = red ? kRed : kGreen;
  f.robe2 = red ? kGreen : hex(0x7A1414);
  switch (artRank) {
    case 13:
      f.headwear = Headwear::FurCap;
      f.beard = true;
      // Only the king's hair depends on the suit: brown for 1 and 3, grey for 2 and 4.
      f.hair = suit % 2 ? hex(0x8A5A2B) : hex(0xCFCFCF);
      f.item = HeldItem::Sceptre;
      break;
    case 12:
      f.headwear = Headwear::Kokoshnik;
      f.longHair = true;
      f.hair = hex(0xA0662E);
      f.item = HeldItem::Flower;
      break;
    // drawFace sends only ranks 11 to 13 to the court function, so this is the jack.
    default:
      f.headwear = Headwear::PeakedCap;
      f.hair = hex(0xD8A24A);
      f.item = HeldItem::Halberd;
      break;
  }
  return f;
}

void styleCourt(Paint& p, const CardId& card, Rgb color) {
  CourtPanel panel;
  panel.x = 28, panel.y = 52, panel.w = 104, panel.h = 150;
  panel.background = hex(0xFFF7E3);
  panel.frame = kGold;
  panel.frameWidth = 1.8;
  drawCourtPanel(p, panel, styleFigure(card.suit, card.artRank), card.suit, color);
}

}  // namespace

const FaceDesign& styleDesign() {
  static const FaceDesign design = [] {
    // The pip size and pip box are not set here, so number cards use the FaceDesign defaults: size
    // 30, centres from 45 to 115 across and 62 to 188 down.
    FaceDesign d;
    d.paper = hex(0xF8EFD9);
    d.edge = hex(0xB08D4E);
    d.red = kRed;
    d.black = kBlack;
    d.index.font = Font::SerifBold;
    d.index.rankSize = 40;
    d.index.left = 13, d.index.top = 13;
    d.index.suitX = 136, d.index.suitY = 26, d.index.suitSize = 22;
    d.seed = 6;
    d.decorate = goldFrame;
    d.ace = styleAce;
    d.court = styleCourt;
    return d;
  }();
  return design;
}

}  // namespace artgen
