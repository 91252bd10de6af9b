// The saved game record: its JSON form, the validity test, and reading and writing it
// through the settings store.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "model/saved_game.h"
#include "model/tests/fake_settings.h"
#include "model/tests/table_layout.h"

namespace plenwick::model {
namespace {

using nlohmann::json;
using testing::cardOf;
using testing::FakeSettings;
using testing::recordOf;

// A dealt-looking record: all 52 cards in columns 1..8, 6 or 7 each, tops opened.
json dealtRecord() {
  json stack = json::array();
  // The counter runs through all piles without a reset: 4 * 6 + 4 * 7 = 52, so each card index
  // from 1 to 52 appears exactly once, as a valid record requires.
  int next = 1;
  for (int i = 1; i <= 8; ++i) {
    json pile = json::array();
    const int share = i <= 4 ? 6 : 7;
    // The last card pushed is the top of its pile and the one marked opened. The braces make a
    // two-element list, since the pile is already an array.
    for (int k = 0; k < share; ++k) pile.push_back({next++, k + 1 == share ? "opened" : "closed"});
    stack.push_back(pile);
  }
  // Empty slots still need their lists, because a record with fewer than eight stash lists is
  // rejected.
  json stash = json::array();
  for (int i = 0; i < 8; ++i) stash.push_back(json::array());
  return {{"stack", stack}, {"stash", stash}, {"deck", json::array()}, {"deckout", json::array()},
          {"time", 2}, {"score", 0}};
}

// A card index is (suit - 1) * 13 + rank, so 41 becomes 3 * 13 + 1 = 40 and 113 becomes 13. The
// cards that the layout does not place go to the deck, which leaves 52 - 2 = 50 there.
TEST(ModelSavedGameFormat, WritesEntriesAsIndexAndStateBottomFirst) {
  SavedGame record = recordOf({{column(1), {"41", "113+"}}}, 12, -40);
  const json written = json::parse(encodeSavedGame(record));
  EXPECT_EQ(written["stack"][0], json::parse(R"([[40,"closed"],[13,"opened"]])"));
  EXPECT_EQ(written["stack"].size(), 8u);
  EXPECT_EQ(written["stash"].size(), 8u);
  EXPECT_EQ(written["stack"][1], json::array());
  EXPECT_EQ(written["deckout"], json::array());
  EXPECT_EQ(written["deck"].size(), 50u);
  EXPECT_EQ(written["time"], 12);
  EXPECT_EQ(written["score"], -40);
  // Six fields and no more: the column count is kept under a setting of its own, not inside the
  // record.
  EXPECT_EQ(written.size(), 6u);
}

TEST(ModelSavedGameFormat, ReadsBackWhatItWrites) {
  const SavedGame record =
      recordOf({{column(3), {"412", "15+"}}, {stashSlot(1), {"413+"}}, {stashSlot(6), {"21"}}}, 754, 35);
  EXPECT_EQ(decodeSavedGame(encodeSavedGame(record)), record);
}

TEST(ModelSavedGameFormat, KeepsTheTableOfATableRecord) {
  Table table = testing::tableOf({{column(2), {"16", "35+"}}, {stashSlot(4), {"113+"}}});
  // The qualified name selects the function that takes a table, as the plain name is also declared
  // here for the one that takes a layout.
  const Table restored = tableFromRecord(*decodeSavedGame(encodeSavedGame(model::recordOf(table, 0, 0))));
  for (int i = 1; i <= kCardCount; ++i) {
    EXPECT_EQ(restored.card(i).pile(), table.card(i).pile()) << i;
    EXPECT_EQ(restored.card(i).state, table.card(i).state) << i;
  }
  // Comparing the piles whole also checks the order of the deck, which the loop over single cards
  // does not see.
  EXPECT_EQ(restored.pile(deckPile()), table.pile(deckPile()));
}

// Each spoil function damages a valid record in one respect, so a rejection can be traced to that
// change.
struct InvalidCase {
  const char* why;
  std::function<void(json&)> spoil;
};

// This is the baseline for the rejection cases: without it they could all pass because of a fault
// in the sample record itself.
TEST(ModelSavedGameValidity, AcceptsAFullRecord) {
  EXPECT_TRUE(decodeSavedGame(dealtRecord().dump()).has_value());
}

// Counting entries is not enough. Renaming the last card of column 8 to 1 still leaves 52 entries,
// but card 1 is there twice and card 52 is gone, so the indexes must also be distinct and within 1
// to 52.
TEST(ModelSavedGameValidity, RejectsEverythingButOneEntryPerCard) {
  const InvalidCase cases[] = {
      {"51 entries", [](json& r) { r["stack"][7].erase(6); }},
      {"53 entries", [](json& r) { r["deck"].push_back({1, "closed"}); }},
      {"a card named twice", [](json& r) { r["stack"][7][6][0] = 1; }},
      {"index 0", [](json& r) { r["stack"][0][0][0] = 0; }},
      {"index 53", [](json& r) { r["stack"][0][0][0] = 53; }},
      {"an index as text", [](json& r) { r["stack"][0][0][0] = "1"; }},
      {"a fractional index", [](json& r) { r["stack"][0][0][0] = 1.5; }},
      {"a bad state", [](json& r) { r["stack"][0][0][1] = "open"; }},
      {"a state as number", [](json& r) { r["stack"][0][0][1] = 1; }},
      {"an entry of one element", [](json& r) { r["stack"][0][0] = {1}; }},
      {"an entry of three elements", [](json& r) { r["stack"][0][0].push_back(0); }},
      {"an entry that is no list", [](json& r) { r["stack"][0][0] = 1; }},
      {"seven stash lists", [](json& r) { r["stash"].erase(7); }},
      {"nine stack lists", [](json& r) { r["stack"].push_back(json::array()); }},
      {"a column that is no list", [](json& r) { r["stash"][0] = json::object(); }},
      {"a deck that is no list", [](json& r) { r["deck"] = 0; }},
      {"no deckout", [](json& r) { r.erase("deckout"); }},
      {"no deck", [](json& r) { r.erase("deck"); }},
      {"no stash", [](json& r) { r.erase("stash"); }},
      {"no stack", [](json& r) { r.erase("stack"); }},
      {"not an object", [](json& r) { r = json::array({r}); }},
  };
  for (const InvalidCase& c : cases) {
    // A new record for every case keeps the damage from adding up.
    json record = dealtRecord();
    c.spoil(record);
    EXPECT_FALSE(decodeSavedGame(record.dump()).has_value()) << c.why;
  }
}

// Some of these do not parse, while null, 52 and the quoted word are well-formed JSON but no
// objects. Either way the answer is an empty optional and not an exception.
TEST(ModelSavedGameValidity, RejectsTextsThatAreNoRecord) {
  for (const char* text : {"", "not json", "{", "null", "52", "\"lastGame\"", "{}"}) {
    EXPECT_FALSE(decodeSavedGame(text).has_value()) << text;
  }
}

// Unlike the card lists, a missing time or a score given as text does not spoil the record but
// reads as 0.
TEST(ModelSavedGameValidity, TimeAndScoreAreOptionalNumbers) {
  json record = dealtRecord();
  record.erase("time");
  record["score"] = "lots";
  const auto decoded = decodeSavedGame(record.dump());
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->time, 0);
  EXPECT_EQ(decoded->score, 0);

