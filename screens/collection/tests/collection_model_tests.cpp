// The deck table, card numbers, progress, totals, the award rule and the overview's places.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <set>

#include "engine/data/tests/open_database.h"
#include "modules/online/sync_keys.h"
#include "screens/collection/award.h"
#include "screens/collection/collection_layout.h"
#include "screens/collection/deck_table.h"
#include "screens/collection/progress.h"
#include "storage/game_database.h"

namespace plenwick::collection {
namespace {

CollectionSettings decks() {
  return CollectionSettings([](const std::string& key) { return "<" + key + ">"; });
}

// The position is dereferenced unchecked, so the type must belong to a block of the table.
const DeckBlock& deckOfType(const CollectionSettings& d, std::int64_t type) {
  return d.getCollections()[*d.positionOfType(type)];
}

TEST(DeckTable, SeventeenBlocksInDisplayOrderNamedOnceAtBuild) {
  struct Row {
    const char* prefix;
    std::int64_t type;
    std::optional<SettingName> locker;
    bool unlocked;
    const char* name;
  } rows[] = {{"style", 3, SettingName("collected_style"), false, "<deck_names_russian>"},
              {"maya", 1, SettingName("collected"), false, "<deck_names_maya>"},
              {"usa", 4, std::nullopt, true, "<deck_names_usa>"},
              {"huge", 5, std::nullopt, true, "<deck_names_big>"},
              {"china", 6, SettingName("collected_chinese"), false, "<deck_names_china>"},
              {"rare", 2, std::nullopt, false, "<deck_names_rare>"},
              {"", 7, std::nullopt, true, "<deck_names_classic>"}};
  const CollectionSettings d = decks();
  const auto& blocks = d.getCollections();
  ASSERT_EQ(blocks.size(), 17u);
  // The same address from both calls shows that the table is kept and returned by reference, not
  // rebuilt on each call.
  EXPECT_EQ(&blocks, &d.getCollections());
  for (std::size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(blocks[i].sheet_prefix, rows[i].prefix) << i;
    EXPECT_EQ(blocks[i].base_type, rows[i].type) << i;
    EXPECT_EQ(blocks[i].base_locker, rows[i].locker) << i;
    EXPECT_EQ(blocks[i].isUnlocked, rows[i].unlocked) << i;
    EXPECT_EQ(blocks[i].name, rows[i].name) << i;
  }
  // The last ten places, 7 to 16, are placeholders: they share type 0 and one name.
  for (std::size_t i = 7; i < 17; ++i) {
    EXPECT_TRUE(blocks[i].isPlaceholder()) << i;
    EXPECT_EQ(blocks[i].base_type, 0) << i;
    EXPECT_EQ(blocks[i].name, "<deck_names_soon>");
  }
  EXPECT_EQ(d.lastRealDeck(), 7);
  EXPECT_EQ(d.realDeckCount(), 7);
  EXPECT_EQ(d.sheetPrefixOf(6), "china");
  EXPECT_EQ(d.sheetPrefixOf(7), "");
  EXPECT_EQ(d.sheetPrefixOf(0), std::nullopt);  // placeholders name no design
  EXPECT_EQ(d.sheetPrefixOf(42), std::nullopt);
}

// A playing card's number is its suit followed by its rank in decimal. Index 10 is suit 1, rank
// 10, so 110; index 14 starts suit 2, so 21; index 52 is suit 4, rank 13, so 413. The rare deck
// uses the index itself.
TEST(DeckTable, CardsAreNumberedSuitBySuitAndTheRareDeckByIndex) {
  const CollectionSettings d = decks();
  const DeckBlock& maya = deckOfType(d, 1);
  const DeckBlock& rare = deckOfType(d, 2);
  const std::pair<int, std::int64_t> playing[] = {{1, 11}, {9, 19}, {10, 110}, {13, 113}, {14, 21}, {52, 413}};
  for (auto [index, number] : playing) {
    EXPECT_EQ(cardNumberAt(maya, index), number) << index;
    EXPECT_EQ(indexOfCard(maya, number), index) << number;
  }
  // Joining suit and rank as digits must not make two cards share a number; 52 distinct values
  // prove that none do.
  std::set<std::int64_t> numbers;
  for (int i = 1; i <= kDeckSize; ++i) numbers.insert(cardNumberAt(maya, i));
  EXPECT_EQ(numbers.size(), 52u);
  // Numbers that only look plausible must be refused: 10 would be rank 0 of suit 1, 114 would be
  // rank 14, and 5 and 52 are valid indexes but not card numbers in this deck.
  for (std::int64_t none : {0, 10, 114, 5, 52}) EXPECT_EQ(indexOfCard(maya, none), std::nullopt) << none;
  EXPECT_EQ(cardNumberAt(rare, 52), 52);
  EXPECT_EQ(indexOfCard(rare, 53), std::nullopt);
  EXPECT_EQ(cardPicture(maya, 113), "maya113");
  EXPECT_EQ(cardPicture(rare, 7), "rare7");
  EXPECT_EQ(cardPicture(deckOfType(d, 7), 21), "21");
}

// The sync's list of card keys, which the service shares, is exactly this table's real cards.
TEST(DeckTable, TheSyncKeysAreTheCardsOfTheRealDecks) {
  const CollectionSettings d = decks();
  int keys = 0;
  // The range covers types 0 to 9 while real decks end at 7, so keys just outside the table are
  // checked as well.
  for (std::int64_t key = 0; key < 10 * online::kSyncKeyFactor; ++key) {
    // A key is the type times the factor plus the card number, so division and remainder take it
    // apart again.
    std::int64_t type = key / online::kSyncKeyFactor, number = key % online::kSyncKeyFactor;
    auto position = d.positionOfType(type);
    // Type 0 is the placeholders' type, so it is ruled out before any card is looked up.
    bool inTable = type > 0 && position && indexOfCard(d.getCollections()[*position], number).has_value();
    EXPECT_EQ(online::isCatalogueSyncKey(key), inTable) << key;
    keys += inTable;
  }
  // The per-key comparison alone would miss a card number too large for the factor, as no key
  // could yield it. The sum, 7 * 52 = 364, shows that each real card was met.
  EXPECT_EQ(keys, d.realDeckCount() * kDeckSize);
}

TEST(Progress, DuplicatesRaiseTheCountNotTheProgressAndUnknownCardsAreSkipped) {
  const CollectionSettings d = decks();
  // Two copies of 11 and one of 113 make a progress of 2, with 11 held twice. The differing hashes
  // do not make the copies separate cards, and 114 and 0 are dropped.
  const DeckProgress p = deckProgress(deckOfType(d, 1), {{11, ""}, {11, "sync"}, {113, ""}, {114, ""}, {0, ""}});
  EXPECT_EQ(p.progress, 2);
  EXPECT_EQ(p.multiplicity.at(11), 2);
  EXPECT_TRUE(p.collected(113));
  EXPECT_FALSE(p.collected(12));
  EXPECT_FALSE(p.multiplicity.count(114));

  // The usa deck is always complete, so it needs no rows to report 52.
  const DeckProgress usa = deckProgress(deckOfType(d, 4), {});
  EXPECT_EQ(usa.progress, 52);
  EXPECT_TRUE(usa.collected(412));  // complete: every card counts as collected
}

TEST(Progress, TheTotalCountsDistinctPairsOfAnyTypeAndFiftyTwoPerAlwaysCompleteDeck) {
  const CollectionSettings d = decks();
  const CollectionTotals empty = collectionTotals(d, {});
  // With no rows, the total comes from usa, huge and classic alone, 156; the maximum counts all
  // seven real decks, 7 * 52 = 364.
  EXPECT_EQ(empty.total, 3 * 52);
  EXPECT_EQ(empty.maximum, 364);
  // Pairs are card first, then type. Maya gives two, rare one and the unknown type 99 one, so 156
  // + 4 = 160; card 999 of type 3 is dropped.
  const CollectionTotals t = collectionTotals(d, {{11, 1}, {12, 1}, {5, 2}, {3, 99}, {999, 3}});
  EXPECT_EQ(t.total, 3 * 52 + 4);  // the unknown type counts; the card style lacks does not
  EXPECT_EQ(t.countOf(deckOfType(d, 1)), 2);
  // The dropped pair leaves no entry for the type, and a missing entry reads as 0.
  EXPECT_EQ(t.countOf(deckOfType(d, 3)), 0);
  EXPECT_EQ(t.countOf(deckOfType(d, 5)), 52);
}

// Hands out the given numbers in turn (clamped into the asked range, so a case names only what matters).
RandomInt scripted(std::deque<int> values, std::vector<std::pair<int, int>>* asked = nullptr) {
  // The queue is shared because a std::function may be copied; each copy must go on from the same
  // place in the script.
  auto q = std::make_shared<std::deque<int>>(std::move(values));
  return [q, asked](int lo, int hi) {
    // The range is recorded before clamping, so a test can check what the code asked for as well
    // as what it did with the answer.
    if (asked) asked->push_back({lo, hi});
    // Once the script runs out, each further draw gives the lowest value allowed.
    int v = q->empty() ? lo : q->front();
    if (!q->empty()) q->pop_front();
    return std::clamp(v, lo, hi);
  };
}

TEST(Award, ChoosesADeckAmongTheFourCollectibleOnesThenAMissingCard) {
  const CollectionSettings d = decks();
  std::map<std::int64_t, std::vector<CollectionCard>> held;
  // The map is captured by reference, so rows added to it later in the test are seen by the next
  // call. A type without rows gets an empty list.
  auto rowsOf = [&held](std::int64_t type) { return held[type]; };
  // deck draws 0..3 pick style, maya, china, rare in table order
  const std::int64_t order[] = {3, 1, 6, 2};
  for (int pick = 0; pick < 4; ++pick) {
    std::vector<std::pair<int, int>> asked;
    auto a = chooseAward(d, rowsOf, scripted({pick, 0}, &asked));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->type, order[pick]);
    // A range of 0 to 3 proves that neither the always complete decks nor the placeholders take
    // part in the draw.
    EXPECT_EQ(asked[0], (std::pair<int, int>{0, 3}));
    EXPECT_EQ(asked[1], (std::pair<int, int>{0, 51}));  // among the 52 missing
    EXPECT_FALSE(a->duplicate);
  }
  // a deck missing one card gets it, whatever the draw
  const DeckBlock& china = deckOfType(d, 6);
  // Holds 51 cards of china, all but suit 3, rank 7. With one card missing, the scripted 40 should
  // be clamped to the only choice left.
  for (int i = 1; i <= kDeckSize; ++i)
    if (cardNumberAt(china, i) != 37) held[6].push_back({cardNumberAt(china, i), ""});
  auto a = chooseAward(d, rowsOf, scripted({2, 40}));
  EXPECT_EQ(a->card, 37);
  EXPECT_FALSE(a->duplicate);
}

TEST(Award, ACompleteDeckGivesADuplicateOfARandomCard) {
  const CollectionSettings d = decks();
  std::map<std::int64_t, std::vector<CollectionCard>> held;
  for (std::int64_t type : {3, 2}) {
    const DeckBlock& deck = deckOfType(d, type);
    for (int i = 1; i <= kDeckSize; ++i) held[type].push_back({cardNumberAt(deck, i), ""});
  }
  auto rowsOf = [&held](std::int64_t type) { return held[type]; };
  std::vector<std::pair<int, int>> asked;
  // Draw 0 picks style, which is complete, so the next two draws are a suit and a rank rather than
  // a place among missing cards.
  auto style = chooseAward(d, rowsOf, scripted({0, 4, 13}, &asked));
  EXPECT_EQ(style->card, 413);  // suit 4, rank 13
  EXPECT_TRUE(style->duplicate);
  EXPECT_EQ(asked[1], (std::pair<int, int>{1, 4}));
  EXPECT_EQ(asked[2], (std::pair<int, int>{1, 13}));
  // The rare deck numbers its cards by index, so a single draw of 52 names the card directly.
  auto rare = chooseAward(d, rowsOf, scripted({3, 52}));
  EXPECT_EQ(rare->card, 52);
  EXPECT_TRUE(rare->duplicate);
}

TEST(Award, MakeAwardWritesOneRowWithAnEmptyHashAndTheTime) {
  // The process id keeps test runs going on at the same time out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("plenwick-award-" + std::to_string(::getpid()));
  // Clears anything left under the same name, since a leftover row would break the count of one
  // below.
  std::filesystem::remove_all(dir);
  {
    // The database lives in an inner scope so that it is destroyed before its directory is
    // removed.
    GameDatabase db(dir);
    const CollectionSettings d = decks();
    // Draw 1 picks maya, second of the collectible decks, and draw 0 its first missing card, which
    // is 11 as nothing is held yet.
    auto a = makeAward(d, db, scripted({1, 0}), 1766491200);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->type, 1);
    EXPECT_EQ(a->card, 11);
    auto rows = db.cardsOfType(1);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (CollectionCard{11, ""}));
    // A second connection reads the column straight from the file. A failed query becomes an empty
    // list, which the size check then reports.
    auto date =
        eng::testing::openDatabase(dir / GameDatabase::kFileName).query(R"(SELECT "date" FROM collection)").valueOr({});
    ASSERT_EQ(date.size(), 1u);
  }
  std::filesystem::remove_all(dir);
}

