/*
 * Implements the pieces that card faces and backs build on: reading frame names, laying paper,
 * placing pips and drawing indexes. The functions keep no state between calls; they work in card
 * units from the top left corner and leave the cairo transform and clip as they found them.
 * Outlines are laid as paths that the caller then clips, fills or strokes.
 */
#include "tools/artgen/card_common.h"

#include <cmath>

#include "tools/artgen/suits.h"

namespace artgen {

// "3-12" gives suit 3 and rank 12. A part that does not start with a number makes std::stoi throw,
// so a name such as "back" has to be handled before this is called.
CardId parseCardFrame(const std::string& frame) {
  CardId id;
  const auto dash = frame.find('-');
  id.suit = std::stoi(frame.substr(0, dash));
  id.artRank = std::stoi(frame.substr(dash + 1));
  return id;
}

std::string rankLabel(int artRank) {
  switch (artRank) {
    case 11: return "J";
    case 12: return "Q";
    case 13: return "K";
    case 14: return "A";
    default: return std::to_string(artRank);
  }
}

// The radius shrinks with the inset, which keeps the corners concentric: the default 0.5 gives a
// 159 x 249 rectangle with radius 13.5.
void cardOutline(cairo_t* cr, double inset) {
  roundedRect(cr, inset, inset, kCardW - 2 * inset, kCardH - 2 * inset, kCardRadius - inset);
}

void cardPaper(Paint& p, Rgb paper, Rgb edgeLine, unsigned seed) {
  cairo_t* cr = p.cr;
  cairo_save(cr);
  cardOutline(cr);
  // Preserving the path matters: it is the shape the gradient fills, while the clip keeps the
  // grain inside the rounded corners.
  cairo_clip_preserve(cr);
  fillVertical(cr, lighten(paper, 0.35), darken(paper, 0.04), 0, kCardH);
  grain(p, 0, 0, kCardW, kCardH, 0.035, seed);
  cairo_restore(cr);
  cairo_save(cr);
  // The 1.0 wide line is centred 0.75 inside the frame, so it covers 0.25 to 1.25 and is not cut
  // at the picture's edge.
  cardOutline(cr, 0.75);
  setColor(cr, edgeLine, 0.9);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  cairo_restore(cr);
}

std::vector<Pip> pipLayout(int artRank) {
  // Adds a left and right pair. The test is strict, so the row at exactly 0.5 stays upright.
  auto side = [](std::vector<Pip>& v, double y) {
    v.push_back({0, y, y > 0.5});
    v.push_back({1, y, y > 0.5});
  };
  std::vector<Pip> v;
  switch (artRank) {
    case 2: v = {{0.5, 0, false}, {0.5, 1, true}}; break;
    case 3: v = {{0.5, 0, false}, {0.5, 0.5, false}, {0.5, 1, true}}; break;
    case 4: side(v, 0), side(v, 1); break;
    case 5: side(v, 0), side(v, 1), v.push_back({0.5, 0.5, false}); break;
    case 6: side(v, 0), side(v, 0.5), side(v, 1); break;
    case 7: side(v, 0), side(v, 0.5), side(v, 1), v.push_back({0.5, 0.25, false}); break;
    case 8:
      side(v, 0), side(v, 0.5), side(v, 1);
      v.push_back({0.5, 0.25, false}), v.push_back({0.5, 0.75, true});
      break;
    // Four rows of two and one in the middle make nine; the ten instead puts two pips at 1/6 and
    // 5/6, halfway between its outer rows.
    case 9:
      side(v, 0), side(v, 1.0 / 3), side(v, 2.0 / 3), side(v, 1);
      v.push_back({0.5, 0.5, false});
      break;
    case 10:
      side(v, 0), side(v, 1.0 / 3), side(v, 2.0 / 3), side(v, 1);
      v.push_back({0.5, 1.0 / 6, false}), v.push_back({0.5, 5.0 / 6, true});
      break;
    // Courts, aces and unknown ranks get an empty layout.
    default: break;
  }
  return v;
}

namespace {

void drawIndexAt(Paint& p, const IndexStyle& style, int suit, int artRank, Rgb color) {
  cairo_t* cr = p.cr;
  const std::string label = rankLabel(artRank);
  TextStyle ts{style.font, style.rankSize, color, 1, Align::Left};
  const double cap = capHeight(p, style.font, style.rankSize);
  cairo_save(cr);
  // Text is placed by its baseline, so the cap height is added to bring the top of the rank to
  // style.top. Moving the origin first also makes the squeeze for "10" hold its left edge.
  cairo_translate(cr, style.left, style.top + cap);
  if (label == "10") cairo_scale(cr, style.tenSqueeze, 1);
  drawText(p, ts, label, 0, 0);
  cairo_restore(cr);
  drawSuit(cr, suit, style.suitX, style.suitY, style.suitSize, color);
}

}  // namespace

void drawCornerIndexes(Paint& p, const IndexStyle& top, const IndexStyle& bottom, int suit, int artRank, Rgb color) {
  drawIndexAt(p, top, suit, artRank, color);
  cairo_save(p.cr);
  // A half turn about the card's centre: the point (9, 9) lands on (151, 241), so the bottom style
  // uses the same coordinates as the top one.
  cairo_translate(p.cr, kCardW, kCardH);
  cairo_rotate(p.cr, M_PI);
  drawIndexAt(p, bottom, suit, artRank, color);
  cairo_restore(p.cr);
}

void drawPip(cairo_t* cr, int suit, double cx, double cy, double size, Rgb color, bool flipped, double shine) {
  drawSuit(cr, suit, cx, cy, size, color, flipped);
  if (shine <= 0) return;
  // A soft light from the upper left, clipped to the pip.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // The light turns with the pip, so on a flipped one it sits towards the lower right of the card.
  if (flipped) cairo_rotate(cr, M_PI);
  suitPath(cr, suit, 0, 0, size);
  cairo_clip(cr);
  cairo_pattern_t* g = cairo_pattern_create_radial(-size * 0.2, -size * 0.25, 0, -size * 0.2, -size * 0.25, size * 0.6);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, shine);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
}

}  // namespace artgen
