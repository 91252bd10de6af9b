// Which column cards can be picked up, and which are tinted or dimmed.
#include <gtest/gtest.h>

#include "model/pick_up.h"
#include "model/tests/table_layout.h"

namespace plenwick::model {
namespace {

using testing::cardOf;
using testing::tableOf;

// One letter per card, bottom first: P plain, T tinted, D dimmed; a lower-case letter marks a
// card that cannot be dragged.
std::string looksOf(const std::vector<CardPickUp>& cards) {
  std::string text;
  for (const CardPickUp& card : cards) {
    char letter = card.look == PickUpLook::plain ? 'P' : card.look == PickUpLook::tinted ? 'T' : 'D';
    // Adding the distance between the two alphabets turns D into d while keeping the look
    // readable.
    if (!card.canDrag) letter = static_cast<char>(letter + ('a' - 'A'));
    text += letter;
  }
  return text;
}

// The run is followed down from the top. For {16, 35, 14} with a limit of 2, 14 and 35 are plain
// and 16, the third card, is tinted but can still be dragged. In {16, 35, 24, 13} the cards 24 and
// 13 share a colour, so the run ends at 13 and everything below is dimmed and fixed.
TEST(ModelPickUp, ClassifiesEachColumnFromTheTopDown) {
  struct Case { std::vector<std::string> cards; int limit; const char* looks; const char* why; };
  const Case cases[] = {
      {{"15"}, 1, "P", "a lone top card"},
      {{"412", "15"}, 1, "dP", "a card that the top does not continue is dimmed"},
      {{"16", "35", "14"}, 3, "PPP", "a run within the limit"},
      {{"16", "35", "14"}, 2, "TPP", "the part of the run over the limit is tinted"},
      {{"16", "35", "14"}, 1, "TTP", "a limit of one tints all but the top"},
      {{"21", "16", "35", "14"}, 5, "dPPP", "everything below the run is dimmed"},
      {{"16", "35", "24", "13"}, 5, "dddP", "a break shuts off the cards below even where they fit each other"},
      {{"113", "412"}, 5, "dP", "a King on an Ace is no run"},
  };
  for (const Case& c : cases) {
    // Column 2 is found at index 1 because the result counts columns from zero.
    const TablePickUp pickUp = classifyPickUp(tableOf({{column(2), c.cards}}), 8, c.limit);
    EXPECT_EQ(looksOf(pickUp.columns[1]), c.looks) << c.why;
  }
}

TEST(ModelPickUp, OnlyColumnTopsTakeADoubleTap) {
  const TablePickUp pickUp = classifyPickUp(tableOf({{column(1), {"16", "35", "14"}}}), 8, 5);
  // The size is asserted first because the lines below index the cards directly.
  ASSERT_EQ(pickUp.columns[0].size(), 3u);
  EXPECT_FALSE(pickUp.columns[0][0].canDoubleTap);
  EXPECT_FALSE(pickUp.columns[0][1].canDoubleTap);
  EXPECT_TRUE(pickUp.columns[0][2].canDoubleTap);
  EXPECT_EQ(pickUp.columns[0][2].cardIndex, cardOf("14"));
}

// Slot 1 is a foundation and slot 7 a cell. Both give their top card, in slot order, while the
// buried 413 and the empty slots add nothing.
TEST(ModelPickUp, StashTopsCanBeDraggedWhateverTheSlot) {
  const TablePickUp pickUp =
      classifyPickUp(tableOf({{stashSlot(1), {"413", "41"}}, {stashSlot(7), {"15"}}}), 8, 1);
  EXPECT_EQ(pickUp.stashTops, (std::vector<int>{cardOf("41"), cardOf("15")}));
}

// The result keeps eight entries even with six columns in play, so a column's index stays the
// same. Column 7 holds a card but its entry is empty.
TEST(ModelPickUp, ColumnsBeyondThoseInPlayAreLeftOut) {
  const TablePickUp pickUp = classifyPickUp(tableOf({{column(7), {"15"}}}), 6, 1);
  EXPECT_EQ(pickUp.columns.size(), 8u);
  EXPECT_TRUE(pickUp.columns[6].empty());
}

}  // namespace
}  // namespace plenwick::model
