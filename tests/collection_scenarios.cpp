// The collections overview through the headless driver: the award of a won game, pages of
// blocks by screen shape, the deck view, enlarged cards and their actions, turning and leaving.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "tests/collection_fixture.h"

namespace plenwick::scenario {
namespace {

// Drives the game to the collections overview and compares its `collection` dump, the database
// rows and the stored settings with what each step should leave. The tests enter through
// enterByVictory, except one that runs a script of fixed taps, so an award is part of the starting
// state. Rows and settings go in before that entry. Taps use coordinates taken from a dump, and a
// turn or a press can move things, so the tests keep replacing `o` with the dump returned by
// press, openBlock or waitOverview before they aim again.
const std::vector<std::string> kPortrait6 = {"--size", "768x1024"};    // "ipad_vert": six blocks a page
const std::vector<std::string> kLandscape6 = {"--size", "1024x768"};   // "ipad"
const std::vector<std::string> kPortrait8 = {"--size", "720x1280"};    // "widescreen_vert": eight a page

// Counts equal rows, so a duplicate gives 2. The parameters run type then card, while
// CollectionKey is built as card then type; swapping them compiles and finds nothing.
int typeCount(const std::vector<CollectionKey>& rows, std::int64_t type, std::int64_t card) {
  return static_cast<int>(std::count(rows.begin(), rows.end(), CollectionKey{card, type}));
}

// The sequence names of every sprite in the dumped tree ("huge113", "rare5").
void collectSequences(const nlohmann::json& node, std::set<std::string>& out) {
  if (node.value("kind", "") == "sprite") {
    const std::string name = node.value("name", "");
    // Keeps the part before '='. A name without one stays whole, because find then returns npos
    // and substr runs to the end.
    out.insert(name.substr(0, name.find('=')));
  }
  // Nodes of every kind are searched, as a sprite may sit below a node that is no sprite, or below
  // another sprite.
  if (node.contains("children"))
    for (const auto& c : node["children"]) collectSequences(c, out);
}

std::set<std::string> sequences(const nlohmann::json& tree) {
  std::set<std::string> out;
  collectSequences(tree, out);
  return out;
}

// Whether a face of the design shows: the prefix followed by a card's digits.
bool showsFaces(const std::set<std::string>& names, const std::string& prefix) {
  return std::any_of(names.begin(), names.end(), [&](const std::string& n) {
    // The digit keeps out other names that share the prefix: "huge113" passes for "huge" because
    // '1' follows it. The cast is needed since isdigit is undefined for negative char values.
    return n.rfind(prefix, 0) == 0 && n.size() > prefix.size() && std::isdigit(static_cast<unsigned char>(n[prefix.size()]));
  });
}

TEST_F(CollectionScreen, AWonGameAddsOneRowWithAnEmptyHashAndShowsItsCard) {
  enterByVictory();
  // Read at once, while the award may still be animating: its type, card and duplicate flag are
  // already in the dump, and its phase is checked for "done" after the wait further down.
  auto o = overview();
  ASSERT_TRUE(o["award"].is_object());
  auto all = rows();
  ASSERT_EQ(all.size(), 1u);
  const std::int64_t type = o["award"]["type"], number = o["award"]["card"];
  EXPECT_EQ(all[0], (CollectionKey{number, type}));
  EXPECT_NE(std::find(kCollectibleTypes.begin(), kCollectibleTypes.end(), type), kCollectibleTypes.end());
  // A CollectionKey carries no hash, so the row is read a second time by type to see it. Rows made
  // by addRows have "sync" there by default, which tells the two kinds apart.
  auto cards = GameDatabase(dirs->documents()).cardsOfType(type);
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0].hash, "");
  EXPECT_EQ(o["award"]["duplicate"], false);
  EXPECT_EQ(waitOverview()["award"]["phase"], "done");
  const nlohmann::json sounds = game->dump()["sounds"];
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "snd/collection.mp3"), sounds.end());
}

