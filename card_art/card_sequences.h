#pragma once
// The sequence table: one still frame per card picture of every design, by sequence name.
// A card sprite is made over the whole table and shows a picture by selecting its name.
#include <string>
#include <string_view>
#include <vector>

namespace plenwick::art {

inline constexpr int kBackDesignCount = 67;
inline constexpr int kRareCount = 52;

struct CardSequence {
  std::string name;   // "113", "maya25", "back13", "rare7"
  int sheet = 0;      // position in imageSheets()
  std::string frame;  // frame name on that sheet
  int start = 0;      // 1-based frame number of `frame`
  int count = 1;
  int time = 220;
  int loopCount = 0;
};

// Every sequence:
//  - suit + rank ("11".."413"): classic faces, ranks 1..4 from "adv", 5..13 from the suit sheets;
//  - "maya", "usa", "huge", "china" + suit + rank: the faces of those designs;
//  - "style" + suit + rank: the russian-style jack to ace; its two to ten are the classic faces,
//    since that sheet carries only the court cards and the aces;
//  - "style-back": the russian-style sheet's own back, shown where the style deck is pictured by its back;
//  - "back1".."back67": "back" sheet, then "usa-back", then "covers1".."covers4";
//  - "rare1".."rare52".
const std::vector<CardSequence>& cardSequence();

// The sequence of a name, or nullptr.
const CardSequence* findCardSequence(std::string_view name);

// Face sequence name of a design prefix and a card: ("maya", 1, 13) -> "maya113".
std::string faceSequenceName(std::string_view prefix, int suit, int rank);

}  // namespace plenwick::art
