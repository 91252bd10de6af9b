// The card-face sheets: which design draws which sheet.
#include <string>

#include "card_art/card_sheets.h"
#include "tools/artgen/art_registry.h"
#include "tools/artgen/backs.h"
#include "tools/artgen/face_design.h"

namespace artgen {
namespace {

FramePainter faces(const FaceDesign& design) {
  return [&design](Paint& p, const std::string& frame) { drawFace(p, design, parseCardFrame(frame)); };
}

}  // namespace

void addCardFaceArt(ArtRegistry& r) {
  for (int suit = 1; suit <= 4; ++suit) {
    const std::string word(plenwick::art::suitWord(suit));
    r.addSheet("images/cards/" + word, faces(classicDesign()));
    r.addSheet("images/cards/" + word + "-maya", faces(mayaDesign()));
    r.addSheet("images/cards/usa-" + word, faces(usaDesign()));
    r.addSheet("images/cards/huge-" + word, faces(hugeDesign()));
    r.addSheet("images/cards/china-" + word, faces(chinaDesign()));
  }
  r.addSheet("images/cards/adv", faces(classicDesign()));
  r.addSheet("images/cards/adv-maya", faces(mayaDesign()));
  // The style sheet holds the jacks to aces and the design's own back.
  r.addSheet("images/cards/russian-style", [](Paint& p, const std::string& frame) {
    if (frame == "back")
      drawStyleBack(p);
    else
      drawFace(p, styleDesign(), parseCardFrame(frame));
  });
}

}  // namespace artgen