// Filling every collectible deck makes the result certain without knowing which deck is drawn:
// with all 52 cards present the award must repeat one, and with one card absent from each deck it
// must be the absent card of the deck it picks.
TEST_F(CollectionScreen, AnAwardFromACompleteDeckIsADuplicateAndFromADeckMissingOneCardIsThatCard) {
  struct Case {
    const char* name;
    bool leaveOneOut;
  } cases[] = {{"every collectible deck complete", false}, {"every collectible deck one card short", true}};
  for (const Case& c : cases) {
    // The second case needs a database without the first one's full decks; otherwise the card it
    // leaves out would already be there.
    freshRun();
    std::set<std::pair<std::int64_t, std::int64_t>> missing;
    for (std::int64_t type : kCollectibleTypes) {
      auto numbers = deckNumbers(type);
      if (c.leaveOneOut) {
        // Index 20 is the 21st card: 28 in the suit and rank decks (20 / 13 + 1 = 2, 20 % 13 + 1 =
        // 8) and 21 in the rare deck. It is noted before the erase, after which index 20 holds the
        // next card.
        missing.insert({type, numbers[20]});
        numbers.erase(numbers.begin() + 20);
      }
      addRows(type, numbers);
    }
    // Four decks give 208 rows when complete and 204 with one card left out of each; the award
    // must add exactly one.
    const std::size_t before = rows().size();
    enterByVictory();
    auto award = overview()["award"];
    const std::int64_t type = award["type"], number = award["card"];
    auto after = rows();
    ASSERT_EQ(after.size(), before + 1) << c.name;
    // Relies on allCards listing the newest row last.
    EXPECT_EQ(after.back(), (CollectionKey{number, type})) << c.name;
    EXPECT_EQ(award["duplicate"], !c.leaveOneOut) << c.name;
    if (c.leaveOneOut) {
      // The pairs in this set are type first, the reverse of CollectionKey.
      EXPECT_TRUE(missing.count({type, number})) << c.name << ": awarded " << type << "/" << number;
    } else {
      // One row comes from addRows and one from the award: a duplicate is stored as a second row,
      // not merged into the first.
      EXPECT_EQ(typeCount(after, type, number), 2) << c.name;
    }
  }
}

TEST_F(CollectionScreen, PagesHoldSixOrEightBlocksByScreenShapeAndTheArrowsFollow) {
  struct Case {
    std::vector<std::string> size;
    int pageSize;
    std::vector<int> firstPage;  // positions shown
  } cases[] = {{kPortrait6, 6, {1, 2, 3, 4, 5, 6}}, {kLandscape6, 6, {1, 2, 3, 4, 5, 6}},
               {kPortrait8, 8, {1, 2, 3, 4, 5, 6, 7, 8}}};
  for (const Case& c : cases) {
    freshRun();
    enterByVictory(c.size);
    auto o = waitOverview();
    const std::string shape = o["layout"];
    EXPECT_EQ(o["pageSize"], c.pageSize) << shape;
    std::vector<int> shown;
    for (const auto& b : o["blocks"])
      if (b["alpha"] == 1.0) shown.push_back(b["position"]);
    EXPECT_EQ(shown, c.firstPage) << shape;
    EXPECT_EQ(o["arrows"][0]["active"], false) << shape;
    // There are eight blocks in all, so a page of six leaves two for a second page and a page of
    // eight leaves none.
    EXPECT_EQ(o["arrows"][1]["active"], c.pageSize == 6) << shape;
    for (const auto& b : o["blocks"])
      if (b["type"] != 0) {
        EXPECT_TRUE(b["masked"].get<bool>()) << shape;
      }
    // the always complete decks (American, Jumbo, Classic) wear the green frame
    for (const auto& b : o["blocks"]) EXPECT_EQ(b["complete"], b["type"] == 4 || b["type"] == 5 || b["type"] == 7);
    // Pressed in every shape, also where the arrow is inactive, to see that the page then stays at
    // 0.
    o = press(o["arrows"][1]);  // the right arrow
    if (c.pageSize == 6) {
      shown.clear();
      for (const auto& b : o["blocks"])
        if (b["alpha"] == 1.0) shown.push_back(b["position"]);
      EXPECT_EQ(shown, (std::vector<int>{7, 8})) << shape << ": the classic deck and one \"soon\" block";
      EXPECT_EQ(o["arrows"][0]["active"], true);
      EXPECT_EQ(o["arrows"][1]["active"], false);
      o = press(o["arrows"][0]);
      EXPECT_EQ(o["pageStart"], 0);
    } else {
      EXPECT_EQ(o["pageStart"], 0) << shape << ": an inactive arrow never acts";
    }
  }
}

