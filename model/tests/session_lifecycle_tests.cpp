// Building the game screen's model: new deals, resumes, restarts and the records they write.
#include <gtest/gtest.h>

#include "model/tests/session_fixture.h"

namespace plenwick::model {
namespace {

using testing::cardOf;
using testing::SessionFixture;

// Takes game sessions through construction, deal, moves and saving, then reads back the records
// left in an in-memory settings store. Construction decides between resuming a saved game and
// shuffling a new deck from the seed, and deal puts a new deck's cards out. writeDealRecord then
// writes the restart record for a new deal, or the saved game for a resumed one. Building another
// session on the same store stands for opening the screen again; the fixture holds one session at
// a time, so references to the previous one end there.
int entryCount(const SavedGame& record) {
  std::size_t count = record.deck.size() + record.deckout.size();
  for (const auto& pile : record.stack) count += pile.size();
  for (const auto& pile : record.stash) count += pile.size();
  return static_cast<int>(count);
}

TEST(ModelNewDeal, WritesTheRestartRecordAndNotTheSavedGame) {
  for (int columns : {5, 6, 7, 8}) {
    SessionFixture fixture({.columns = columns});
    GameSession game(fixture.settings, 1234);
    EXPECT_FALSE(game.isResumed());
    EXPECT_EQ(game.table().pile(deckPile()).size(), 52u) << "the cards wait in the deck until the deal";
    EXPECT_EQ(game.deal().size(), 52u);
    EXPECT_TRUE(game.deal().empty()) << "the deal runs once";
    // Two ticks before the write show that the record takes its time from the moment of writing.
    game.tick();
    game.tick();
    game.writeDealRecord();

    // A new deal leaves the saved game's key unset, which reads as the integer 0.
    EXPECT_EQ(fixture.settings.get(kLastGameKey), SettingValue(std::int64_t{0}));
    const std::optional<SavedGame> restart = decodeSavedGame(fixture.settings.text(kRestartGameKey));
    ASSERT_TRUE(restart.has_value());
    EXPECT_EQ(entryCount(*restart), 52);
    EXPECT_EQ(restart->time, 2);
    for (int i = 0; i < kColumnCount; ++i) {
      const auto& pile = restart->stack[static_cast<std::size_t>(i)];
      // The index counts from zero, so with five columns the piles at 5, 6 and 7 must be empty and
      // the others must not.
      ASSERT_EQ(pile.empty(), i >= columns);
      for (std::size_t k = 0; k < pile.size(); ++k) {
        EXPECT_EQ(pile[k].state, k + 1 == pile.size() ? CardState::opened : CardState::closed);
      }
    }
  }
}

TEST(ModelNewDeal, AReplacedDeckIsDealtAndABrokenOneIgnored) {
  std::vector<int> deck(kCardCount);
  // The deck lists its top card last, so card 52 is dealt first and lies at the bottom of column
  // 1.
  for (int i = 0; i < kCardCount; ++i) deck[static_cast<std::size_t>(i)] = i + 1;
  SessionFixture fixture;
  GameSession game(fixture.settings, 3);
  game.replaceDeck(deck);
  game.deal();
  EXPECT_EQ(game.table().pile(column(1)).front(), 52) << "the top of the deck is dealt first";

  std::vector<int> broken = deck;
  broken[0] = 2;  // card 2 twice, card 1 missing
  GameSession other(fixture.settings, 3);
  // The shuffled order is recorded first, so that the refused deck can be shown to have changed
  // nothing.
  const SavedGame shuffled = recordOf(other.table(), 0, 0);
  other.replaceDeck(broken);
  EXPECT_EQ(recordOf(other.table(), 0, 0), shuffled);
  other.deal();
  // A valid deck is refused too once the deal has run; taking it would put every card on the table
  // a second time.
  other.replaceDeck(deck);  // too late: the cards are out
  EXPECT_TRUE(other.table().pile(deckPile()).empty());
}

// All three sessions share one store, but none of them saves, so no session resumes another's
// game.
TEST(ModelNewDeal, TheSameSecondDealsTheSameGame) {
  SessionFixture fixture;
  GameSession first(fixture.settings, 1700000000);
  GameSession second(fixture.settings, 1700000000);
  GameSession later(fixture.settings, 1700000001);
  first.deal();
  second.deal();
  later.deal();
  EXPECT_EQ(recordOf(first.table(), 0, 0), recordOf(second.table(), 0, 0));
  EXPECT_NE(recordOf(first.table(), 0, 0), recordOf(later.table(), 0, 0));
}

TEST(ModelNewDeal, AFreshTableHasOneOpenedCardPerColumn) {
  SessionFixture fixture({.columns = 7});
  GameSession& game = fixture.build(77);
  // The column tops are dealt opened, so the first pass exposes nothing and a standard game still
  // stands at 0 points.
  const RealignResult pass = game.realignCards();
  EXPECT_TRUE(pass.exposed.empty());
  EXPECT_EQ(game.score(), 0);
  int opened = 0;
  // The comparison adds 1 for each opened card, and seven columns give seven.
  for (int i = 1; i <= kCardCount; ++i) opened += game.table().card(i).state == CardState::opened;
  EXPECT_EQ(opened, 7);
  for (int i = 1; i <= 7; ++i) {
    const auto& looks = pass.pickUp.columns[static_cast<std::size_t>(i - 1)];
    ASSERT_FALSE(looks.empty());
    EXPECT_TRUE(looks.back().canDrag && looks.back().canDoubleTap);
  }
}

// The record is replaced by an empty text and a new deal takes its place. The empty deck shows
// that the deal was carried out.
TEST(ModelResume, DiscardsAnUnusableRecordAndDeals) {
  const std::string unusable[] = {"", "not json", "{\"stack\":[]}"};
  for (const std::string& text : unusable) {
    SessionFixture fixture;
    fixture.settings.set(kLastGameKey, text);
    GameSession& game = fixture.build();
    EXPECT_FALSE(game.isResumed()) << text;
    EXPECT_EQ(fixture.settings.text(kLastGameKey), "") << text;
    EXPECT_TRUE(game.table().pile(deckPile()).empty()) << text;
  }
}

// No column count is stored beside this record, so the setting of five applies and the card in
// column 6 lies beyond it.
TEST(ModelResume, DealsAfreshWhenTheRecordUsesColumnsNoLongerInPlay) {
  SessionFixture fixture({.columns = 5});
  GameSession& game = fixture.resume({{column(6), {"15+"}}});
  EXPECT_FALSE(game.isResumed());
  EXPECT_EQ(game.table().pile(column(6)).size(), 0u);
}

TEST(ModelResume, AGameKeepsTheColumnsItWasDealtWithWhateverTheSettingSaysNow) {
  SessionFixture fixture({.columns = 8});
  GameSession& dealt = fixture.build(9);
  // The index is copied out because the session it comes from is replaced before the last use.
  const int top = dealt.table().top(column(8))->cardIndex;
  ASSERT_TRUE(dealt.dropOnStash(top, 5));
  // Saving stores the count of eight beside the record. On the next build that count goes before
  // the setting, which is now five.
  dealt.saveGame(false);

  fixture.settings.set("columns", std::int64_t{5});
  GameSession& resumed = fixture.build(10);
  ASSERT_TRUE(resumed.isResumed()) << "a setting change never throws a game away";
  EXPECT_EQ(resumed.options().columns, 8);
  EXPECT_EQ(resumed.table().card(top).pile(), stashSlot(5));

  // With the record gone there is nothing to resume, so the setting decides again.
  clearSavedGame(fixture.settings);
  EXPECT_EQ(fixture.build(11).options().columns, 5) << "the next new deal takes the new count";
}

// resume writes the record alone, so the stored count of six stays and column 7 is beyond it,
// although the setting of eight would have room. The new deal then uses the setting.
TEST(ModelResume, ARecordWithCardsBeyondItsOwnColumnCountIsDiscarded) {
  SessionFixture fixture({.columns = 8});
  fixture.settings.set(kLastGameColumnsKey, std::int64_t{6});
  GameSession& game = fixture.resume({{column(7), {"15+"}}});
  EXPECT_FALSE(game.isResumed());
  EXPECT_EQ(game.options().columns, 8);
}

TEST(ModelNewDeal, TheRestartRecordIsThePositionRightAfterTheDeal) {
  SessionFixture fixture;
  GameSession& game = fixture.build(21);
  // This copy is taken straight after the deal, before the move below can change the table.
  const SavedGame dealt = recordOf(game.table(), 0, 0);
  game.realignCards();
  const int top = game.table().top(column(1))->cardIndex;
  ASSERT_TRUE(game.dropOnStash(top, 5)) << "a move made before the record is written";
  game.tick();
  game.writeDealRecord();
  std::optional<SavedGame> restart = decodeSavedGame(fixture.settings.text(kRestartGameKey));
  ASSERT_TRUE(restart.has_value());
  EXPECT_EQ(restart->time, 1);
  // The time is the one intended difference, so it is levelled before the whole records are
  // compared.
  restart->time = 0;
  EXPECT_EQ(*restart, dealt);
}

// A resumed game updates its own record and writes no restart record. The time is 90 + 1 = 91, and
// Vegas charges again on resuming: 10 - 52 = -42.
TEST(ModelResume, RewritesTheSavedGameWithItsCurrentTimeAndScore) {
  SessionFixture fixture({.scores = 2});
  GameSession& game = fixture.resume({{column(3), {"412", "15+"}}, {stashSlot(2), {"313+"}}}, 90, 10);
  ASSERT_TRUE(game.isResumed());
  EXPECT_EQ(game.table().card(cardOf("15")).pile(), column(3));
  EXPECT_EQ(game.table().card(cardOf("313")).pile(), stashSlot(2));
  game.tick();
  game.writeDealRecord();
  const std::optional<SavedGame> saved = decodeSavedGame(fixture.settings.text(kLastGameKey));
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->time, 91);
  EXPECT_EQ(saved->score, -42);
  EXPECT_FALSE(fixture.settings.has(kRestartGameKey));
}

TEST(ModelResume, AfterAMoveTheSavedGameHoldsTheMovedTable) {
  SessionFixture fixture;
  GameSession& game = fixture.build(5);
  // This write goes to the restart record, so the resume below depends on the later saveGame call.
  game.writeDealRecord();
  const int top = game.table().top(column(1))->cardIndex;
  ASSERT_TRUE(game.dropOnStash(top, 5));
  game.saveGame(false);
  // The copy is made while the first session still exists. Comparing whole records then covers
  // every pile and state, not just the moved card.
  const SavedGame moved = recordOf(game.table(), 0, 0);

  GameSession& resumed = fixture.build(6);  // replaces the first screen
  ASSERT_TRUE(resumed.isResumed());
  EXPECT_EQ(resumed.table().card(top).pile(), stashSlot(5));
  EXPECT_EQ(recordOf(resumed.table(), 0, 0), moved);
}

}  // namespace
}  // namespace plenwick::model
