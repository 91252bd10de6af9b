// The game screen as a desktop player uses it, with a mouse and keys: drags released over the
// controls, fast clicks, shortcuts at awkward moments, undo and leaving.
#include <gtest/gtest.h>

#include "tests/game_screen_fixture.h"

namespace plenwick::scenario {
namespace {

nlohmann::json button(const nlohmann::json& table, const std::string& name) {
  for (const auto& b : table["controls"]["buttons"])
    if (b["name"] == name) return b;
  throw std::runtime_error("no control " + name);
}

// Every card is drawn on the pile the table holds it in (the column's x, the slot's x).
void expectDrawnOnTheirPiles(const nlohmann::json& table, const std::string& what) {
  for (const char* kind : {"stack", "stash"})
    for (std::size_t p = 0; p < table[kind].size(); ++p) {
      const auto& mark = table[std::string(kind) == "stack" ? "columnMarks" : "slotMarks"][p];
      for (const auto& c : table[kind][p])
        EXPECT_NEAR(c["x"].get<double>(), mark["x"].get<double>(), 1e-3) << what << ": " << c["code"];
    }
}

// A drag that ends over a control belongs to the card: the card glides back and the control
// neither locks nor acts, whatever its timing rule would allow.
TEST_F(GameScreen, ACardDroppedOnAControlGlidesBackAndPressesNothing) {
  struct Case {
    std::string control;
    int savedTime;  // the clock of the saved game, seconds
    std::string size;
  } cases[] = {
      {"menu", 6, "768x1024"},    {"undo", 6, "768x1024"},     {"restart", 1, "768x1024"},
      {"new", 1, "768x1024"},     {"restart", 12, "768x1024"}, {"new", 12, "768x1024"},
      {"hint", 6, "768x1024"},    {"menu", 6, "1024x768"},     {"new", 1, "1920x1080"},
  };
  for (const Case& c : cases) {
    const std::string what = c.control + " at " + std::to_string(c.savedTime) + " s, " + c.size;
    freshRun();
    settings({{"hints", std::int64_t{1}}});
    SavedTable t;
    t.stack[0] = {"312"};
    t.stack[1] = {"410", "111"};
    t.time = c.savedTime;
    resume(t, {"--size", c.size});
    eng::Point c1 = columnSpot(1);
    dragTo("111", c1.x, c1.y);  // one move, for the undo to take back
    ASSERT_EQ(table()["undo_history"], 1) << what;
    const nlohmann::json b = button(table(), c.control);
    constexpr double kGrip = 45;  // dragTo holds the card this far above its centre
    dragTo("111", b["x"].get<double>(), b["y"].get<double>() + kGrip, /*settle=*/false);
    game->wait(17);
    EXPECT_EQ(button(table(), c.control)["locked"], false) << what;
    game->wait(600);
    auto after = game->dump();
    EXPECT_EQ(after["scene"], "game") << what;
    EXPECT_EQ(after["alert"], nullptr) << what;
    EXPECT_EQ(after["table"]["resumed"], true) << what << ": the same screen";
    EXPECT_GE(after["table"]["time_value"].get<int>(), c.savedTime + 2) << what << ": its clock running on";
    EXPECT_EQ(after["table"]["undo_history"], 1) << what;
    EXPECT_FALSE(after["table"]["solver"]["hint"]["shown"].get<bool>()) << what;
    EXPECT_FALSE(after["table"]["solver"]["hintWanted"].get<bool>()) << what;
    waitIdle();
    CardAt back = card("111");
    EXPECT_EQ(back.number, 1) << what;
    EXPECT_NEAR(back.card["y"].get<double>(), c1.y + 38, 1e-6) << what << ": glided back";
    EXPECT_EQ(table()["handsFree"], 1) << what;
  }
}

// An undo while a hint shows: the hint goes, and the card taken back still glides to its column.
TEST_F(GameScreen, AnUndoWhileAHintShowsTakesTheCardBackOnScreenToo) {
  settings({{"columns", std::int64_t{5}}, {"hints", std::int64_t{1}}});
  SavedTable t;  // hearts still to play, the Ace on the Two in column 1
  t.stash[0] = SavedTable::foundationUpTo(4, 12);
  t.stash[1] = SavedTable::foundationUpTo(3, 12);
  t.stash[2] = SavedTable::foundationUpTo(2, 12);
  t.stack[0] = {"11", "113"};
  t.stack[1] = {"12", "19"};
  t.stack[2] = {"13", "110"};
  t.stack[3] = {"14", "111"};
  t.stack[4] = {"112", "18", "17", "16", "15"};
  resume(t);
  doubleTapCard("113");
  ASSERT_EQ(card("113").pile, "stash");
  game->send("settle");  // the solver's verdict on the new table
  game->send("key h");
  game->wait(100);
  ASSERT_TRUE(table()["solver"]["hint"]["shown"].get<bool>());
  game->send("key ctrl+z");
  game->wait(400);
  waitIdle();
  auto after = table();
  EXPECT_FALSE(after["solver"]["hint"]["shown"].get<bool>());
  CardAt ace = card("113");
  ASSERT_EQ(ace.pile, "stack");
  EXPECT_NEAR(ace.card["y"].get<double>(), columnSpot(1).y + 38, 1e-3);
  EXPECT_NEAR(ace.card["xScale"].get<double>(), after["scales"]["card"].get<double>(), 1e-6);
  expectDrawnOnTheirPiles(after, "after the undo");
}

// During the victory its window covers the controls, and their keys are as locked as they are.
TEST_F(GameScreen, TheControlsKeysDoNothingDuringTheVictory) {
  for (const std::string key : {"f2", "ctrl+n", "ctrl+r", "ctrl+z"}) {
    freshRun();
    settings({{"wins_in_row", std::int64_t{2}}});
    resume(oneCardShort());  // 100 s on the clock: a new game or a restart would ask
    doubleTapCard("112");
    ASSERT_EQ(table()["fireworksActive"], 1) << key;
    ASSERT_EQ(stored("wins_in_row"), SettingValue(std::int64_t{3})) << key;
    game->send("key " + key);
    game->wait(400);
    auto after = game->dump();
    EXPECT_EQ(after["alert"], nullptr) << key;
    EXPECT_EQ(after["scene"], "game") << key;
    EXPECT_EQ(after["table"]["fireworksActive"], 1) << key;
    for (const auto& b : after["table"]["controls"]["buttons"]) EXPECT_EQ(b["locked"], false) << key << " " << b["name"];
    EXPECT_EQ(stored("wins_in_row"), SettingValue(std::int64_t{3})) << key;
  }
}

// An undo writes nothing: a game left right after one resumes at the position before it, also
// when the undo comes before the move's own write.
TEST_F(GameScreen, AGameLeftRightAfterAnUndoResumesAtThePositionBeforeIt) {
  struct Case {
    std::string undo;  // the control, or its key
    double after;      // ms from the drop to the undo
    std::string leave;
  } cases[] = {
      {"control", 300, "quit"}, {"ctrl+z", 300, "quit"}, {"ctrl+z", 17, "quit"}, {"ctrl+z", 300, "key back"},
  };
  for (const Case& c : cases) {
    const std::string what = c.undo + " " + std::to_string(c.after) + " ms after the drop, then " + c.leave;
    freshRun();
    SavedTable t;
    t.stack[0] = {"312"};
    t.stack[1] = {"410", "111"};
    resume(t);
    eng::Point c1 = columnSpot(1);
    dragTo("111", c1.x, c1.y, /*settle=*/false);
    game->wait(c.after);
    if (c.undo == "control") press("undo"), game->wait(350);  // it acts as its press feedback ends
    else game->send("key " + c.undo);
    ASSERT_EQ(card("111").number, 2) << what << ": taken back";
    game->send(c.leave);
    game->finish(/*sayQuit=*/c.leave != "quit");
    game.reset();
    auto saved = nlohmann::json::parse(asText(stored("lastGame")));
    EXPECT_EQ(saved["stack"][0].size(), 2u) << what;
    EXPECT_EQ(saved["stack"][1].size(), 1u) << what;
  }
}

// A key acts at once and every press counts; the press feedback's wait is for touches.
TEST_F(GameScreen, EveryPressOfCtrlZUndoesOneMoveAtOnce) {
  constexpr int kMoves = 8;
  for (double gap : {0.0, 17.0, 50.0}) {
    freshRun();
    SavedTable t;
    t.stash[4] = {"111"};  // the Queen of hearts in a cell
    resume(t);
    for (int m = 0; m < kMoves; ++m) {  // from cell to cell and back
      eng::Point cell = slotSpot(m % 2 == 0 ? 6 : 5);
      dragTo("111", cell.x, cell.y);
    }
    ASSERT_EQ(table()["undo_history"], kMoves) << gap;
    for (int k = 1; k <= kMoves; ++k) {
      game->send("key ctrl+z");
      EXPECT_EQ(table()["undo_history"], kMoves - k) << "press " << k << ", " << gap << " ms apart";
      if (gap > 0) game->wait(gap);
    }
    waitIdle();
    EXPECT_EQ(card("111").number, 5) << gap;
  }
}

// A window resized without crossing the aspect lays the table out as a screen built at the new
// size would: the piles, the scales, the controls and the background.
TEST_F(GameScreen, AResizedWindowLaysTheTableOutForItsNewSize) {
  struct Case {
    int fromW, fromH, toW, toH;
  } cases[] = {
      {1366, 768, 1024, 768}, {1024, 768, 1920, 1080}, {1280, 1024, 2560, 1080},  // landscape, wider and narrower
      {768, 1024, 1080, 1920}, {1080, 1920, 768, 1024},                          // portrait
  };
  SavedTable t;
  t.stack[0] = {"312", "111"};
  t.stash[3] = {"113"};
  t.stash[5] = {"212"};
  auto layoutOf = [](const nlohmann::json& tab) {
    nlohmann::json out = {{"columnMarks", tab["columnMarks"]}, {"slotMarks", tab["slotMarks"]},
                          {"scales", tab["scales"]}, {"layout", tab["layout"]}};
    for (const auto& b : tab["controls"]["buttons"]) out["controls"].push_back({b["name"], b["x"], b["y"], b["scale"]});
    out["clockIcon"] = tab["controls"]["clockIcon"];
    return out;
  };
  for (const Case& c : cases) {
    const std::string from = std::to_string(c.fromW) + "x" + std::to_string(c.fromH);
    const std::string to = std::to_string(c.toW) + "x" + std::to_string(c.toH);
    freshRun();
    resume(t, {"--size", to});
    const nlohmann::json built = table();
    const nlohmann::json builtBackground = (*findNamed(game->dump()["tree"], "background"))["bounds"];
    freshRun();
    resume(t, {"--size", from});
    game->send("resize " + std::to_string(c.toW) + " " + std::to_string(c.toH));
    waitIdle();
    const nlohmann::json resized = table();
    EXPECT_EQ(layoutOf(resized), layoutOf(built)) << from << " -> " << to;
    expectDrawnOnTheirPiles(resized, from + " -> " + to);
    EXPECT_NEAR(resized["stack"][0][1]["xScale"].get<double>(), built["stack"][0][1]["xScale"].get<double>(), 1e-9);
    EXPECT_EQ((*findNamed(game->dump()["tree"], "background"))["bounds"], builtBackground) << from << " -> " << to;
  }
}

// A move-limit warning on its way when the window takes another size goes on from where a
// warning raised at the new size would be: centred, rising from the new bottom.
TEST_F(GameScreen, AWarningOnItsWayFollowsAResizedWindow) {
  SavedTable t;
  t.stack[0] = {"312", "111"};  // a run of two with a move limit of 1
  t.stack[1] = {"412"}, t.stack[2] = {"212"};
  t.stack[3] = {"11"}, t.stack[4] = {"31"}, t.stack[5] = {"41"}, t.stack[6] = {"26"};
  t.stash[4] = {"22"}, t.stash[5] = {"23"}, t.stash[6] = {"24"}, t.stash[7] = {"25"};
  auto warnAt = [&](const std::string& size, const std::string& resize) {
    freshRun();
    resume(t, {"--size", size});
    const eng::Point c3 = columnSpot(3);
    dragTo("312", c3.x, c3.y, /*settle=*/false);
    game->wait(100);
    if (!resize.empty()) game->send(resize);
    game->wait(150);
    return table()["warnPlace"];
  };
  for (const char* to : {"1024x768", "1080x1920", "900x1200"}) {
    const nlohmann::json built = warnAt(to, "");
    ASSERT_FALSE(built.is_null()) << to << ": the warning shows";
    std::string command = "resize " + std::string(to);
    command[command.find('x')] = ' ';
    const nlohmann::json moved = warnAt("768x1024", command);
    ASSERT_FALSE(moved.is_null()) << to;
    EXPECT_NEAR(moved["x"].get<double>(), built["x"].get<double>(), 1e-6) << "768x1024 -> " << to;
    EXPECT_NEAR(moved["y"].get<double>(), built["y"].get<double>(), 1e-6) << "768x1024 -> " << to;
  }
}

// A restarted deal comes back with the clock it had at its fan-out, past the restart's two
// seconds at once; the rest of a run of fast presses must not restart it again.
TEST_F(GameScreen, ARunOfFastPressesOnRestartRestartsOnce) {
  for (double gap : {50.0, 150.0, 300.0}) {
    freshRun();
    newDeal();
    game->wait(600 + 1500 + 2000);  // dealt, the restart record written, about 4 s on the clock
    const std::int64_t deals = asInt(stored("deals"));
    const nlohmann::json b = button(table(), "restart");
    const std::string spot = std::to_string(b["x"].get<double>()) + " " + std::to_string(b["y"].get<double>());
    for (int press = 0; press < 5; ++press) {
      game->send("touch began " + spot);
      game->send("touch ended " + spot);
      game->wait(gap);
    }
    game->wait(1000);
    EXPECT_EQ(asInt(stored("deals")), deals + 1) << "presses " << gap << " ms apart";
    EXPECT_EQ(game->dump()["scene"], "game");
  }
}

// A hint is for the table as it stands, also in the moment between a table double tap's moves
// and its closing pass.
TEST_F(GameScreen, AHintRightAfterATableDoubleTapIsForTheTableAsItStands) {
  for (double after : {0.0, 100.0, 300.0, 500.0}) {
    freshRun();
    settings({{"columns", std::int64_t{5}}, {"hints", std::int64_t{1}}});
    SavedTable t;  // hearts to play: the Ace and the Two go home with a table double tap
    t.stash[0] = SavedTable::foundationUpTo(4, 12);
    t.stash[1] = SavedTable::foundationUpTo(3, 12);
    t.stash[2] = SavedTable::foundationUpTo(2, 12);
    t.stack[0] = {"11", "113"};
    t.stack[1] = {"12", "19"};
    t.stack[2] = {"13", "110"};
    t.stack[3] = {"14", "111"};
    t.stack[4] = {"112", "18", "17", "16", "15"};
    resume(t);
    game->send("settle");
    game->send("tap 384 900 2");
    if (after > 0) game->wait(after);
    game->send("key h");
    game->send("settle");
    game->wait(17);
    const nlohmann::json hint = table()["solver"]["hint"];
    ASSERT_TRUE(hint["shown"].get<bool>()) << after;
    ASSERT_FALSE(hint["card"].is_null()) << after << ": " << hint;
    CardAt moving = card(hint["card"]);
    EXPECT_NE(moving.pile + " " + std::to_string(moving.number), hint["to"].get<std::string>()) << after;
    EXPECT_FALSE(moving.pile == "stash" && moving.number <= 4) << after << ": " << hint["card"] << " is home already";
  }
}

// A deal the solver proves lost before any move says so of the deal, a played game of the game.
TEST_F(GameScreen, ALostDealAsDealtSaysTheDealCannotBeWon) {
  settings({{"columns", std::int64_t{5}}, {"hints", std::int64_t{1}}});
  newDeal();  // built in a second whose 5-column deal is lost
  game->wait(600 + 1500);
  auto hintMessage = [&] {
    game->send("settle");
    game->send("key h");
    game->send("settle");
    game->wait(17);
    return table()["solver"]["hint"]["message"].get<std::string>();
  };
  game->send("settle");
  game->wait(17);  // the answer is collected in a frame
  ASSERT_EQ(table()["solver"]["verdict"], "not winnable") << "the deal of this second is winnable: pick another";
  EXPECT_EQ(hintMessage(), "This deal cannot be won.") << "a new deal";

  game->wait(2000);  // the clock past 2 s: restart replays the deal from its record at once
  press("restart");
  game->wait(300 + 600 + 1500);
  ASSERT_EQ(table()["resumed"], true);
  EXPECT_EQ(hintMessage(), "This deal cannot be won.") << "the deal restarted";

  waitIdle();
  const auto top = table()["stack"][0].back();
  const eng::Point cell = slotSpot(5);
  dragTo(top["code"], cell.x, cell.y);
  ASSERT_EQ(table()["stash"][4].size(), 1u);
  EXPECT_EQ(hintMessage(), "This game can no longer be won.") << "after a move";
  game->send("key ctrl+z");
  waitIdle();
  EXPECT_EQ(hintMessage(), "This deal cannot be won.") << "the move undone";
}

// The confirmation is drawn by the app over the running game: the clock goes on beneath it, it
// takes the touches, and Escape (the back key) says no and Enter yes, as its buttons do.
TEST_F(GameScreen, TheConfirmationIsAnsweredByItsButtonsOrKeysWhileTheGameRunsOn) {
  struct Case {
    std::string answer;
    bool restarts;
  } cases[] = {{"key back", false}, {"key enter", true}, {"tap 1", false}, {"tap 2", true}, {"alert 1", false},
               {"alert 2", true}};
  for (const Case& c : cases) {
    freshRun();
    SavedTable t;
    t.stack[0] = {"312", "113"};  // a table double tap would send the Ace home
    t.time = 30;
    resume(t);
    press("restart");
    game->wait(400);
    ASSERT_FALSE(game->dump()["alert"].is_null()) << c.answer;
    const int asked = table()["time_value"].get<int>();
    game->send("tap 384 900 2");  // the table beneath takes no touch
    game->wait(3000);
    nlohmann::json shown = game->dump();
    EXPECT_GE(shown["table"]["time_value"].get<int>(), asked + 3) << c.answer << ": the clock runs on";
    const auto* box = findNamed(shown["tree"], "alert");
    ASSERT_NE(box, nullptr) << c.answer << ": drawn over the game";
    if (c.answer.rfind("tap ", 0) == 0) {
      const auto* b = findNamed(*box, "alert button " + c.answer.substr(4));
      ASSERT_NE(b, nullptr) << c.answer;
      const auto& r = (*b)["bounds"];
      game->send("tap " + std::to_string((r[0].get<double>() + r[2].get<double>()) / 2) + " " +
                 std::to_string((r[1].get<double>() + r[3].get<double>()) / 2));
    } else {
      game->send(c.answer);
    }
    game->wait(100);
    auto after = game->dump();
    EXPECT_EQ(after["alert"], nullptr) << c.answer;
    EXPECT_EQ(findNamed(after["tree"], "alert"), nullptr) << c.answer << ": the drawing goes with it";
    EXPECT_EQ(after["scene"], "game") << c.answer;
    EXPECT_EQ(after["table"]["stash"][3].size(), 0u) << c.answer;
    if (c.restarts) EXPECT_LT(after["table"]["time_value"].get<int>(), asked) << c.answer;
    else EXPECT_GE(after["table"]["time_value"].get<int>(), asked + 3) << c.answer << ": the game kept";
  }
}

}  // namespace
}  // namespace plenwick::scenario