TEST_F(CollectionScreen, ACompleteDecksDesignActionChoosesTheNextGamesFaces) {
  // Starts from a different choice, so that the values checked after the action can only have been
  // written by it.
  settings({{"decktype", std::int64_t{3}}, {"overlay_type", std::int64_t{0}}});
  enterByVictory();
  waitOverview();
  auto o = openBlock(4);  // Jumbo, complete from the start
  ASSERT_EQ(o["view"], "deck");
  EXPECT_EQ(o["deck"]["progress"], 52);
  EXPECT_EQ(o["close"]["mode"], "collections");
  ASSERT_EQ(o["cards"].size(), 52u);
  for (const auto& c : o["cards"]) EXPECT_TRUE(c["collected"].get<bool>());
  o = press(card(o, 113));
  EXPECT_EQ(card(o, 113)["enlarged"], true);
  ASSERT_EQ(o["actions"].size(), 4u);
  // The fourth action is dimmed for a deck's designs. On a rare card it is the other way round:
  // the fourth acts and the first three do not.
  EXPECT_EQ(o["actions"][3]["alpha"], 0.5);
  EXPECT_TRUE(o["actionsHint"].is_null()) << "a complete deck's designs need no word";
  o = press(o["actions"][1]);  // the design with the second look
  EXPECT_EQ(card(o, 113)["enlarged"], false);
  // deck_type and decktype are two separate settings. Choosing a design writes the first and puts
  // the second back to 0, or the older choice of 3 could still decide the faces.
  EXPECT_EQ(stored("deck_type"), SettingValue(std::int64_t{5}));
  EXPECT_EQ(stored("decktype"), SettingValue(std::int64_t{0}));
  EXPECT_EQ(stored("overlay_type"), SettingValue(std::int64_t{2}));
  game->send("key back");
  game->wait(250);
  ASSERT_EQ(game->dump()["scene"], "menu");
  // Destroying the session says quit and waits for the process to end, so the next game starts
  // from the settings this one left behind.
  game.reset();
  newDeal();
  game->wait(2200);
  const auto shown = sequences(game->dump()["tree"]);
  EXPECT_TRUE(showsFaces(shown, "huge"));
  EXPECT_FALSE(showsFaces(shown, "usa"));  // the older choice of decktype 3 is gone
}

TEST_F(CollectionScreen, ADeckViewsCardsFlyInFromTheBlocksShowcaseOrFromTheCentre) {
  enterByVictory(kPortrait6);
  auto blocks = waitOverview()["blocks"];
  // The array counts from 0 and positions from 1, so blocks[2] is the block that openBlock(3)
  // presses.
  const auto american = blocks[2];
  ASSERT_EQ(american["type"], 4);
  ASSERT_EQ(american["showcase"].size(), 3u);
  auto o = openBlock(3);
  // Half of 768x1024. The block moves to the centre before its cards fly, so the showcase offsets,
  // which are relative to the block, are added to this point.
  const double cx = 384, cy = 512;
  std::set<std::int64_t> showcase;
  for (const auto& s : american["showcase"]) {
    showcase.insert(s["code"].get<std::int64_t>());
    const auto from = card(o, s["code"])["from"];
    EXPECT_NEAR(from["x"].get<double>(), cx + s["x"].get<double>(), 1e-6);
    EXPECT_NEAR(from["y"].get<double>(), cy + s["y"].get<double>(), 1e-6);
    EXPECT_EQ(from["scale"], 2.2);
  }
  for (const auto& c : o["cards"]) {
    if (showcase.count(c["code"].get<std::int64_t>())) continue;
    // Cards outside the showcase start scattered by up to 10 units around the centre, not on one
    // exact point, hence the range.
    EXPECT_LE(std::abs(c["from"]["x"].get<double>() - cx), 10);
    EXPECT_LE(std::abs(c["from"]["y"].get<double>() - cy), 10);
    EXPECT_EQ(c["from"]["scale"], 1.0);
  }
  // all of them end in their cells at full size
  EXPECT_NEAR(card(o, 11)["x"].get<double>(), cx - 317, 1e-6);
  // Card 11, suit 1 and rank 1, ends at (384 - 317, 512 - 284) = (67, 228).
  EXPECT_NEAR(card(o, 11)["y"].get<double>(), cy - 284, 1e-6);
  EXPECT_EQ(card(o, 11)["scale"], 1.0);
}

