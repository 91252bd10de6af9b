#pragma once
// The image sheets that hold every card picture and the main menu's buttons, in the order the
// app loads them. Each sheet is a picture "<file>.png" (and "<file>@2x.png") with a description
// "<file>.json" that lists its frames by name; frame numbers are 1-based positions in that list.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plenwick::art {

inline constexpr int kCardWidth = 160;   // every card frame, content units
inline constexpr int kCardHeight = 250;
inline constexpr int kMenuButtonSize = 89;  // the square frames of the menu-button sheet

// Suit numbers of the game (1 hearts, 2 diamonds, 3 clubs, 4 spades) and the words that the
// sheet file names use for them.
inline constexpr int kSuitCount = 4;
std::string_view suitWord(int suit);  // "chervi", "bubi", "kresti", "piki"; "" outside 1..4

struct SheetInfo {
  std::string file;  // without resolution suffix and extension: "images/cards/chervi"
  int frameWidth = 0;
  int frameHeight = 0;
  std::vector<std::string> frames;  // frame names in frame-number order
};

// All 36 sheets, in loading order.
const std::vector<SheetInfo>& imageSheets();

// Position of a sheet in imageSheets(), found by its file name.
std::optional<int> sheetIndex(std::string_view file);

// 1-based frame number of a frame name within a sheet; 0 when the sheet has no such frame.
int frameIndex(const SheetInfo& sheet, std::string_view frameName);

// The sheet that card sprites are created with ("images/cards/adv") and the menu-button sheet.
int defaultCardSheet();
int menuButtonSheet();

// "<file><suffix>.png" and "<file>.json": the picture at a resolution ("" or "@2x") and the description.
std::string sheetImageFile(const SheetInfo& sheet, std::string_view resolutionSuffix);
std::string sheetDescriptionFile(const SheetInfo& sheet);

// Frame name of a card picture by suit and art rank (2..14): "1-6".
std::string cardFrameName(int suit, int artRank);

}  // namespace plenwick::art
