#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "context/card_art.h"

namespace plenwick {
namespace {

// What a screen of these cards asks to have read ahead: each sheet once, in the order the
// sequences first name it, and nothing for a name no sheet shows.
TEST(CardArtPictures, NameTheSheetsOfTheSequencesOnceInOrder) {
  CardArt art;
  ASSERT_TRUE(art.load(PLENWICK_ASSET_DIR).empty());
  struct Case {
    std::vector<std::string> sequences;
    std::vector<std::string> pictures;
  };
  const Case cases[] = {
      {{"back1", "usa11", "usa113", "usa21", "back2"},
       {"images/cards/back.png", "images/cards/usa-chervi.png", "images/cards/usa-bubi.png"}},
      // the classic design's low ranks are frames of the "adv" sheet, the rest of the suit's
      {{"11", "15", "14"}, {"images/cards/adv.png", "images/cards/chervi.png"}},
      {{"no such picture", ""}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sequences.front());
    EXPECT_EQ(art.sheetPictures(c.sequences), c.pictures);
  }
}

}  // namespace
}  // namespace plenwick