TEST_F(CollectionScreen, ACollectedRarePictureBecomesTheCardBack) {
  addRows(2, {5});
  settings({{"back", std::int64_t{3}}});
  enterByVictory();
  waitOverview();
  auto o = openBlock(6);
  EXPECT_EQ(card(o, 5)["collected"], true);
  o = press(card(o, 5));
  ASSERT_EQ(card(o, 5)["enlarged"], true);
  // buttons 1 to 3 swallow the touch and act not
  o = press(o["actions"][0]);
  // A swallowed touch leaves the card enlarged. In an incomplete deck the same touch falls through
  // and sends the card back, so the two cases must be kept apart.
  EXPECT_EQ(card(o, 5)["enlarged"], true);
  EXPECT_EQ(stored("back"), SettingValue(std::int64_t{3}));
  o = press(o["actions"][3]);
  EXPECT_EQ(card(o, 5)["enlarged"], false);
  // The picture of rare card 5 is stored as back 105, and a new deal then draws it from the
  // sequence "rare5".
  EXPECT_EQ(stored("back"), SettingValue(std::int64_t{105}));
  game.reset();
  newDeal();
  game->wait(700);
  EXPECT_TRUE(sequences(game->dump()["tree"]).count("rare5"));
}

TEST_F(CollectionScreen, AnIncompleteDecksEnlargedCardOffersNothingAndATouchReturnsIt) {
  // Card 15 has a collected card on either side, so both arrows are lit when it is enlarged; 113
  // is rank 13 of the same suit, and going right from 15 must jump over the ranks between.
  addRows(1, {11, 15, 113});
  enterByVictory();
  waitOverview();
  auto o = openBlock(2);  // Maya
  EXPECT_EQ(card(o, 12)["collected"], false);
  o = press(card(o, 15));
  ASSERT_EQ(card(o, 15)["enlarged"], true);
  EXPECT_EQ(o["navigationAlpha"], 0);
  EXPECT_EQ(o["actionsHint"], "Collect all 52 cards of this deck to play with it") << "the greyed actions say why";
  // the arrows skip the cards not collected
  ASSERT_EQ(o["enlargedArrows"].size(), 2u);
  EXPECT_EQ(o["enlargedArrows"][0]["alpha"], 1.0);
  EXPECT_EQ(o["enlargedArrows"][1]["alpha"], 1.0);
  o = press(o["enlargedArrows"][1]);
  // The arrow first sends card 15 back and then enlarges its neighbour; the extra time covers this
  // handover.
  game->wait(600);
  o = waitOverview();
  EXPECT_EQ(card(o, 113)["enlarged"], true);
  EXPECT_EQ(o["enlargedArrows"][1]["alpha"], 0.5);  // the last collected card
  o = press(o["actions"][0]);  // falls through to the dark rectangle
  EXPECT_EQ(card(o, 113)["enlarged"], false);
  EXPECT_TRUE(o["actionsHint"].is_null());
  EXPECT_EQ(o["navigationAlpha"], 1);
  // Touching the greyed action closed the card but must not have chosen the incomplete deck.
  EXPECT_EQ(stored("deck_type"), SettingValue(std::int64_t{0}));
}

