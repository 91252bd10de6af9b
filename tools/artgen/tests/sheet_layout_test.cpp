/*
 * Checks that layoutSheet keeps the frames of catalogue sheets in order, inside the sheet and
 * apart from each other, and that sheetDescriptionJson writes the same numbers out. The layout
 * cases compare against a content size given per sheet. The JSON cases parse the text back instead
 * of comparing strings, so its formatting may change freely.
 */
#include "tools/artgen/sheet_layout.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace artgen {
namespace {

namespace cat = plenwick::art;

// Strict comparisons make rectangles that only share an edge count as apart: x 0 with width 160
// does not overlap x 160.
bool overlap(const FrameRect& a, const FrameRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

struct LayoutCase {
  const char* file;
  int width, height;  // expected content size
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.file; }

class ArtgenSheetLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ArtgenSheetLayout, FramesFitApartInsideTheSheet) {
  const auto& c = GetParam();
  const cat::SheetInfo& sheet = cat::imageSheets()[*cat::sheetIndex(c.file)];
  const SheetLayout layout = layoutSheet(sheet);
  EXPECT_EQ(layout.width, c.width);
  EXPECT_EQ(layout.height, c.height);
  // Must stop here on a mismatch, because the loop indexes both lists with the same i.
  ASSERT_EQ(layout.frames.size(), sheet.frames.size());
  for (std::size_t i = 0; i < layout.frames.size(); ++i) {
    const FrameRect& f = layout.frames[i];
    EXPECT_EQ(f.name, sheet.frames[i]);
    EXPECT_LE(f.x + f.width, layout.width);
    EXPECT_LE(f.y + f.height, layout.height);
    for (std::size_t j = 0; j < i; ++j) {
      // Frames keep a gap, so scaling never samples a neighbour.
      FrameRect grown = layout.frames[j];
      // Growing by one on every side makes bare contact fail: a frame ending at 160 now ends at
      // 161, so a neighbour starting at 160 overlaps it, while one starting at 162 passes.
      grown.x -= 1, grown.y -= 1, grown.width += 2, grown.height += 2;
      EXPECT_FALSE(overlap(f, grown)) << f.name << " touches " << grown.name;
    }
  }
}

// Expected sizes are count times pitch, less the gap of 2 after the last one: seven 160-wide cards
// give 7 * 162 - 2 = 1132, two 250-high rows give 502.
INSTANTIATE_TEST_SUITE_P(All, ArtgenSheetLayout,
                         ::testing::Values(LayoutCase{"images/social/main-menu-buttons", 7 * 91 - 2, 89},
                                           LayoutCase{"images/cards/chervi", 7 * 162 - 2, 2 * 252 - 2},
                                           LayoutCase{"images/cards/usa-back", 3 * 162 - 2, 250},
                                           LayoutCase{"images/cards/covers1", 7 * 162 - 2, 2 * 252 - 2},
                                           LayoutCase{"images/cards/adv", 7 * 162 - 2, 3 * 252 - 2},
                                           LayoutCase{"images/cards/russian-style", 7 * 162 - 2, 3 * 252 - 2}));

TEST(ArtgenSheetDescription, JsonCarriesTheLayout) {
  const cat::SheetInfo& sheet = cat::imageSheets()[cat::menuButtonSheet()];
  const SheetLayout layout = layoutSheet(sheet);
  const auto doc = nlohmann::json::parse(sheetDescriptionJson(layout));
  EXPECT_EQ(doc["sheetContentWidth"], layout.width);
  EXPECT_EQ(doc["sheetContentHeight"], layout.height);
  ASSERT_EQ(doc["frames"].size(), layout.frames.size());
  for (std::size_t i = 0; i < layout.frames.size(); ++i) {
    const auto& f = doc["frames"][i];
    EXPECT_EQ(f["name"], layout.frames[i].name);
    EXPECT_EQ(f["x"], layout.frames[i].x);
    EXPECT_EQ(f["y"], layout.frames[i].y);
    EXPECT_EQ(f["width"], layout.frames[i].width);
    EXPECT_EQ(f["height"], layout.frames[i].height);
  }
}

TEST(ArtgenSheetDescription, NamesAreEscaped) {
  // The name holds a quote and a backslash; left unescaped, the quote would end the JSON string
  // early and parse would throw.
  SheetLayout layout{10, 10, {FrameRect{"a\"b\\c", 0, 0, 10, 10}}};
  const auto doc = nlohmann::json::parse(sheetDescriptionJson(layout));
  EXPECT_EQ(doc["frames"][0]["name"], "a\"b\\c");
}

}  // namespace
}  // namespace artgen
