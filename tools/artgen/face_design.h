#pragma once
// A face design: everything that makes one deck's 52 faces look like one deck.
#include <functional>
#include <optional>
#include <string>

#include "tools/artgen/card_common.h"
#include "tools/artgen/court_figure.h"

namespace artgen {

struct FaceDesign {
  Rgb paper;
  Rgb edge;   // the thin line around the card
  Rgb red;    // hearts and diamonds
  Rgb black;  // clubs and spades
  IndexStyle index;
  std::optional<IndexStyle> bottomIndex;  // the turned-round index, when it differs from the top one
  double pipSize = 30;
  double pipShine = 0;
  // The box the pip layouts are spread over (pip centres), content units.
  double pipLeft = 45, pipRight = 115, pipTop = 62, pipBottom = 188;
  unsigned seed = 1;
  // Borders and ornaments over the paper, drawn before the indexes.
  std::function<void(Paint&, const CardId&)> decorate;
  // The ace's centre; the default is one large pip.
  std::function<void(Paint&, const CardId&, Rgb)> ace;
  // The jack, queen and king's picture.
  std::function<void(Paint&, const CardId&, Rgb)> court;

  Rgb colorOf(int suit) const { return suit == 1 || suit == 2 ? red : black; }
};

void drawFace(Paint& p, const FaceDesign& design, const CardId& card);

// The picture panel of a court card, with a figure and a small suit beside each head.
struct CourtPanel {
  double x = 27, y = 52, w = 106, h = 150;
  double radius = 4;
  Rgb background = hex(0xFFFFFF);
  Rgb frame = hex(0x1A1A1A);
  double frameWidth = 1.2;
  double suitSize = 15;
  std::string character;  // a sign under each small suit, in a CJK face; "" for none
};
void drawCourtPanel(Paint& p, const CourtPanel& panel, const FigureStyle& figure, int suit, Rgb suitColor);

// The face designs.
const FaceDesign& classicDesign();
const FaceDesign& mayaDesign();
const FaceDesign& usaDesign();
const FaceDesign& hugeDesign();
const FaceDesign& chinaDesign();
const FaceDesign& styleDesign();

}  // namespace artgen
