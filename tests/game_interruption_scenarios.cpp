// The game screen played as an impatient player would: touching during the deal, tapping twice
// very fast, changing a setting with a game in progress, turning the device during the victory,
// moving before the deal has settled and leaving right after a move.
#include <unistd.h>

#include <csignal>
#include <map>

#include "tests/game_screen_fixture.h"

namespace plenwick::scenario {
namespace {

constexpr double kDealBegins = 600;  // after the build

std::string at(double x, double y) { return std::to_string(x) + " " + std::to_string(y); }

// Covers columns, foundations and cells, since stash holds both of the latter. Cards still in the
// deck are not included, which is why the caller also checks that the deck is empty.
std::vector<std::string> faceDownCards(const nlohmann::json& table) {
  std::vector<std::string> out;
  for (const char* kind : {"stack", "stash"})
    for (const auto& pile : table[kind])
      for (const auto& c : pile)
        if (!c["face"].get<bool>()) out.push_back(c["code"]);
  return out;
}

TEST_F(GameScreen, EveryDealtCardEndsFaceUpWhateverInterruptsItsFlight) {
  struct Case {
    std::string what;
    std::vector<std::string> commands;  // sent 150 ms after the deal began
  };
  // DECK and CELL stand for places known only once the table is dealt; they are replaced in a copy
  // of the command just before it is sent.
  const std::vector<Case> cases = {
      {"a tap on the deck spot (the last column's top card)", {"tap DECK"}},
      {"a drag of that card into a cell", {"drag DECK CELL 100"}},
      {"a turn of the device", {"resize 1024 768"}},
  };
  for (const Case& c : cases) {
    freshRun();
    newDeal();
    // By now the column tops can already be picked up, though the last column's top still lies on
    // the deck spot.
    game->wait(kDealBegins + 150);
    auto t = table();
    std::string deck = at(t["deckSpot"]["x"], t["deckSpot"]["y"]);
    std::string cell = at(t["slotMarks"][7]["x"], t["slotMarks"][7]["y"]);
    for (std::string command : c.commands) {
      if (auto p = command.find("DECK"); p != std::string::npos) command.replace(p, 4, deck);
      if (auto p = command.find("CELL"); p != std::string::npos) command.replace(p, 4, cell);
      game->send(command);
    }
    game->wait(3000);
    auto settled = table();
    EXPECT_EQ(faceDownCards(settled), std::vector<std::string>{}) << c.what;
    EXPECT_EQ(settled["deck"].size(), 0u) << c.what;
  }
}

// Each press picks the card up and its release puts it back with a pass, after which the card
// takes no new touch for a moment; the second tap of a double tap still counts however soon.
TEST_F(GameScreen, AFastDoubleTapOnAColumnTopSendsItToItsFoundation) {
  struct Case {
    int hold;          // ms each press is held
    int pressAfter;    // ms from the first release to the second press
  };
  const Case cases[] = {{0, 0},  {0, 10},  {17, 0},  {17, 17}, {40, 40}, {0, 67},
                        {17, 67}, {17, 84}, {50, 67}, {17, 100}, {0, 150}};
  for (const Case& c : cases) {
    freshRun();
    SavedTable t;
    t.stack[0] = {"312", "113"};  // the Ace of hearts on top
    resume(t);
    auto ace = card("113").card;
    std::string spot = at(ace["x"], ace["y"]);
    game->send("touch began " + spot);
    if (c.hold) game->wait(c.hold);
    game->send("touch ended " + spot);
    if (c.pressAfter) game->wait(c.pressAfter);
    game->send("touch began " + spot);
    if (c.hold) game->wait(c.hold);
    game->send("touch ended " + spot);
    game->wait(500);
    CardAt after = card("113");
    EXPECT_EQ(after.pile, "stash") << "held " << c.hold << " ms, pressed again " << c.pressAfter
                                   << " ms after the first release";
    EXPECT_EQ(after.number, 4);
  }
}

TEST_F(GameScreen, ChangingTheColumnCountKeepsTheGameInProgressAndShapesTheNextDeal) {
  settings({{"columns", std::int64_t{8}}});
  newDeal();
  game->wait(2300);
  auto top = table()["stack"][7].back();
  // Slots are numbered from 1 here and from 0 in the dump: slot 5 is the first cell, stash[4].
  eng::Point cell = slotSpot(5);
  dragTo(top["code"], cell.x, cell.y);
  game.reset();  // quits

  // Changed only after the first run has ended; the second run finds both the 8-column game and
  // the new count in storage.
  settings({{"columns", std::int64_t{5}}});
  game = std::make_unique<ControlSession>(dirs->documents().string(),
                                          std::vector<std::string>{"--size", "768x1024", "--now", std::to_string(kNoon)});
  waitIdle();
  auto resumed = table();
  EXPECT_EQ(resumed["resumed"], true) << "the 8-column game is not thrown away";
  EXPECT_EQ(resumed["columns"], 8);
  EXPECT_EQ(resumed["stash"][4].size(), 1u);
  // Column 8 was dealt 7 cards and gave one to the cell.
  EXPECT_EQ(resumed["stack"][7].size(), 6u);

  press("new");
  game->wait(300 + kDealBegins + 2300);
  auto dealt = table();
  EXPECT_EQ(dealt["resumed"], false);
  EXPECT_EQ(dealt["columns"], 5) << "the new count applies from the next new deal";
  // 52 cards over five columns are dealt as 10, 10, 10, 11 and 11.
  EXPECT_EQ(dealt["stack"][0].size(), 10u);
}

TEST_F(GameScreen, TurningTheDeviceDuringTheVictoryMovesTheCardsNotYetFlown) {
  resume(oneCardShort());
  doubleTapCard("112");
  ASSERT_EQ(table()["fireworksActive"], 1);
  game->wait(1000);  // a few cards fly
  game->send("resize 1024 768");
  game->wait(50);
  // A single dump supplies both the flown cards and the places, since more cards may take off
  // between two dumps.
  auto t = table();
  std::set<int> flown;
  for (const auto& i : t["victory"]["flown"]) flown.insert(i.get<int>());
  ASSERT_FALSE(flown.empty());
  int checked = 0;
  for (int slot = 0; slot < 4; ++slot) {
    // Counts only the cards still lying, each of which stands one unit further in y than the one
    // before.
    int k = 0;
    for (const auto& c : t["stash"][slot]) {
      if (flown.count(c["cardIndex"].get<int>())) continue;
      EXPECT_NEAR(c["x"].get<double>(), t["slotMarks"][slot]["x"].get<double>(), 1e-3) << c["code"];
      EXPECT_NEAR(c["y"].get<double>(), t["slotMarks"][slot]["y"].get<double>() + k, 1e-3) << c["code"];
      EXPECT_NEAR(c["xScale"].get<double>(), t["scales"]["stashCard"].get<double>(), 1e-3) << c["code"];
      ++k, ++checked;
    }
  }
  // Without this count the loop could pass with nothing checked: each card must be either flown or
  // still on a foundation.
  EXPECT_EQ(checked, 52 - static_cast<int>(flown.size()));
}

TEST_F(GameScreen, TheRestartRecordIsTheDealEvenWhenAMoveCameFirst) {
  newDeal();
  game->wait(kDealBegins + 1000);  // every column's top has landed; the record is not written yet
  auto top = table()["stack"][0].back();
  eng::Point cell = slotSpot(5);
  dragTo(top["code"], cell.x, cell.y);
  game->wait(1000);
  // Makes sure the move took place; otherwise a record with 52 cards in the columns would prove
  // nothing.
  ASSERT_EQ(table()["stash"][4].size(), 1u);
  auto restart = nlohmann::json::parse(asText(stored("restartGame")));
  std::size_t inColumns = 0;
  for (const auto& pile : restart["stack"]) inColumns += pile.size();
  EXPECT_EQ(inColumns, 52u) << "the move is no part of the deal";
  for (const auto& pile : restart["stash"]) EXPECT_TRUE(pile.empty());
}

TEST_F(GameScreen, AMoveMadeJustBeforeLeavingIsSaved) {
  // the back key leaves to the menu; quit, Ctrl+Q and the stop signals end the run, the last one
  // while the game is blocked writing answers nobody reads
  for (const std::string leave :
       {"key back", "quit", "key ctrl+q", "SIGTERM", "SIGINT", "SIGHUP", "SIGQUIT", "SIGPIPE", "SIGTERM unread"}) {
    freshRun();
    SavedTable t;
    t.stack[0] = {"312", "111"};
    resume(t);
    auto queen = card("111").card;
    eng::Point cell = slotSpot(6);
    game->send("drag " + at(queen["x"], queen["y"].get<double>() - 45) + " " + at(cell.x, cell.y - 45) + " 50");
    if (leave == "key back") game->send(leave), game->wait(1000);
    if (leave == "key ctrl+q") game->send(leave), game->finish(/*sayQuit=*/false);
    const std::map<std::string, int> signals = {
        {"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}, {"SIGQUIT", SIGQUIT}, {"SIGPIPE", SIGPIPE}};
    if (signals.count(leave)) {
      game->signal(signals.at(leave));
      const int status = game->finish(/*sayQuit=*/false);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + signals.at(leave)) << leave;
    }
    if (leave == "SIGTERM unread") {
      for (int i = 0; i < 8; ++i) game->post("dump");  // far more than a pipe holds
      usleep(300000);                                    // time to fill the pipe and block on it
      game->signal(SIGTERM);
      EXPECT_TRUE(game->endsWithoutReading(20)) << "ended while its answers were still unread";
      game->finish(/*sayQuit=*/false);
    }
    game.reset();
    auto saved = nlohmann::json::parse(asText(stored("lastGame")));
    ASSERT_EQ(saved["stash"][5].size(), 1u) << leave;
    EXPECT_EQ(saved["stash"][5][0][0], indexOfCode("111")) << leave;
  }
}

}  // namespace
}  // namespace plenwick::scenario
