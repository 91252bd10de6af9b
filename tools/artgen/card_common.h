#pragma once
// What every card face shares: the card's outline, the rank labels, the standard pip layouts and
// the corner indexes.
#include <string>
#include <vector>

#include "tools/artgen/paint.h"

namespace artgen {

inline constexpr double kCardW = 160;
inline constexpr double kCardH = 250;
inline constexpr double kCardRadius = 14;

// Frame names are "<suit>-<art rank>", art rank 2..14 (11 jack, 12 queen, 13 king, 14 ace).
struct CardId {
  int suit = 1;
  int artRank = 2;
};
CardId parseCardFrame(const std::string& frame);

// "2".."10", "J", "Q", "K", "A".
std::string rankLabel(int artRank);

// The card's outline, inset half a unit so its antialiased edge stays inside the frame.
void cardOutline(cairo_t* cr, double inset = 0.5);

// Fills the card with paper: a colour with a faint gradient, a fine grain and a thin edge line.
void cardPaper(Paint& p, Rgb paper, Rgb edgeLine, unsigned seed);

struct Pip {
  double x, y;  // 0..1 across the pip box
  bool flipped;  // in the lower half, pips stand upside down
};
// The standard arrangement of the two to the ten.
std::vector<Pip> pipLayout(int artRank);

struct IndexStyle {
  Font font = Font::SerifBold;
  double rankSize = 40;   // font size of the rank
  double suitSize = 24;   // height of the small suit
  double left = 9;        // rank's left edge
  double top = 9;         // top of the rank's ink
  double suitX = 140;     // centre of the small suit
  double suitY = 22;
  double tenSqueeze = 0.86;  // "10" is narrowed so it keeps the width of one digit and a half
};

// Rank and small suit in the top left and, turned round, in the bottom right; the bottom one may
// have its own (smaller) style.
void drawCornerIndexes(Paint& p, const IndexStyle& top, const IndexStyle& bottom, int suit, int artRank, Rgb color);

// A pip-shaped suit with an optional fine highlight, for the pip layouts and aces.
void drawPip(cairo_t* cr, int suit, double cx, double cy, double size, Rgb color, bool flipped, double shine = 0.0);

}  // namespace artgen
