// The solver on the game screen: a hint, the mark of a lost game with the undo back to where it
// could still be won, the demo playing to the victory, and winnable deals only.
#include "game/model/saved_game.h"
#include "game/solver/solver.h"
#include "tests/game_screen_fixture.h"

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

class SolverOnScreen : public GameScreen {
 protected:
  void start(const SavedTable& t, std::map<std::string, SettingValue> more = {}) {
    more["columns"] = std::int64_t{5};
    settings(more);
    resume(t);
    waitForVerdict();
  }
  nlohmann::json solverState() { return table()["solver"]; }
  void waitForVerdict() {
    for (int i = 0; i < 200 && solverState()["checking"].get<bool>(); ++i) game->wait(17);
  }
};

TEST_F(SolverOnScreen, AHintShowsALegalMoveAndGoesAfterAWhile) {
  start(heartsToPlay());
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
  start(heartsToPlay());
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
  EXPECT_EQ(stored("wins"), SettingValue(std::int64_t{1}));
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

}  // namespace
}  // namespace plenwick::scenario