TEST_F(CollectionScreen, TurningWhileACardIsEnlargedReturnsItToTheNewGrid) {
  enterByVictory(kPortrait6);
  waitOverview();
  auto o = openBlock(3);  // American
  o = press(card(o, 11));
  ASSERT_EQ(card(o, 11)["enlarged"], true);
  game->send("resize 1024 768");
  o = waitOverview();
  EXPECT_EQ(o["layout"], "ipad");
  const auto c = card(o, 11);
  EXPECT_EQ(c["enlarged"], false);
  // The landscape cell of card 11 is (512 - 462, 384 - 159) = (50, 225), against (67, 228) in
  // portrait, so a card that kept its old place would fail here.
  EXPECT_NEAR(c["x"].get<double>(), 1024 / 2.0 - 462, 1e-6);
  EXPECT_NEAR(c["y"].get<double>(), 768 / 2.0 - 159, 1e-6);
  EXPECT_EQ(c["scale"], 1.0);
  EXPECT_EQ(o["navigationAlpha"], 1);
  EXPECT_EQ(o["enlargedArrows"].size(), 0u);
}

TEST_F(CollectionScreen, TurningOnTheBlocksPageShowsThePagesOfTheNewShape) {
  enterByVictory(kPortrait6);
  auto o = waitOverview();
  EXPECT_EQ(o["arrows"][1]["active"], true);
  game->send("resize 2100 1000");  // "ultrawide": eight a page
  o = waitOverview();
  EXPECT_EQ(o["layout"], "ultrawide");
  EXPECT_EQ(o["pageSize"], 8);
  EXPECT_EQ(o["arrows"][1]["active"], false);
  int shown = 0;
  // Each comparison adds 0 or 1, which counts the blocks that are fully visible.
  for (const auto& b : o["blocks"]) shown += b["alpha"] == 1.0;
  EXPECT_EQ(shown, 8);  // places 6 and 7 show, without a redraw
  const auto& first = o["blocks"][0];
  // Measured from the close button, so the check does not depend on how wide the content is in
  // units for this shape.
  EXPECT_NEAR(first["x"].get<double>(), o["close"]["x"].get<double>() - 504, 1e-6);
}

// Turning the device at any moment of the screen's animations: when everything has come to rest,
// every laid-out object stands at its place in the new layout and the screen answers as before.
class TurningCollection : public CollectionScreen {
 protected:
  // Which way the window stands now. It starts as true, so these tests must enter with kPortrait6;
  // after that turn() flips it, and successive rounds of a loop try both directions.
  bool portrait_ = true;
  void turn() {
    game->send(portrait_ ? "resize 1024 768" : "resize 768 1024");
    portrait_ = !portrait_;
  }
  // Waits past any press feedback, then until the overview rests, and checks the layout.
  nlohmann::json restedInNewLayout(const std::string& what, int ms) {
    // A touch acts only after its feedback, so without this pause waitOverview might find the
    // screen at rest before the touch has had its effect.
    game->wait(400);
    nlohmann::json o = waitOverview();
    EXPECT_EQ(o["layout"], portrait_ ? "ipad_vert" : "ipad") << what << " turned at " << ms << " ms";
    EXPECT_TRUE(o["misplaced"].empty()) << what << " turned at " << ms << " ms: " << o["misplaced"].dump();
    EXPECT_EQ(o["navigationAlpha"], 1) << what << " turned at " << ms << " ms";
    for (const auto& c : o["cards"]) EXPECT_EQ(c["enlarged"], false) << what << " turned at " << ms << " ms";
    return o;
  }
  // Unlike press, this returns without waiting, so the caller chooses how far the animation gets
  // before the turn.
  void tapSpot(const nlohmann::json& spot) { tapAt(spot["x"].get<double>(), spot["y"].get<double>()); }
};

TEST_F(TurningCollection, ATurnWhileABlockOpensOrADeckFollowsAnotherEndsInTheNewLayout) {
  enterByVictory(kPortrait6);
  auto o = waitOverview();
  // a block touched: its feedback, its way to the centre, then the cards flying in
  for (int ms = 0; ms <= 1800; ms += 100) {
    // `o` comes from the end of the previous round, so the block is tapped where it stands in the
    // current layout, not where it stood before the last turn.
    for (const auto& b : o["blocks"])
      if (b["position"] == 3) tapSpot(b);
    game->wait(ms);
    turn();
    o = restedInNewLayout("a block touched,", ms);
    EXPECT_EQ(o["view"], "deck") << ms;
    o = press(o["close"]);
    game->wait(800);
    o = waitOverview();
    // An assertion, since the next round looks for a block to touch and would be meaningless in a
    // deck view.
    ASSERT_EQ(o["view"], "blocks") << ms;
  }
  o = openBlock(3);  // American; Jumbo follows it and both are complete
  // a deck-to-deck arrow: its feedback, the cards hidden, then the next deck's flying in
  for (int ms = 0; ms <= 2100; ms += 100) {
    const int from = o["deck"]["position"];
    // Deck 3 goes right to 4 and deck 4 goes left to 3, so the loop shuttles between two decks and
    // does not run out of neighbours in its 22 rounds.
    tapSpot(o["arrows"][from == 3 ? 1 : 0]);
    game->wait(ms);
    turn();
    o = restedInNewLayout("a deck-to-deck arrow,", ms);
    EXPECT_EQ(o["deck"]["position"], from == 3 ? 4 : 3) << ms;
  }
}