TEST(OverviewPlaces, AShortPortraitScreenTakesTheGridThatFitsIt) {
  // At this length the grid of eight blocks gives way to one of six.
  EXPECT_EQ(fittingLayout("widescreen_vert", 960), "ipad_vert") << "4:5: four rows would run off the screen";
  EXPECT_EQ(pageSize(fittingLayout("widescreen_vert", 960)), 6);
  EXPECT_EQ(fittingLayout("widescreen_vert", 1365), "widescreen_vert");
  EXPECT_EQ(fittingLayout("iphonex_vert", 1662), "iphonex_vert");
  EXPECT_EQ(fittingLayout("widescreen", 768), "widescreen") << "landscape grids are left alone";
  // the fitted grid's lowest block keeps inside the screen
  const Spot lowest = blockPlace(fittingLayout("widescreen_vert", 960), 5, 960);
  // Places are offsets from the centre, so half the long side is added to measure from the top
  // edge.
  EXPECT_LT(960 / 2.0 + lowest.y + 120, 960);
}

TEST(OverviewPlaces, PageSizesAndPlacesByLayout) {
  struct PageCase {
    const char* layout;
    int size;
  } pages[] = {{"ipad", 6},    {"ipad_vert", 6},    {"widescreen", 6}, {"widescreen_vert", 8},
               {"iphonex", 8}, {"iphonex_vert", 8}, {"ultrawide", 8},  {"ultrawide_vert", 8}};
  for (const auto& c : pages) EXPECT_EQ(pageSize(c.layout), c.size) << c.layout;

  struct PlaceCase {
    bool block;
    const char* layout;
    int place;  // a block's place 0..7, or a card's index 1..52
    double longSide, x, y, scale;
  } places[] = {
      {true, "ipad", 4, 1024, 0, 142, 1},
      {true, "widescreen_vert", 0, 1280, -172, -376, 1},   // d = 30 between 1200 and 1360
      {true, "widescreen_vert", 0, 1365, -172, -346, 1},
      {true, "iphonex_vert", 7, 1663, 184, -413 + 3 * 278, 1.08},
      {true, "iphonex", 7, 1663, 504, 142, 1},
      {false, "ipad", 14, 1024, -462, -43, 1},              // 13 columns: a suit a row
      {false, "ipad_vert", 46, 1024, -317 + 79, -284 + 5 * 117.5, 1},   // the last row shifted by one
      {false, "ipad_vert", 45, 1024, -317 + 8 * 79, -284 + 4 * 117.5, 1},
      {false, "widescreen_vert", 49, 1280, -313 + 2 * 89.5, -431 + 6 * 139.5, 1.19},
      {false, "ultrawide_vert", 52, 1700, -324 + 5 * 92.55, -472 + 6 * 157.5, 1.2},
  };
  // Short last rows are centred by whole columns. On ipad_vert, nine columns leave seven cards for
  // the last row, so card 46 starts one column in, while card 45 ends the full row above. On
  // widescreen_vert, eight columns leave four, so card 49 starts two in.
  for (const auto& c : places) {
    const Spot s = c.block ? blockPlace(c.layout, c.place, c.longSide) : cardPlace(c.layout, c.place, c.longSide);
    EXPECT_NEAR(s.x, c.x, 1e-9) << c.layout << " " << c.place;
    EXPECT_NEAR(s.y, c.y, 1e-9) << c.layout << " " << c.place;
    EXPECT_NEAR(s.scale, c.scale, 1e-9) << c.layout << " " << c.place;
  }
}

}  // namespace
}  // namespace plenwick::collection
