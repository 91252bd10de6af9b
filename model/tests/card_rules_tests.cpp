// Card codes, the continuation rule, and what foundations and cells accept.
#include <gtest/gtest.h>

#include "base/tests/broken_contract.h"
#include "model/card.h"
#include "model/move_rules.h"
#include "model/tests/table_layout.h"

namespace plenwick::model {
namespace {

using testing::cardOf;
using testing::tableOf;

// Ranks count from Two as 1 to Ace as 13, and indexes run through 13 cards per suit. The spades
// case with rank 10 therefore has index (4 - 1) * 13 + 10 = 49 and code 410.
TEST(ModelCardCode, NamesSuitDigitThenRankWithoutLeadingZeros) {
  struct Case { int lair; int nominal; int cardIndex; const char* code; };
  const Case cases[] = {
      {kHearts, kTwo, 1, "11"},    {kHearts, kAce, 13, "113"},  {kSpades, 10, 49, "410"},
      {kClubs, kKing, 38, "312"},  {kDiamonds, 9, 22, "29"},    {kSpades, kAce, 52, "413"},
  };
  for (const Case& c : cases) {
    const Card card = makeCard(c.cardIndex);
    EXPECT_EQ(card.lair, c.lair) << c.code;
    EXPECT_EQ(card.nominal, c.nominal) << c.code;
    EXPECT_EQ(cardCode(card), c.code);
    EXPECT_EQ(cardIndexOfCode(c.code), c.cardIndex);
  }
}

// Getting the same index back for all 52 cards also proves the codes distinct, since a shared code
// could return just one of its cards.
TEST(ModelCardCode, EveryCardHasItsOwnCode) {
  for (int i = 1; i <= kCardCount; ++i) EXPECT_EQ(cardIndexOfCode(cardCode(makeCard(i))), i);
}

// The texts fail in different ways: suit digits 0 and 5, ranks 0 and 14, a rank with a leading
// zero (101), a letter, a digit too many, and texts too short to hold both parts.
TEST(ModelCardCode, RejectsTextsThatNameNoCard) {
  for (const char* code : {"", "1", "01", "51", "10", "114", "101", "1x", "4130"}) {
    EXPECT_EQ(cardIndexOfCode(code), std::nullopt) << code;
  }
}

// Naming a card or a pile that does not exist is the caller's error, caught where it happens.
TEST(ModelTable, ACardOrPileThatDoesNotExistBreaksAContract) {
  // Must stay in scope for the whole test, as the loops below expect a failed assertion to arrive
  // as an exception.
  plenwick::testing::BrokenContractThrows throws;
  const Table table;
  for (int cardIndex : {0, -1, kCardCount + 1}) {
    EXPECT_THROW(table.card(cardIndex), plenwick::testing::BrokenContract) << cardIndex;
  }
  // Covers both ends of the columns, the slot after the last stash slot, and a deck reference
  // whose index is not 0.
  for (const PileRef& ref :
       {column(0), column(kColumnCount + 1), stashSlot(kStashSlotCount + 1), PileRef{PileKind::deck, 2}}) {
    EXPECT_THROW(table.pile(ref), plenwick::testing::BrokenContract) << ref.index;
  }
  // The last valid card and the deck still work, so the checks do not refuse too much.
  EXPECT_EQ(table.card(kCardCount).cardIndex, kCardCount);
  EXPECT_EQ(table.pile(deckPile()).size(), static_cast<std::size_t>(kCardCount));
}

// The Ace is the risky rank: it has number 13, one above the King's 12, so a bare comparison of
// numbers would let a King lie on an Ace of the other colour. The cases with 412 on 113 and 112 on
// 413 hold that out, and 113 on 41 shows that an Ace does not go on a Two either.
TEST(ModelContinuationRule, OneLowerOtherColourAndNeverOnAnAce) {
  struct Case { const char* upper; const char* lower; bool fits; const char* why; };
  const Case cases[] = {
      {"34", "15", true, "black Five on red Six"},
      {"34", "35", false, "black Five on black Six"},
      {"34", "16", false, "black Five on red Seven"},
      {"111", "412", true, "red Queen on black King"},
      {"41", "12", true, "black Two on red Three"},
      {"112", "413", false, "King on black Ace"},
      {"412", "113", false, "King on red Ace"},
      {"113", "41", false, "red Ace on black Two"},
      {"21", "12", false, "red on red"},
      {"15", "34", false, "one higher"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(continues(makeCard(cardOf(c.upper)), makeCard(cardOf(c.lower))), c.fits) << c.why;
  }
}

// slotCards lists the slot's cards from the bottom up, so its last entry is the card the new one
// would cover.
struct StashCase {
  const char* card;
  int slot;
  std::vector<std::string> slotCards;
  bool accepted;
  const char* why;
};

// On a foundation the order is Ace, Two and on to King, so the numbers go from 13 to 1 and then up
// to 12. The long clubs case has twelve cards down, from 313 to 311, and the King 312 makes
// thirteen.
TEST(ModelStashAcceptance, FoundationsBuildTheirOwnSuitFromTheAceAndCellsHoldOneCard) {
  const StashCase cases[] = {
      {"113", 1, {}, false, "slot 1 refuses the Ace of hearts"},
      {"413", 1, {}, true, "slot 1 takes the Ace of spades"},
      {"113", 4, {}, true, "slot 4 takes the Ace of hearts"},
      {"413", 4, {}, false, "slot 4 takes only hearts"},
      {"313", 2, {}, true, "slot 2 takes the Ace of clubs"},
      {"213", 3, {}, true, "slot 3 takes the Ace of diamonds"},
      {"41", 1, {}, false, "an empty foundation takes only an Ace"},
      {"31", 2, {"313"}, true, "the Two of clubs follows the Ace"},
      {"32", 2, {"313"}, false, "the Three of clubs does not follow the Ace"},
      {"32", 2, {"313", "31"}, true, "the Three follows the Two"},
      {"33", 2, {"313", "31"}, false, "no skipping ranks"},
      {"312", 2, {"313", "31", "32", "33", "34", "35", "36", "37", "38", "39", "310", "311"}, true,
       "the King closes the foundation"},
      {"11", 1, {"413"}, false, "another suit on the Ace"},
      {"41", 2, {"313"}, false, "a spade on the clubs foundation"},
      {"15", 5, {}, true, "an empty cell takes any card"},
      {"413", 8, {}, true, "an empty cell takes an Ace too"},
      {"15", 6, {"412"}, false, "an occupied cell takes nothing"},
  };
  for (const StashCase& c : cases) {
    const Table table = tableOf({{stashSlot(c.slot), c.slotCards}});
    // A table has all 52 cards from its construction, so the candidate can be looked up without
    // being part of the layout.
    const Card& card = table.card(cardOf(c.card));
    EXPECT_EQ(checkValidStash(card, table.top(stashSlot(c.slot)), c.slot), c.accepted) << c.why;
  }
}

// Slot 1 holds the Ace of spades and slot 4 the Ace and Two of hearts; the clubs slot 2 is empty.
TEST(ModelDoubleTapTarget, PicksTheFoundationOfTheCardsSuit) {
  const Table table = tableOf({{stashSlot(1), {"413"}}, {stashSlot(4), {"113", "11"}}});
  EXPECT_EQ(doubleTapFoundation(table, table.card(cardOf("41"))), 1);
  EXPECT_EQ(doubleTapFoundation(table, table.card(cardOf("12"))), 4);
  EXPECT_EQ(doubleTapFoundation(table, table.card(cardOf("313"))), 2);
  // The right suit is not enough: 13 is the Four of hearts, but slot 4 waits for the Three.
  // Likewise 31, the Two of clubs, finds no Ace in slot 2.
  EXPECT_EQ(doubleTapFoundation(table, table.card(cardOf("13"))), std::nullopt);
  EXPECT_EQ(doubleTapFoundation(table, table.card(cardOf("31"))), std::nullopt);
}

}  // namespace
}  // namespace plenwick::model