TEST_F(TurningCollection, ATurnWhileAnEnlargedCardIsTouchedOrReturnsEndsWithTheCardInTheNewGrid) {
  enterByVictory(kPortrait6);
  waitOverview();
  auto o = openBlock(3);
  // the touch's feedback (a press completing after the turn does nothing), then the pause before
  // the card moves back and the move itself
  for (int ms = 0; ms <= 700; ms += 50) {
    o = press(card(o, 11));
    ASSERT_EQ(card(o, 11)["enlarged"], true) << ms;
    // Aims at the place the card has when enlarged, which press returned, not at its cell in the
    // grid.
    tapSpot(card(o, 11));
    game->wait(ms);
    turn();
    o = restedInNewLayout("an enlarged card touched,", ms);
    EXPECT_TRUE(o["enlargedArrows"].empty()) << ms;
  }
}

TEST_F(TurningCollection, ATurnWhileAnEnlargedCardsArrowHandsOverToItsNeighbourEndsWithNoCardEnlarged) {
  // Card 15 needs a collected card after it, here 17, for its right arrow to have a neighbour to
  // hand over to.
  addRows(1, {11, 15, 17});
  enterByVictory(kPortrait6);
  waitOverview();
  auto o = openBlock(2);  // Maya
  // the arrow's feedback, the pause while the card goes back, the neighbour growing
  for (int ms = 0; ms <= 1000; ms += 100) {
    o = press(card(o, 15));
    ASSERT_EQ(card(o, 15)["enlarged"], true) << ms;
    tapSpot(o["enlargedArrows"][1]);
    game->wait(ms);
    turn();
    o = restedInNewLayout("an enlarged card's arrow,", ms);
    // A failed round may leave a card enlarged or the wrong view open, and every later round would
    // then fail for that reason alone.
    if (HasFailure()) return;
  }
}

TEST_F(CollectionScreen, QuickTapsOnAnEnlargedCardsArrowNeverReachTheNavigationBeneath) {
  addRows(1, {11, 15, 17, 19, 113});
  enterByVictory();
  waitOverview();
  auto o = openBlock(2);  // Maya
  o = press(card(o, 15));
  // Kept from before the first tap and used for all three, as a player tapping quickly on one spot
  // would. The later taps can arrive while the cards are changing over.
  const auto next = o["enlargedArrows"][1];
  for (int i = 0; i < 3; ++i) {
    tapAt(next["x"].get<double>(), next["y"].get<double>());
    game->wait(300);
  }
  game->wait(400);
  o = waitOverview();
  EXPECT_EQ(o["view"], "deck");
  EXPECT_EQ(o["deck"]["position"], 2) << "the navigation's arrow took a tap";
  int enlarged = 0;
  for (const auto& c : o["cards"]) enlarged += c["enlarged"].get<bool>();
  // Which card ends up enlarged is left open, since a tap during the change may count or not; it
  // must be exactly one, and not card 15.
  EXPECT_EQ(enlarged, 1);
  EXPECT_EQ(card(o, 15)["enlarged"], false);
  EXPECT_EQ(o["navigationAlpha"], 0);
}

// The headers, the blocks or cards and the navigation never overlap and all stay on the screen,
// whatever its shape; portrait screens shorter than the tall grids need take the 3:4 grid.
struct ShapeCase {
  // Becomes part of the test's name, so it must be unique and hold only characters that GoogleTest
  // accepts there.
  const char* name;
  std::vector<std::string> options;
  const char* layout;  // the grid the shape takes
};

