// The maya deck: sand-coloured paper, a jade stepped-fret border, terracotta reds and feathered
// figures.
#include <cmath>

#include "tools/artgen/face_design.h"
#include "tools/artgen/suits.h"

namespace artgen {
namespace {

// The red suits' pips and their figures' robes both use this red.
constexpr Rgb kRed = hex(0xB3261E);
constexpr Rgb kBlack = hex(0x1E1A16);
constexpr Rgb kJade = hex(0x1F7A68);
constexpr Rgb kTurquoise = hex(0x2BA7A0);
constexpr Rgb kGold = hex(0xD9A441);
constexpr Rgb kSand = hex(0xF1E1BF);

// A band of stepped frets just inside the card's edge.
void fretBorder(Paint& p, const CardId&) {
  cairo_t* cr = p.cr;
  const double inset = 5, band = 5;
  roundedRect(cr, inset, inset, kCardW - 2 * inset, kCardH - 2 * inset, kCardRadius - inset + 1);
  setColor(cr, kJade);
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);
  roundedRect(cr, inset + band, inset + band, kCardW - 2 * (inset + band), kCardH - 2 * (inset + band), 5);
  // The colour and line width of the outer line still apply, since stroking only clears the path.
  cairo_stroke(cr);
  // Steps along the four sides of the band.
  cairo_save(cr);
  cairo_set_line_width(cr, 1.0);
  // Adds the teeth of one side to the path, walking from (x0, y0) in the unit direction (dx, dy).
  // Nothing is drawn until the single stroke after the four calls.
  auto stepsAlong = [&](double x0, double y0, double dx, double dy, double length) {
    // Along the top, direction (1, 0) gives the normal (0, 1), which points down into the card.
    const double nx = -dy, ny = dx;  // inward normal for a clockwise walk
    // A tooth 4 wide starts every 8 units, so gaps match the teeth. The 14 units left at the start
    // keep them off the rounded corner.
    for (double s = 14; s < length - 14; s += 8) {
      const double bx = x0 + dx * s, by = y0 + dy * s;
      cairo_move_to(cr, bx, by);
      cairo_line_to(cr, bx + nx * 3.2, by + ny * 3.2);
      cairo_line_to(cr, bx + nx * 3.2 + dx * 4, by + ny * 3.2 + dy * 4);
      cairo_line_to(cr, bx + dx * 4, by + dy * 4);
    }
  };
  // The teeth start at 5.9 and reach 3.2 inward to 9.1, short of the band's inner line at 10.
  const double a = inset + 0.9;
  // Top, right, bottom, left: each side must be walked clockwise, as the reverse direction would
  // turn its teeth outward.
  stepsAlong(a, a, 1, 0, kCardW - 2 * a);
  stepsAlong(kCardW - a, a, 0, 1, kCardH - 2 * a);
  stepsAlong(kCardW - a, kCardH - a, -1, 0, kCardW - 2 * a);
  stepsAlong(a, kCardH - a, 0, -1, kCardH - 2 * a);
  setColor(cr, kJade, 0.8);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// A diamond whose sides are staircases of `steps` steps.
void steppedDiamond(cairo_t* cr, double cx, double cy, double r, int steps) {
  const double s = r / steps;
  cairo_move_to(cr, cx, cy - r);
  for (int q = 0; q < 4; ++q) {
    for (int i = 1; i <= steps; ++i) {
      // Each step goes sideways, then down. With r = 46 and 5 steps, s is 9.2 and the path runs
      // from (0, -46) to (9.2, -46) to (9.2, -36.8), reaching (46, 0) after the fifth step.
      const double pts[2][2] = {{i * s, -r + (i - 1) * s}, {i * s, -r + i * s}};
      for (const auto& pt : pts) {
        // Turn the first quadrant's staircase by q quarter turns.
        double x = pt[0], y = pt[1];
        for (int k = 0; k < q; ++k) {
          // A quarter turn maps (x, y) to (-y, x), so the old x must be saved first. It takes the
          // start (0, -r) to (r, 0), where the previous quadrant ended, and the outline stays
          // joined.
          const double t = x;
          x = -y;
          y = t;
        }
        cairo_line_to(cr, cx + x, cy + y);
      }
    }
  }
  cairo_close_path(cr);
}

void mayaAce(Paint& p, const CardId& card, Rgb color) {
  cairo_t* cr = p.cr;
  const double cx = kCardW / 2, cy = kCardH / 2;
  // A stepped diamond medallion with sun rays behind the pip.
  for (int i = 0; i < 16; ++i) {
    // Sixteen rays, 22.5 degrees apart, each a triangle from a base at radius 40 to a tip at 62.
    // Filling closes the open side.
    const double a = i * M_PI / 8;
    cairo_move_to(cr, cx + 40 * std::cos(a - 0.08), cy + 40 * std::sin(a - 0.08));
    cairo_line_to(cr, cx + 62 * std::cos(a), cy + 62 * std::sin(a));
    cairo_line_to(cr, cx + 40 * std::cos(a + 0.08), cy + 40 * std::sin(a + 0.08));
  }
  setColor(cr, kGold, 0.85);
  cairo_fill(cr);
  cairo_new_path(cr);
  for (int ring = 0; ring < 4; ++ring) {
    // Radii of 46, 41, 36 and 31, largest first, so that each diamond leaves only a rim of the one
    // below, in turn jade and sand.
    steppedDiamond(cr, cx, cy, 46 - ring * 5.0, 5);
    setColor(cr, ring % 2 ? kSand : kJade);
    cairo_fill(cr);
  }
  drawPip(cr, card.suit, cx, cy, 44, color, false);
}

FigureStyle mayaFigure(int suit, int artRank) {
  FigureStyle f;
  // All three ranks share this headwear, so only the held item and the hair tell them apart.
  f.headwear = Headwear::PlumedCrest;
  f.line = kBlack;
  f.skin = hex(0xC98B5B);
  f.hair = hex(0x1E1A16);
  f.trim = kGold;
  f.jewel = kTurquoise;
  f.metal = hex(0x2A2A2A);  // obsidian blades
  f.patternKind = 2;
  const bool red = suit <= 2;
  f.robe = red ? kRed : kJade;
  f.robe2 = red ? kJade : hex(0x8C3B1E);
  switch (artRank) {
    case 13: f.beard = false, f.item = HeldItem::Staff; break;
    case 12: f.longHair = true, f.item = HeldItem::Fan; break;
    default: f.item = HeldItem::Halberd; break;
  }
  return f;
}

void mayaCourt(Paint& p, const CardId& card, Rgb color) {
  CourtPanel panel;
  panel.x = 29, panel.y = 52, panel.w = 102, panel.h = 150;
  panel.background = hex(0xF8EDD3);
  panel.frame = kJade;
  panel.frameWidth = 1.6;
  drawCourtPanel(p, panel, mayaFigure(card.suit, card.artRank), card.suit, color);
}

}  // namespace

const FaceDesign& mayaDesign() {
  static const FaceDesign design = [] {
    FaceDesign d;
    // The ace's medallion uses the same sand for every second diamond, so change the two together.
    d.paper = kSand;
    d.edge = hex(0x9C7A4A);
    d.red = kRed;
    d.black = kBlack;
    d.index.font = Font::SansCaptionBold;
    d.index.rankSize = 38;
    d.index.left = 13, d.index.top = 13;
    d.index.suitX = 137, d.index.suitY = 25, d.index.suitSize = 22;
    d.pipSize = 28;
    d.pipLeft = 48, d.pipRight = 112, d.pipTop = 66, d.pipBottom = 184;
    d.seed = 2;
    d.decorate = fretBorder;
    d.ace = mayaAce;
    d.court = mayaCourt;
    return d;
  }();
  return design;
}

}  // namespace artgen