  // A fractional time loses its fraction, so 61.9 reads as 61.
  record["time"] = 61.9;
  record["score"] = -104;
  EXPECT_EQ(decodeSavedGame(record.dump())->time, 61);
  EXPECT_EQ(decodeSavedGame(record.dump())->score, -104);

  record["time"] = -5;
  // The unsigned suffix lets the JSON value hold 2^64 - 1, which is beyond the range of a signed
  // 64-bit integer.
  record["score"] = 18446744073709551615u;
  EXPECT_EQ(decodeSavedGame(record.dump())->time, 0) << "a clock never runs below zero";
  EXPECT_EQ(decodeSavedGame(record.dump())->score, 0) << "too large to count with";
}

// The two records have separate keys, each with its own column count. Writing the restart record
// leaves the saved game at time 5 and six columns; the copy then has to bring over both the text
// and the count, giving time 2 and five columns.
TEST(ModelSavedGameStore, WritesToLastGameOrRestartGameWithTheColumnCountBeside) {
  FakeSettings settings;
  const Table table = testing::tableOf({{column(1), {"11+"}}});
  saveGame(settings, recordOf(table, 5, 10), 6, /*isRestart=*/false);
  EXPECT_FALSE(settings.has(kRestartGameKey));
  const auto saved = decodeSavedGame(settings.text(kLastGameKey));
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->time, 5);
  EXPECT_EQ(saved->score, 10);
  EXPECT_EQ(settings.get(kLastGameColumnsKey), SettingValue(std::int64_t{6}));

  saveGame(settings, recordOf(table, 2, 0), 5, /*isRestart=*/true);
  EXPECT_EQ(decodeSavedGame(settings.text(kRestartGameKey))->time, 2);
  EXPECT_EQ(decodeSavedGame(settings.text(kLastGameKey))->time, 5);
  EXPECT_EQ(settings.get(kRestartGameColumnsKey), SettingValue(std::int64_t{5}));
  EXPECT_EQ(settings.get(kLastGameColumnsKey), SettingValue(std::int64_t{6}));