// GoogleTest prints parameters with this operator; without it a failure would show the raw bytes
// of the struct.
std::ostream& operator<<(std::ostream& os, const ShapeCase& c) { return os << c.name; }

class CollectionShapes : public CollectionScreen, public ::testing::WithParamInterface<ShapeCase> {};

// Left, top, right and bottom, in the units of the dump's content size rather than in window
// pixels.
std::array<double, 4> boxOf(const nlohmann::json& node) {
  const auto& b = node["bounds"];
  return {b[0], b[1], b[2], b[3]};
}

TEST_P(CollectionShapes, HeadersGridAndNavigationKeepApart) {
  const ShapeCase& c = GetParam();
  enterByVictory(c.options);
  for (const std::string view : {"blocks", "deck"}) {
    // Block 3 is on the first page in every shape, so the deck can be opened straight from the
    // blocks checked in the previous round.
    auto o = view == "deck" ? openBlock(3) : waitOverview();
    ASSERT_EQ(o["view"], view);
    EXPECT_EQ(o["layout"], c.layout);
    const nlohmann::json d = game->dump();
    const double w = d["content"]["width"], h = d["content"]["height"];
    const auto* headers = findNamed(d["tree"], "headers");  // the title over the sub-title
    const auto* close = findNamed(d["tree"], "close");
    ASSERT_TRUE(headers && close);
    EXPECT_GE(boxOf(*headers)[1], 0) << view << ": the title runs off the top";
    const double headersBottom = boxOf(*headers)[3], navigationTop = boxOf(*close)[1];
    std::vector<std::array<double, 4>> shown;  // block frames or cards
    // For a block the box is that of its first child, the frame, so other parts of the block do
    // not count. Blocks that are not fully visible are left out.
    if (view == "blocks") {
      for (const auto& b : o["blocks"])
        if (b["alpha"] == 1.0)
          shown.push_back(
              boxOf(findNamed(d["tree"], "block " + std::to_string(b["position"].get<int>()))->at("children")[0]));
    } else {
      // The node name carries the face prefix of the American deck, as in "card usa11", so this
      // lookup works only while the deck opened above is block 3.
      for (const auto& card : o["cards"])
        shown.push_back(boxOf(*findNamed(d["tree"], "card usa" + std::to_string(card["code"].get<std::int64_t>()))));
    }
    // Without any box the loop below would pass having checked nothing.
    ASSERT_FALSE(shown.empty());
    for (const auto& b : shown) {
      EXPECT_GE(b[1], headersBottom) << view << ": the sub-title hides behind the first row";
      EXPECT_LE(b[3], navigationTop + 1) << view << ": the last row runs into the navigation";
      EXPECT_GE(b[0], 0) << view;
      EXPECT_LE(b[2], w) << view;
      EXPECT_LE(b[3], h) << view;
    }
  }
}

