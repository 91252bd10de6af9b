// The classic deck: white paper, serif indexes, traditional red, blue and gold court figures.
#include <cmath>

#include "tools/artgen/face_design.h"
#include "tools/artgen/suits.h"

namespace artgen {
namespace {

// The suit colours and the figures' clothes share kRed, so a change for the indexes also recolours
// the robes.
constexpr Rgb kRed = hex(0xC8102E);
constexpr Rgb kBlack = hex(0x16181C);
constexpr Rgb kNavy = hex(0x1F3A8A);
constexpr Rgb kGold = hex(0xE9B824);

FigureStyle classicFigure(int suit, int artRank) {
  FigureStyle f;
  f.line = kBlack;
  f.trim = kGold;
  // Each suit has its own pair of garment colours.
  const Rgb robes[4][2] = {{kRed, kNavy}, {kNavy, kRed}, {hex(0x2E6B3A), kRed}, {hex(0x2A2A33), kNavy}};
  // Suits count from 1 and rows from 0: suit 3 reads row 2, a green robe with red as the second
  // colour. The suit must be 1 to 4.
  f.robe = robes[suit - 1][0];
  f.robe2 = robes[suit - 1][1];
  // Suit 1 wears a red robe, where a red jewel would not show.
  f.jewel = suit == 1 ? kNavy : kRed;
  // Gives 0 or 1 in a checkerboard: in suit 1 the king (1 + 13) gets 0, the queen 1 and the jack
  // 0, and in suit 2 it is the other way round.
  f.patternKind = (suit + artRank) % 2;
  switch (artRank) {
    case 13:
      f.headwear = Headwear::Crown;
      f.beard = true;
      f.hair = suit % 2 ? hex(0x8A5A2B) : hex(0xD9D9D9);
      f.item = suit == 1 ? HeldItem::Sword : suit == 2 ? HeldItem::Halberd : HeldItem::Sceptre;
      break;
    case 12:
      f.headwear = Headwear::Tiara;
      f.longHair = true;
      f.hair = suit == 1 ? hex(0x8C3B1E) : suit == 2 ? hex(0x4A2C1A) : suit == 3 ? hex(0x1E1A16) : hex(0x6B4226);
      f.item = suit == 4 ? HeldItem::Sceptre : HeldItem::Flower;
      break;
    default:
      f.headwear = Headwear::FeatherCap;
      f.hair = suit % 2 ? hex(0xB5782E) : hex(0x6B4226);
      f.item = suit == 3 ? HeldItem::Staff : HeldItem::Halberd;
      break;
  }
  return f;
}

void classicAce(Paint& p, const CardId& card, Rgb color) {
  cairo_t* cr = p.cr;
  const double cx = kCardW / 2, cy = kCardH / 2;
  if (card.suit == 4) {
    // The ace of spades carries a ring of ornament around its pip.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, 56, 0, 2 * M_PI);
    setColor(cr, color);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, 52, 0, 2 * M_PI);
    // cairo_stroke clears the path but not the colour, so the inner ring and the dots keep the one
    // set for the outer ring.
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
    // Twenty-four dots, 15 degrees apart, centred at radius 54, midway between the rings at 56 and
    // 52.
    for (int i = 0; i < 24; ++i) {
      const double a = i * M_PI / 12;
      cairo_new_sub_path(cr);
      cairo_arc(cr, cx + 54 * std::cos(a), cy + 54 * std::sin(a), 1.3, 0, 2 * M_PI);
    }
    cairo_fill(cr);
    drawPip(cr, card.suit, cx, cy + 2, 78, color, false, 0.12);
  } else {
    drawPip(cr, card.suit, cx, cy, 86, color, false, 0.12);
  }
}

void classicCourt(Paint& p, const CardId& card, Rgb color) {
  // Position and size stay at the CourtPanel defaults, and with no character set the panel draws
  // no signs.
  CourtPanel panel;
  panel.background = hex(0xFFFDF7);
  panel.frame = kBlack;
  drawCourtPanel(p, panel, classicFigure(card.suit, card.artRank), card.suit, color);
}

}  // namespace

const FaceDesign& classicDesign() {
  static const FaceDesign design = [] {
    // No decorate function is set, so drawFace goes straight from the paper to the card's centre.
    // The pip box keeps the FaceDesign defaults.
    FaceDesign d;
    d.paper = hex(0xFBFAF5);
    d.edge = hex(0xB9B6AE);
    d.red = kRed;
    d.black = kBlack;
    d.index.font = Font::SerifBold;
    d.index.rankSize = 42;
    d.pipSize = 30;
    d.pipShine = 0.1;
    d.seed = 1;
    d.ace = classicAce;
    d.court = classicCourt;
    return d;
  }();
  return design;
}

}  // namespace artgen
