/*
 * Checks the sheet table as a whole and by sample: the exact loading order, frame counts with the
 * first and last names, and frame sizes. It then covers the lookups and file names built on that
 * table. Expected values are written as literals, so a change in the building loops or the size
 * constants shows up here.
 */
#include "card_art/card_sheets.h"

#include <gtest/gtest.h>

#include <set>

namespace plenwick::art {
namespace {

TEST(ArtCardSheets, ThirtySixSheetsInLoadingOrder) {
  const auto& sheets = imageSheets();
  // Fatal, because the loop at the end indexes the sheets by the expected positions.
  ASSERT_EQ(sheets.size(), 36u);
  // Within each design the suits run hearts, clubs, diamonds, spades, which is not their numeric
  // order: 1, 3, 2, 4.
  const std::vector<std::string> expected = {
      "images/social/main-menu-buttons", "images/cards/chervi", "images/cards/kresti", "images/cards/bubi",
      "images/cards/piki", "images/cards/adv", "images/cards/back", "images/cards/usa-back",
      "images/cards/covers1", "images/cards/covers2", "images/cards/covers3", "images/cards/covers4",
      "images/cards/chervi-maya", "images/cards/kresti-maya", "images/cards/bubi-maya", "images/cards/piki-maya",
      "images/cards/adv-maya", "images/cards/usa-chervi", "images/cards/usa-kresti", "images/cards/usa-bubi",
      "images/cards/usa-piki", "images/cards/huge-chervi", "images/cards/huge-kresti", "images/cards/huge-bubi",
      "images/cards/huge-piki", "images/cards/china-chervi", "images/cards/china-kresti",
      "images/cards/china-bubi", "images/cards/china-piki", "images/cards/rare1-9", "images/cards/rare10-18",
      "images/cards/rare19-27", "images/cards/rare28-36", "images/cards/rare37-44", "images/cards/rare45-52",
      "images/cards/russian-style"};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(sheets[i].file, expected[i]) << i;
}

struct SheetCase {
  const char* file;
  std::size_t count;
  const char* first;
  const char* last;
};
// Makes a failing case show the sheet's file name instead of the raw bytes of the struct.
void PrintTo(const SheetCase& c, std::ostream* os) { *os << c.file; }


class ArtSheetFrames : public ::testing::TestWithParam<SheetCase> {};

TEST_P(ArtSheetFrames, CountAndEnds) {
  const auto& c = GetParam();
  auto index = sheetIndex(c.file);
  // Stops the case before the optional is dereferenced for an unknown file name.
  ASSERT_TRUE(index.has_value());
  const SheetInfo& sheet = imageSheets()[*index];
  // Fatal as well: front() and back() are undefined on an empty list.
  ASSERT_EQ(sheet.frames.size(), c.count);
  EXPECT_EQ(sheet.frames.front(), c.first);
  EXPECT_EQ(sheet.frames.back(), c.last);
  // The set drops repeats, so a smaller size means a duplicate name; frameIndex returns the first
  // match and could never reach the second one.
  EXPECT_EQ(std::set<std::string>(sheet.frames.begin(), sheet.frames.end()).size(), c.count) << "duplicate name";
}

// The counts follow from inclusive ranges: art ranks 6 to 14 make 9, ranks 2 to 14 make 13, four
// suits of 2 to 5 make 16, and the style sheet has four suits of 11 to 14 plus its back, 17.
INSTANTIATE_TEST_SUITE_P(
    All, ArtSheetFrames,
    ::testing::Values(SheetCase{"images/social/main-menu-buttons", 7, "cup", "vk"},
                      SheetCase{"images/cards/chervi", 9, "1-6", "1-14"},
                      SheetCase{"images/cards/kresti", 9, "3-6", "3-14"},
                      SheetCase{"images/cards/bubi", 9, "2-6", "2-14"},
                      SheetCase{"images/cards/piki", 9, "4-6", "4-14"},
                      SheetCase{"images/cards/adv", 16, "1-2", "4-5"},
                      SheetCase{"images/cards/back", 12, "back1", "back12"},
                      SheetCase{"images/cards/usa-back", 3, "usa-back-1", "usa-back-3"},
                      SheetCase{"images/cards/covers1", 13, "01", "13"},
                      SheetCase{"images/cards/covers4", 13, "40", "52"},
                      SheetCase{"images/cards/piki-maya", 9, "4-6", "4-14"},
                      SheetCase{"images/cards/adv-maya", 16, "1-2", "4-5"},
                      SheetCase{"images/cards/usa-bubi", 13, "2-2", "2-14"},
                      SheetCase{"images/cards/huge-kresti", 13, "3-2", "3-14"},
                      SheetCase{"images/cards/china-chervi", 13, "1-2", "1-14"},
                      SheetCase{"images/cards/rare1-9", 9, "01", "09"},
                      SheetCase{"images/cards/rare28-36", 9, "28", "36"},
                      SheetCase{"images/cards/rare37-44", 8, "37", "44"},
                      SheetCase{"images/cards/rare45-52", 8, "45", "52"},
                      SheetCase{"images/cards/russian-style", 17, "1-11", "back"}));

TEST(ArtCardSheets, FrameSizes) {
  for (const auto& sheet : imageSheets()) {
    // The button sheet is the one exception to the common card size.
    if (sheet.file == "images/social/main-menu-buttons") {
      EXPECT_EQ(sheet.frameWidth, 89);
      EXPECT_EQ(sheet.frameHeight, 89);
    } else {
      EXPECT_EQ(sheet.frameWidth, 160) << sheet.file;
      EXPECT_EQ(sheet.frameHeight, 250) << sheet.file;
    }
  }
}

TEST(ArtCardSheets, AdvHoldsTwoToFiveOfEverySuitAndStyleHoldsCourtsAndAces) {
  const SheetInfo& adv = imageSheets()[defaultCardSheet()];
  const SheetInfo& style = imageSheets()[*sheetIndex("images/cards/russian-style")];
  for (int suit = 1; suit <= 4; ++suit) {
    for (int art = 2; art <= 5; ++art) EXPECT_GT(frameIndex(adv, cardFrameName(suit, art)), 0);
    for (int art = 11; art <= 14; ++art) EXPECT_GT(frameIndex(style, cardFrameName(suit, art)), 0);
    // Art rank 10 is just below the style sheet's range, so the lookup must report 0 and not a
    // neighbouring frame.
    EXPECT_EQ(frameIndex(style, cardFrameName(suit, 10)), 0);
  }
}

TEST(ArtCardSheets, FrameIndexIsOneBasedAndZeroWhenMissing) {
  const SheetInfo& social = imageSheets()[menuButtonSheet()];
  // The first and last of seven frames, which shows that the numbering starts at 1 and ends at the
  // size of the list.
  EXPECT_EQ(frameIndex(social, "cup"), 1);
  EXPECT_EQ(frameIndex(social, "vk"), 7);
  EXPECT_EQ(frameIndex(social, "nope"), 0);
  // A missing sheet gives an empty optional instead of 0, because 0 is a valid position, that of
  // the menu-button sheet.
  EXPECT_FALSE(sheetIndex("images/cards/none").has_value());
}

TEST(ArtCardSheets, FileNames) {
  const SheetInfo& adv = imageSheets()[defaultCardSheet()];
  EXPECT_EQ(sheetImageFile(adv, ""), "images/cards/adv.png");
  EXPECT_EQ(sheetImageFile(adv, "@2x"), "images/cards/adv@2x.png");
  EXPECT_EQ(sheetDescriptionFile(adv), "images/cards/adv.json");
  // The two values that border the valid suits 1 to 4.
  EXPECT_EQ(suitWord(0), "");
  EXPECT_EQ(suitWord(5), "");
}

}  // namespace
}  // namespace plenwick::art
