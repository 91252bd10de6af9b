/*
 * Builds the table of image sheets on the first call of imageSheets() and answers lookups by file
 * name and frame name from it. Sheet positions and frame numbers come purely from the order of
 * insertion in buildSheets, so adding or moving an entry there renumbers what follows it. Face
 * frames get their names from cardFrameName, which callers can use to build a matching name for
 * frameIndex.
 */
#include "card_art/card_sheets.h"

#include <cstdio>

namespace plenwick::art {
namespace {

// The order in which the per-suit sheets are loaded: hearts, clubs, diamonds, spades.
constexpr int kLoadingSuitOrder[] = {1, 3, 2, 4};

// Both ends are inclusive and count art ranks: suit 1 with 6 to 14 gives nine names, "1-6" to
// "1-14".
std::vector<std::string> suitFrames(int suit, int fromRank, int toRank) {
  std::vector<std::string> names;
  for (int r = fromRank; r <= toRank; ++r) names.push_back(cardFrameName(suit, r));
  return names;
}

// The suit is the outer loop, which fixes the frame numbers: for ranks 2 to 5, "1-5" is frame 4
// and "2-2" is frame 5.
std::vector<std::string> allSuitsFrames(int fromRank, int toRank) {
  std::vector<std::string> names;
  for (int suit = 1; suit <= kSuitCount; ++suit)
    for (auto& n : suitFrames(suit, fromRank, toRank)) names.push_back(std::move(n));
  return names;
}

// "01".."52": two-digit numbers from first to last.
std::vector<std::string> numberedFrames(int first, int last) {
  std::vector<std::string> names;
  for (int n = first; n <= last; ++n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", n);
    names.emplace_back(buf);
  }
  return names;
}

SheetInfo cardSheet(std::string file, std::vector<std::string> frames) {
  return SheetInfo{std::move(file), kCardWidth, kCardHeight, std::move(frames)};
}

std::vector<SheetInfo> buildSheets() {
  std::vector<SheetInfo> sheets;
  sheets.push_back({"images/social/main-menu-buttons", kMenuButtonSize, kMenuButtonSize,
                    {"cup", "fb", "info", "our-games", "stat", "tw", "vk"}});
  // These sheets start at art rank 6 because ranks 2 to 5 of all four suits share the "adv" sheet
  // pushed next.
  for (int suit : kLoadingSuitOrder)
    sheets.push_back(cardSheet("images/cards/" + std::string(suitWord(suit)), suitFrames(suit, 6, 14)));
  sheets.push_back(cardSheet("images/cards/adv", allSuitsFrames(2, 5)));

  std::vector<std::string> backs;
  for (int i = 1; i <= 12; ++i) backs.push_back("back" + std::to_string(i));
  sheets.push_back(cardSheet("images/cards/back", backs));
  sheets.push_back(cardSheet("images/cards/usa-back", {"usa-back-1", "usa-back-2", "usa-back-3"}));
  // Frame numbers in the names run on across the four sheets: c = 0 gives "01" to "13", c = 3
  // gives "40" to "52".
  for (int c = 0; c < 4; ++c)
    sheets.push_back(cardSheet("images/cards/covers" + std::to_string(c + 1), numberedFrames(c * 13 + 1, c * 13 + 13)));

  for (int suit : kLoadingSuitOrder)
    sheets.push_back(cardSheet("images/cards/" + std::string(suitWord(suit)) + "-maya", suitFrames(suit, 6, 14)));
  sheets.push_back(cardSheet("images/cards/adv-maya", allSuitsFrames(2, 5)));
  for (const char* design : {"usa", "huge", "china"})
    for (int suit : kLoadingSuitOrder)
      sheets.push_back(cardSheet("images/cards/" + std::string(design) + "-" + std::string(suitWord(suit)),
                                 suitFrames(suit, 2, 14)));

  // Inclusive ranges that yield both the file name and the frame names; four of nine and two of
  // eight cover 1 to 52 without a gap.
  const int rareRanges[][2] = {{1, 9}, {10, 18}, {19, 27}, {28, 36}, {37, 44}, {45, 52}};
  for (const auto& range : rareRanges)
    sheets.push_back(cardSheet("images/cards/rare" + std::to_string(range[0]) + "-" + std::to_string(range[1]),
                               numberedFrames(range[0], range[1])));

  std::vector<std::string> style = allSuitsFrames(11, 14);
  style.push_back("back");
  sheets.push_back(cardSheet("images/cards/russian-style", style));
  return sheets;
}

}  // namespace

std::string_view suitWord(int suit) {
  switch (suit) {
    case 1: return "chervi";
    case 2: return "bubi";
    case 3: return "kresti";
    case 4: return "piki";
    default: return "";
  }
}

std::string cardFrameName(int suit, int artRank) {
  return std::to_string(suit) + "-" + std::to_string(artRank);
}

const std::vector<SheetInfo>& imageSheets() {
  // Built once, and thread-safe as a function-local static, so the returned reference and
  // positions in it stay valid between calls.
  static const std::vector<SheetInfo> sheets = buildSheets();
  return sheets;
}

std::optional<int> sheetIndex(std::string_view file) {
  const auto& sheets = imageSheets();
  for (std::size_t i = 0; i < sheets.size(); ++i)
    if (sheets[i].file == file) return static_cast<int>(i);
  return std::nullopt;
}

int frameIndex(const SheetInfo& sheet, std::string_view frameName) {
  // The first match wins, and the position is shifted by one so that 0 is free to mean "not
  // found"; subtract one before indexing frames.
  for (std::size_t i = 0; i < sheet.frames.size(); ++i)
    if (sheet.frames[i] == frameName) return static_cast<int>(i) + 1;
  return 0;
}

// Dereferencing the optional relies on buildSheets pushing a sheet of exactly this name, so both
// strings must change together.
int defaultCardSheet() { return *sheetIndex("images/cards/adv"); }
int menuButtonSheet() { return *sheetIndex("images/social/main-menu-buttons"); }

std::string sheetImageFile(const SheetInfo& sheet, std::string_view resolutionSuffix) {
  return sheet.file + std::string(resolutionSuffix) + ".png";
}

std::string sheetDescriptionFile(const SheetInfo& sheet) { return sheet.file + ".json"; }

}  // namespace plenwick::art