// The sizes lie on both sides of the change of grid: 800x1280, at 1.6 times its width, takes the
// tall grid, while 768x1024, at about 1.33, and 1600x2000, at 1.25, take the 3:4 one.
INSTANTIATE_TEST_SUITE_P(
    Shapes, CollectionShapes,
    ::testing::Values(ShapeCase{"TenBySixteen", {"--size", "1600x2560"}, "widescreen_vert"},
                      ShapeCase{"ThreeByFive", {"--size", "1200x2000"}, "widescreen_vert"},
                      ShapeCase{"TenBySixteenSmall", {"--size", "800x1280"}, "widescreen_vert"},
                      ShapeCase{"FourByFive", {"--size", "1600x2000"}, "ipad_vert"},  // 960 units long
                      ShapeCase{"NineByTen", {"--size", "1440x1600"}, "ipad_vert"},
                      ShapeCase{"ThreeByFour", {"--size", "768x1024"}, "ipad_vert"},
                      ShapeCase{"NineBySixteen", {"--size", "720x1280"}, "widescreen_vert"},
                      ShapeCase{"NotchedPhone", {"--size", "1125x2436", "--safe-area", "132,0,102,0"}, "iphonex_vert"},
                      ShapeCase{"FourByThree", {"--size", "1024x768"}, "ipad"},
                      ShapeCase{"Ultrawide", {"--size", "2100x1000"}, "ultrawide"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(CollectionScreen, TheBackKeyAndTheCloseButtonLeadBackToTheMenu) {
  // The back key leaves for the menu even from a deck view, whereas the close button there leads
  // to the blocks; that is why the close button is tried only from the blocks.
  for (const std::string how : {"back key on the blocks", "back key in a deck", "close button"}) {
    freshRun();
    enterByVictory();
    auto o = waitOverview();
    if (how == "back key in a deck") o = openBlock(3);
    if (how == "close button") {
      tapAt(o["close"]["x"], o["close"]["y"]);
      game->wait(400);
    } else {
      game->send("key back");
      game->wait(100);
      // Leaving is not immediate: 100 ms after the key the overview is still the scene, and by 250
      // ms the menu has replaced it.
      EXPECT_EQ(game->dump()["scene"], "collections") << how;
      game->wait(150);
    }
    EXPECT_EQ(game->dump()["scene"], "menu") << how;
  }
}

TEST_F(CollectionScreen, RowsThatDoNotParseOrNameNoCardAreSkippedWithAMessage) {
  addRows(1, {11, 999});  // Maya has no card 999
  addRows(99, {5});       // no deck block has type 99: it still counts in the total
  // Written by plain SQL because addCard takes a number. The text holds none and is read as 0,
  // which is why the log is expected to name card 0.
  GameDatabase(dirs->documents()).database().exec(
      R"(INSERT INTO collection ("card", "type", "date", "hash") VALUES ('abc', 1, 0, ''))");
  settings({{"lastGame", oneCardShort().record()}, {"last_logo", std::int64_t{kNoon - 60}}});
  // Run as a script so that the messages end up in err.txt. The taps are fixed points, so they fit
  // only a 768x1024 screen and this deal, and the waits stand in for the polling of
  // enterByVictory.
  const int rc = dirs->run({"wait 2400", "tap 708 268 2", "wait 4000", "tap 384 597", "wait 3500",
                            dirs->dumpTo("dump.json")},
                           "--size 768x1024 --now " + std::to_string(kNoon));
  EXPECT_EQ(rc, 0);
  const auto d = dirs->json("dump.json");
  ASSERT_EQ(d["scene"], "collections") << dirs->read("err.txt");
  const auto& o = d["collection"];
  EXPECT_EQ(o["total"], 3 * 52 + 2);
  for (const auto& b : o["blocks"])
    if (b["type"] == 1) {
      // Of the three rows put in for Maya only 11 names one of its cards; 999 and the text are
      // left out of the count.
      EXPECT_EQ(b["count"], 1);
    }
  const std::string log = dirs->read("err.txt");
  EXPECT_NE(log.find("collection: a row of type 1 names card 999"), std::string::npos) << log;
  EXPECT_NE(log.find("collection: a row of type 1 names card 0"), std::string::npos) << log;
  EXPECT_NE(log.find("collection: rows of type 99 belong to no deck block"), std::string::npos) << log;
}

TEST_F(CollectionScreen, TheCloseButtonOfADeckViewGoesBackToTheBlocksOnTheirPage) {
  enterByVictory(kPortrait6);
  auto o = waitOverview();
  o = press(o["arrows"][1]);
  o = openBlock(7);
  EXPECT_EQ(o["arrows"][0]["target"], 6);
  EXPECT_EQ(o["arrows"][1]["active"], false);  // a "soon" block follows
  o = press(o["arrows"][0]);
  EXPECT_EQ(o["deck"]["position"], 6);
  o = press(o["close"]);
  EXPECT_EQ(o["view"], "blocks");
  EXPECT_EQ(o["close"]["mode"], "menu");
  // Deck 6 has its block on the first page, yet closing it shows the page starting at 6: the page
  // stays the one deck 7 was opened from, and moving between decks does not change it.
  EXPECT_EQ(o["pageStart"], 6);
  EXPECT_EQ(o["arrows"][0]["active"], true);
}

}  // namespace
}  // namespace plenwick::scenario
