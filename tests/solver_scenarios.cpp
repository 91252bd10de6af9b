// The solver on the game screen: a hint, the mark of a lost game with the undo back to where it
// could still be won, the demo playing to the victory, and winnable deals only.
#include "model/saved_game.h"
#include "solver/solver.h"
#include "solver/winnable_deal.h"
#include "storage/winnable_deal_store.h"
#include "tests/collection_fixture.h"

namespace plenwick::scenario {
namespace {

// Five columns, the black suits and diamonds home, hearts still to play. Winnable as it stands;
// the Nine of hearts into the last free cell loses it (every top red, every cell full).
SavedTable heartsToPlay() {
  SavedTable t;
  t.stash[0] = SavedTable::foundationUpTo(4, 12);
  t.stash[1] = SavedTable::foundationUpTo(3, 12);
  t.stash[2] = SavedTable::foundationUpTo(2, 12);
  t.stash[4] = {"15"}, t.stash[5] = {"16"}, t.stash[6] = {"17"};  // 6, 7 and 8 of hearts
  t.stack[0] = {"113", "11"};                                      // Ace, Two
  t.stack[1] = {"12", "19"};                                       // Three, Ten
  t.stack[2] = {"13", "110"};                                      // Four, Jack
  t.stack[3] = {"14", "111"};                                      // Five, Queen
  t.stack[4] = {"112", "18"};                                      // King, Nine
  return t;
}

// Every card home but the hearts, which lie in column 1 from the King down to the Two: only
// single moves home are left.
SavedTable heartsToSendHome() {
  SavedTable t;
  t.stash[0] = SavedTable::foundationUpTo(4, 12);
  t.stash[1] = SavedTable::foundationUpTo(3, 12);
  t.stash[2] = SavedTable::foundationUpTo(2, 12);
  t.stash[3] = {"113"};
  for (int nominal = 12; nominal >= 1; --nominal) t.stack[0].push_back("1" + std::to_string(nominal));
  return t;
}

class SolverOnScreen : public GameScreen {
 protected:
  void start(const SavedTable& t, std::map<std::string, SettingValue> more = {}) {
    more["columns"] = std::int64_t{5};
    settings(more);
    resume(t);
    waitForVerdict();
  }
  nlohmann::json solverState() { return table()["solver"]; }
  void tapAt(const nlohmann::json& spot) {
    game->send("tap " + std::to_string(spot["x"].get<double>()) + " " + std::to_string(spot["y"].get<double>()));
  }
  // The losing move of heartsToPlay: the Nine of hearts into the last free cell.
  void loseByTheNine() {
    eng::Point cell = slotSpot(8);
    dragTo("18", cell.x, cell.y);
    waitForVerdict();
  }
  void waitForDemoMoves(int moves) {
    for (int i = 0; i < 100 && table()["undo_history"].get<int>() < moves; ++i) game->wait(50);
  }
  void waitForVerdict() {
    for (int i = 0; i < 200 && solverState()["checking"].get<bool>(); ++i) game->wait(17);
  }
};

TEST_F(SolverOnScreen, AHintShowsALegalMoveAndGoesAfterAWhile) {
  start(heartsToPlay(), {{"hints", std::int64_t{1}}});
  EXPECT_EQ(solverState()["verdict"], "winnable");
  game->send("key h");
  game->wait(100);
  auto hint = solverState()["hint"];
  ASSERT_TRUE(hint["shown"].get<bool>());
  CardAt moving = card(hint["card"]);
  EXPECT_TRUE(moving.card["pickable"].get<bool>()) << "the hint moves a card the player could pick up";
  EXPECT_NE(findNamed(game->dump()["tree"], "hint"), nullptr);
  game->wait(2000);
  EXPECT_FALSE(solverState()["hint"]["shown"].get<bool>());
}

TEST_F(SolverOnScreen, ALosingMoveIsMarkedAndUndoneBackToTheLastWinnableTable) {
  start(heartsToPlay(), {{"hints", std::int64_t{1}}});
  EXPECT_FALSE(table()["controls"]["lostMark"]["visible"].get<bool>());
  eng::Point cell = slotSpot(8);
  dragTo("18", cell.x, cell.y);
  waitForVerdict();
  ASSERT_EQ(card("18").pile, "stash");
  EXPECT_EQ(solverState()["verdict"], "not winnable");
  EXPECT_EQ(solverState()["stepsBackToWinnable"], 1);
  auto mark = table()["controls"]["lostMark"];
  ASSERT_TRUE(mark["visible"].get<bool>());

  game->send("tap " + std::to_string(mark["x"].get<double>()) + " " + std::to_string(mark["y"].get<double>()));
  ASSERT_FALSE(game->dump()["alert"].is_null()) << "the player is asked first";
  game->send("alert 2");
  waitIdle();
  waitForVerdict();
  EXPECT_EQ(card("18").pile, "stack") << "the Nine is back on its column";
  EXPECT_EQ(solverState()["verdict"], "winnable");
  EXPECT_FALSE(table()["controls"]["lostMark"]["visible"].get<bool>());
}

TEST_F(SolverOnScreen, TheDemoPlaysTheGameToTheVictoryThroughTheMovePath) {
  start(heartsToPlay());
  game->send("solve");
  for (int i = 0; i < 100 && table()["fireworksActive"] == 0; ++i) game->wait(300);
  auto won = table();
  EXPECT_EQ(won["fireworksActive"], 1);
  EXPECT_GT(won["undo_history"].get<int>(), 0) << "every demo move is a move of the player's kind";
}

TEST_F(SolverOnScreen, WithHintsOffNoHintNoLostMarkAndNoUndoOfferButTheDemoStays) {
  for (int hints : {0, 1}) {
    SCOPED_TRACE("hints " + std::to_string(hints));
    freshRun();
    start(heartsToPlay(), {{"hints", std::int64_t{hints}}, {"lost_mark_explained", std::int64_t{1}}});
    loseByTheNine();
    ASSERT_EQ(solverState()["verdict"], "not winnable");
    const nlohmann::json mark = table()["controls"]["lostMark"];
    EXPECT_EQ(mark["visible"].get<bool>(), hints == 1);
    game->send("key h");
    game->wait(100);
    EXPECT_EQ(solverState()["hint"]["shown"].get<bool>(), hints == 1) << "the H key";
    game->wait(3000);  // the message goes
    tapAt(mark);
    EXPECT_EQ(!game->dump()["alert"].is_null(), hints == 1) << "the undo back to a winnable table";
    if (hints == 1) game->send("alert 1");

    freshRun();
    start(heartsToPlay(), {{"hints", std::int64_t{hints}}});
    game->send("key d");
    waitForDemoMoves(1);
    EXPECT_GT(table()["undo_history"].get<int>(), 0) << "the demo plays whatever the setting";
  }
}

TEST_F(SolverOnScreen, TheLostMarkIsEasyToTouchAndExplainedTheFirstTimeOnly) {
  start(heartsToPlay(), {{"hints", std::int64_t{1}}});
  loseByTheNine();
  nlohmann::json mark = table()["controls"]["lostMark"];
  ASSERT_TRUE(mark["visible"].get<bool>());
  EXPECT_EQ(solverState()["hint"]["message"], "The red mark: this game can no longer be won. Tap it to undo.");
  EXPECT_EQ(stored("lost_mark_explained"), SettingValue(std::int64_t{1}));
  game->wait(3000);  // the explanation goes
  // a finger 30 units off the mark's centre, diagonally, still hits it
  game->send("tap " + std::to_string(mark["x"].get<double>() + 21) + " " + std::to_string(mark["y"].get<double>() - 21));
  EXPECT_FALSE(game->dump()["alert"].is_null()) << "the tap reached the mark";
  game->send("alert 1");

  freshRun();
  start(heartsToPlay(), {{"hints", std::int64_t{1}}, {"lost_mark_explained", std::int64_t{1}}});
  loseByTheNine();
  ASSERT_TRUE(table()["controls"]["lostMark"]["visible"].get<bool>());
  EXPECT_EQ(solverState()["hint"]["message"], "") << "explained once only";
}

TEST_F(SolverOnScreen, TheDemoSendsTheLastCardsHomeInOneQuickFlourish) {
  start(heartsToSendHome());
  ASSERT_EQ(solverState()["solutionLength"], 12);
  game->send("key d");
  // within four demo steps of 300 ms the twelve cards are home, rather than four of them
  game->wait(4 * 300);
  EXPECT_EQ(table()["stash"][3].size(), 13u);
  waitIdle();
  EXPECT_EQ(table()["fireworksActive"], 1);
}

TEST_F(SolverOnScreen, UndoDuringTheDemoStopsItWithAWord) {
  for (const std::string how : {"key", "control"}) {
    SCOPED_TRACE(how);
    freshRun();
    start(heartsToPlay());
    game->send("key d");
    waitForDemoMoves(1);
    ASSERT_TRUE(solverState()["demo"].get<bool>());
    if (how == "key") game->send("key ctrl+z");
    else press("undo");
    game->wait(400);
    EXPECT_FALSE(solverState()["demo"].get<bool>());
    EXPECT_EQ(solverState()["hint"]["message"], "Demo stopped.");
    const int moves = table()["undo_history"].get<int>();
    game->wait(1000);
    EXPECT_EQ(table()["undo_history"].get<int>(), moves) << "no demo move follows";
  }
}

class DemoVictory : public CollectionScreen {};

TEST_F(DemoVictory, AGameFinishedByTheDemoCountsNoWinAndAwardsNoCard) {
  settings({{"columns", std::int64_t{5}}, {"wins", std::int64_t{4}}, {"wins_in_row", std::int64_t{2}}});
  resume(heartsToSendHome());
  game->send("settle");
  game->send("key d");
  for (int i = 0; i < 600 && !(table()["victory"]["windowShown"] == true && table()["victory"]["windowAlpha"] == 1.0);
       ++i) {
    game->wait(50);
  }
  ASSERT_EQ(table()["fireworksActive"], 1);
  EXPECT_EQ(stored("wins"), SettingValue(std::int64_t{4}));
  EXPECT_EQ(stored("wins_in_row"), SettingValue(std::int64_t{2}));
  const nlohmann::json shown = game->dump();
  const auto* button = findNamed(shown["tree"], "continue");
  ASSERT_NE(button, nullptr);
  const auto& b = (*button)["bounds"];
  tapAt((b[0].get<double>() + b[2].get<double>()) / 2, (b[1].get<double>() + b[3].get<double>()) / 2);
  game->wait(400);
  ASSERT_EQ(game->dump()["scene"], "collections");
  waitOverview();
  EXPECT_TRUE(rows().empty()) << "no card for a demo's game";
}

TEST_F(SolverOnScreen, AHintControlShowsOnlyWithTheHintsSetting) {
  for (int hints : {0, 1}) {
    freshRun();
    start(heartsToPlay(), {{"hints", std::int64_t{hints}}});
    const nlohmann::json buttons = table()["controls"]["buttons"];
    const bool found = std::any_of(buttons.begin(), buttons.end(),
                                   [](const nlohmann::json& b) { return b["name"].get<std::string>() == "hint"; });
    EXPECT_EQ(found, hints == 1);
    if (found) {
      press("hint");
      game->wait(400);  // the press feedback
      EXPECT_TRUE(solverState()["hint"]["shown"].get<bool>());
    }
  }
}

TEST_F(SolverOnScreen, WinnableDealsOnlyDealsAWonDealAndTheSameSecondTheSameDeal) {
  std::string first;
  for (int run = 0; run < 2; ++run) {
    freshRun();
    settings({{"columns", std::int64_t{5}}, {"winnable_deals", std::int64_t{1}}});
    newDeal();
    game->send("settle");  // the search has the deal's 600 ms in real time; headless time runs faster
    waitIdle();
    const std::string deal = asText(stored("restartGame"));
    std::optional<model::SavedGame> record = model::decodeSavedGame(deal);
    ASSERT_TRUE(record.has_value());
    const solver::Position position{model::tableFromRecord(*record), 5, false};
    EXPECT_EQ(solver::solve(position).verdict, solver::Verdict::winnable);
    if (run == 0) first = deal;
    else EXPECT_EQ(nlohmann::json::parse(deal)["stack"], nlohmann::json::parse(first)["stack"]);
  }
}

// The deal that restartGame holds, as the deck it was dealt from, and whether the solver wins it.
bool restartDealIsWon(const SettingValue& restart, int columns) {
  std::optional<model::SavedGame> record = model::decodeSavedGame(asText(restart));
  if (!record) return false;
  return solver::solve({model::tableFromRecord(*record), columns, false}).verdict == solver::Verdict::winnable;
}

TEST_F(SolverOnScreen, WinnableDealsOnlyDealAWonDealAtOnceAndStockTheNextOnesMeanwhile) {
  settings({{"columns", std::int64_t{5}}, {"winnable_deals", std::int64_t{1}}});
  newDeal();
  // New deals one after another, with no real time for the solver at all: slower than any
  // device. Each is won all the same.
  for (int deal = 0; deal < 4; ++deal) {
    waitIdle();
    SCOPED_TRACE("deal " + std::to_string(deal));
    EXPECT_TRUE(restartDealIsWon(stored("restartGame"), 5));
    waitForClock(3);
    press("new");
    game->wait(300);
  }
  waitIdle();
  // the stock fills while the player plays, one search after another, each started by a frame
  // (the file is read only once the game is done with it); a lost deal's search costs the whole
  // cap, so the number of searches is bounded, not their time
  for (int i = 0; i < 400 && !table().value("winnableStockFull", false); ++i) {
    game->send("settle");
    game->wait(50);
  }
  std::vector<std::vector<int>> stocked;
  {
    GameDatabase data(dirs->documents());
    WinnableDealStore stock(data);
    EXPECT_EQ(stock.count(6, false), 0);
    while (std::optional<std::vector<int>> deck = stock.take(5, false)) stocked.push_back(*deck);
    for (const auto& deck : stocked) stock.add(5, false, deck);  // back, in the same order
  }
  ASSERT_EQ(stocked.size(), 3u);
  const std::vector<int> oldest = stocked.front();
  waitForClock(3);
  press("new");
  game->wait(300);
  waitIdle();
  EXPECT_TRUE(restartDealIsWon(stored("restartGame"), 5));
  std::optional<model::SavedGame> record = model::decodeSavedGame(asText(stored("restartGame")));
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(model::tableFromRecord(*record).pile(model::column(1)),
            solver::tableOfDeck(oldest, 5).pile(model::column(1)))
      << "the deal is the oldest deck of the stock";
}

}  // namespace
}  // namespace plenwick::scenario