  copyRestartIntoLastGame(settings);
  EXPECT_EQ(decodeSavedGame(settings.text(kLastGameKey))->time, 2) << "a restart resumes the deal";
  EXPECT_EQ(settings.get(kLastGameColumnsKey), SettingValue(std::int64_t{5})) << "with its own columns";
}

// The fallback of 7 differs from each stored value, so the result tells which source was used. An
// integer from 5 to 8 is taken; 4, 9 and the text 6 are not.
TEST(ModelSavedGameStore, TheColumnCountOfARecordFallsBackToTheSetting) {
  struct Case {
    SettingValue stored;
    int expected;
  };
  for (const Case& c : {Case{std::int64_t{5}, 5}, Case{std::int64_t{8}, 8}, Case{std::int64_t{4}, 7},
                        Case{std::int64_t{9}, 7}, Case{std::string("6"), 7}}) {
    FakeSettings settings;
    settings.set(kLastGameColumnsKey, c.stored);
    EXPECT_EQ(savedGameColumns(settings, 7), c.expected);
  }
  // The missing key reads as 0, which is out of range and so leads to the fallback.
  FakeSettings none;
  EXPECT_EQ(savedGameColumns(none, 7), 7) << "a record saved before the count was kept";
}

// Reading also writes: a text that fails to decode is replaced by an empty one, so the next read
// does not meet it again.
TEST(ModelSavedGameStore, ReplacesAnUnusableValueWithTheEmptyText) {
  for (const char* text : {"{\"deck\":[]}", "garbage"}) {
    FakeSettings settings;
    settings.set(kLastGameKey, std::string(text));
    EXPECT_FALSE(readSavedGame(settings, kLastGameKey).has_value());
    EXPECT_EQ(settings.get(kLastGameKey), SettingValue(std::int64_t{0})) << "an empty text reads 0";
  }
  FakeSettings absent;
  EXPECT_FALSE(readSavedGame(absent, kLastGameKey).has_value());
  // Even a key that was absent has a row after the read.
  EXPECT_TRUE(absent.has(kLastGameKey));

  FakeSettings number;
  number.set(kLastGameKey, std::int64_t{7});
  EXPECT_FALSE(readSavedGame(number, kLastGameKey).has_value()) << "a number is no record";
}

// The stored text is compared character by character, so a successful read must not encode the
// record anew.
TEST(ModelSavedGameStore, KeepsAValidRecordUntouched) {
  FakeSettings settings;
  const std::string text = dealtRecord().dump();
  settings.set(kLastGameKey, text);
  EXPECT_TRUE(readSavedGame(settings, kLastGameKey, 8).has_value());
  EXPECT_EQ(settings.text(kLastGameKey), text);
}

TEST(ModelSavedGameStore, DiscardsARecordWithCardsBeyondTheColumnsInPlay) {
  FakeSettings settings;
  settings.set(kLastGameKey, dealtRecord().dump());  // uses all eight columns
  // With seven columns in play the cards of column 8 have no place, so the whole record is dropped
  // although it is well formed.
  EXPECT_FALSE(readSavedGame(settings, kLastGameKey, 7).has_value());
  EXPECT_EQ(settings.text(kLastGameKey), "");

  // The bound is inclusive: a card in column 5 fits when five columns are in play and is beyond
  // them when four are.
  const SavedGame fiveColumns = recordOf({{column(5), {"11"}}});
  EXPECT_FALSE(holdsCardsBeyond(fiveColumns, 5));
  EXPECT_TRUE(holdsCardsBeyond(fiveColumns, 4));
}

TEST(ModelSavedGameRestore, PlacesEveryPileInOrderWithItsStates) {
  SavedGame record = recordOf({{column(2), {"412", "15+"}}, {stashSlot(4), {"113+"}}, {stashSlot(8), {"21+"}}});
  // Deck entries keep the deck's closed state whatever the record says.
  record.deck.front().state = CardState::opened;
  const Table table = tableFromRecord(record);
  EXPECT_EQ(testing::codesOf(table, column(2)), (std::vector<std::string>{"412", "15+"}));
  EXPECT_EQ(table.card(cardOf("15")).pile(), column(2));
  EXPECT_EQ(table.card(cardOf("113")).pile(), stashSlot(4));
  EXPECT_EQ(table.card(cardOf("21")).state, CardState::opened);
  EXPECT_EQ(table.card(record.deck.front().cardIndex).state, CardState::closed);
  // Four cards are placed by the layout, so 52 - 4 = 48 remain in the deck.
  EXPECT_EQ(table.pile(deckPile()).size(), 48u);
  // The record has no field for this flag, so it starts as false even for 113, which already lies
  // on a foundation.
  for (int i = 1; i <= kCardCount; ++i) EXPECT_FALSE(table.card(i).isScored);
}

}  // namespace
}  // namespace plenwick::model
