// The game screen through the headless driver: resumed tables, drags, double taps, the warning,
// the layout in several screen shapes, a turn of the device, the back key and the victory.
#include <gtest/gtest.h>

#include "tests/game_screen_fixture.h"
#include "tests/menu_fixture.h"

namespace plenwick::scenario {
namespace {

TEST_F(GameScreen, ASavedTableIsPlacedAtOnceThenFansOutAndOpensForPickUpAfter100Ms) {
  SavedTable t;
  t.stack[0] = {"312", "111", "310"};
  resume(t, {"--size", "768x1024"}, kPlaced + 17);
  auto placed = table();
  ASSERT_EQ(codes(placed["stack"][0]), (std::vector<std::string>{"312", "111", "310"}));
  for (const auto& c : placed["stack"][0]) {
    EXPECT_NEAR(c["y"].get<double>(), 268, 1e-6);  // every card on the column's base until the fan-out
    EXPECT_FALSE(c["pickable"].get<bool>());
  }
  game->wait(100);
  auto open = table();
  EXPECT_TRUE(open["stack"][0][0]["pickable"].get<bool>());  // a run of three: all draggable
  EXPECT_TRUE(open["stack"][0][2]["pickable"].get<bool>());
  waitIdle();
  auto fanned = table();
  for (std::size_t k = 0; k < 3; ++k) {
    const auto& c = fanned["stack"][0][k];
    EXPECT_NEAR(c["x"].get<double>(), 708, 1e-6);
    EXPECT_NEAR(c["y"].get<double>(), 268 + 38.0 * k, 1e-6);
    EXPECT_NEAR(c["xScale"].get<double>(), 0.504, 1e-9);
    EXPECT_LE(std::abs(c["rotation"].get<double>()), 1.5);
    EXPECT_EQ(c["tint"], "none");
  }
  EXPECT_EQ(fanned["stack"][0][2]["state"], "opened");
  EXPECT_EQ(fanned["resumed"], true);
  // the resumed game is written back with its time 1500 ms after the placing
  EXPECT_TRUE(isText(stored("lastGame")));
}

TEST_F(GameScreen, DropsGoToTheFirstAcceptingColumnOrGlideBack) {
  SavedTable t;
  t.stack[0] = {"312"};  // King of clubs
  t.stack[1] = {"412"};  // King of spades
  t.stack[2] = {"111"};  // Queen of hearts
  t.stack[3] = {"112"};  // King of hearts
  resume(t);
  eng::Point c1 = columnSpot(1), c2 = columnSpot(2), c4 = columnSpot(4);

  // on the King of hearts: same colour, refused; it glides back to column 3
  dragTo("111", c4.x, c4.y + 10);
  EXPECT_EQ(card("111").number, 3);
  EXPECT_EQ(table()["undo_history"], 0);

  // where the boxes of columns 1 and 2 overlap, the lower number takes it
  dragTo("111", (c1.x + c2.x) / 2, c1.y + 10);
  CardAt moved = card("111");
  EXPECT_EQ(moved.number, 1);
  EXPECT_EQ(moved.place, 1u);
  EXPECT_NEAR(moved.card["y"].get<double>(), c1.y + 38, 1e-6);
  EXPECT_EQ(table()["undo_history"], 1);
  auto sounds = game->dump()["sounds"];
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "snd/deal.mp3"), sounds.end());
  // the move is saved 100 ms later
  auto saved = nlohmann::json::parse(asText(stored("lastGame")));
  EXPECT_EQ(saved["stack"][0].size(), 2u);
}

TEST_F(GameScreen, ADraggedRunFollowsTheFingerWithItsShadow) {
  SavedTable t;
  t.stack[1] = {"412", "111", "310", "29"};  // a run of four in column 2
  resume(t);
  CardAt king = card("412");
  const double x0 = king.card["x"], y0 = king.card["y"];
  game->send("touch began " + std::to_string(x0) + " " + std::to_string(y0 - 45));
  game->send("touch moved " + std::to_string(x0 - 200) + " " + std::to_string(y0 + 155));
  game->wait(17);
  auto t1 = table();
  EXPECT_EQ(t1["movingTarget"], "412");
  EXPECT_EQ(t1["handsFree"], 0);
  const auto& run = t1["stack"][1];
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_NEAR(run[k]["x"].get<double>(), x0 - 200, 1e-3);
    EXPECT_NEAR(run[k]["y"].get<double>(), y0 + 200 + 38.0 * k, 1e-3);
  }
  // the shadow: 1.1 x 197 / 160 at the card's scale, stretched over the run as drawn, shifted
  // away from the screen's centre from the card's top edge
  const auto& shadow = t1["shadow"];
  const double s = 0.504, x = x0 - 200, y = y0 + 200;
  EXPECT_TRUE(shadow["shown"].get<bool>());
  EXPECT_NEAR(shadow["xScale"].get<double>(), 1.1 * 197 / 160 * s, 1e-9);
  EXPECT_NEAR(shadow["yScale"].get<double>(), 1.1 * 197 / 160 * s * (250 * s + 38 * 3) / (250 * s), 1e-9);
  EXPECT_NEAR(shadow["x"].get<double>(), x + 50 * (x - 384) / 384, 1e-2);
  EXPECT_NEAR(shadow["y"].get<double>(), y - 125 * s + 50 * (y - 512) / 512, 1e-2);
  // no other card can be picked up meanwhile
  EXPECT_FALSE(card("112").card["pickable"].get<bool>());

  game->send("touch ended " + std::to_string(x0 - 200) + " " + std::to_string(y0 + 155));
  game->wait(300);
  auto t2 = table();
  EXPECT_FALSE(t2["shadow"]["shown"].get<bool>());
  EXPECT_EQ(t2["movingTarget"], nullptr);
  EXPECT_NEAR(card("29").card["y"].get<double>(), y0 + 3 * 38, 1e-3);  // glided back
}

TEST_F(GameScreen, AColumnBeyondThoseInPlayTakesNothing) {
  settings({{"columns", std::int64_t{5}}});
  SavedTable t;
  t.restColumn = 5;
  t.stack[0] = {"111"};
  resume(t);
  auto marks = table()["columnMarks"];
  EXPECT_FALSE(marks[5]["visible"].get<bool>());
  dragTo("111", marks[5]["x"].get<double>(), marks[5]["y"].get<double>());
  EXPECT_EQ(card("111").number, 1);
  EXPECT_EQ(card("111").pile, "stack");
}

TEST_F(GameScreen, AnOverLongRunIsTintedAndWarnsOncePerSecond) {
  SavedTable t;
  t.stack[0] = {"312", "111"};          // a run of two with a move limit of 1
  t.stack[1] = {"412"};
  t.stack[2] = {"212"};
  t.stack[3] = {"11"}, t.stack[4] = {"31"}, t.stack[5] = {"41"}, t.stack[6] = {"26"};  // no empty column
  t.stash[4] = {"22"}, t.stash[5] = {"23"}, t.stash[6] = {"24"}, t.stash[7] = {"25"};  // cells full
  resume(t);
  EXPECT_EQ(card("312").card["tint"], "red");
  EXPECT_TRUE(card("312").card["pickable"].get<bool>());

  // far from every pile: it glides back without a warning
  dragTo("312", 384, 800);
  EXPECT_EQ(table()["warnActive"], 0);
  EXPECT_EQ(card("312").number, 1);

  eng::Point c3 = columnSpot(3);
  dragTo("312", c3.x, c3.y, /*settle=*/false);  // the warning rises from the release on
  game->wait(100);
  auto warned = table();
  EXPECT_EQ(warned["warnActive"], 1);
  EXPECT_TRUE(warned["warnShown"].get<bool>());
  game->wait(800);
  EXPECT_EQ(card("312").number, 1);
  EXPECT_EQ(table()["warnActive"], 1) << "re-armed only a second after the warning";
  game->wait(200);
  EXPECT_EQ(table()["warnActive"], 0);
  dragTo("312", c3.x, c3.y);
  EXPECT_EQ(table()["warnActive"], 1);
}

TEST_F(GameScreen, DoubleTapsSendTopsToTheirFoundations) {
  SavedTable t;
  t.stack[0] = {"310", "113"};  // the Ace of hearts on top
  t.stack[1] = {"413"};         // the Ace of spades
  t.stack[2] = {"311"};         // the Queen of clubs: no foundation takes it
  t.stash[4] = {"212"};         // a cell
  resume(t);
  doubleTapCard("311");
  doubleTapCard("212");
  EXPECT_EQ(table()["undo_history"], 0);

  doubleTapCard("113");
  CardAt ace = card("113");
  EXPECT_EQ(ace.pile, "stash");
  EXPECT_EQ(ace.number, 4);
  EXPECT_EQ(card("413").pile, "stack");  // only the tapped card moves
  EXPECT_EQ(table()["undo_history"], 1);
}

TEST_F(GameScreen, ATableDoubleTapSweepsTheColumnTopsAsSeparateSteps) {
  SavedTable t;
  t.stack[0] = {"310", "113"};
  t.stack[1] = {"413"};
  resume(t);
  game->send("tap 384 900 2");
  game->wait(500);
  auto after = table();
  EXPECT_EQ(codes(after["stash"][3]), std::vector<std::string>{"113"});
  EXPECT_EQ(codes(after["stash"][0]), std::vector<std::string>{"413"});
  EXPECT_EQ(after["undo_history"], 2);
}

TEST_F(GameScreen, PilesStandWhereTheLayoutPutsThemInEveryScreenShape) {
  struct Case {
    std::string size;
    std::map<std::string, SettingValue> settings;
    double column1, column8, columnY, cardScale;
  } cases[] = {
      {"1080x1920", {}, 708, 58.72, 268, 0.56},
      {"1536x2048", {}, 708, 58.72, 268, 0.504},
      {"1920x1080", {}, 1365.333 / 2 + 587 + 28 - 60, 1365.333 / 2 + 587 + 28 - 60 - 7 * 1174 / 8.28, 290, 0.7},
      {"1920x1080",
       {{"fullwidth", std::int64_t{1}}},
       1365.333 / 2 + (1365.333 - 110) / 2 + 28 - 60,
       1365.333 / 2 + (1365.333 - 110) / 2 + 28 - 60 - 7 * (1365.333 - 110) / 8.28,
       290,
       0.7},
      {"1080x1920", {{"lefthanded", std::int64_t{1}}}, 768 - 708, 768 - 58.72, 268, 0.56},
  };
  for (const auto& c : cases) {
    freshRun();
    settings(c.settings);
    SavedTable t;
    t.stack[0] = {"111"};
    resume(t, {"--size", c.size});
    auto tab = table();
    EXPECT_NEAR(tab["columnMarks"][0]["x"].get<double>(), c.column1, 0.01) << c.size;
    EXPECT_NEAR(tab["columnMarks"][7]["x"].get<double>(), c.column8, 0.01) << c.size;
    EXPECT_NEAR(tab["columnMarks"][0]["y"].get<double>(), c.columnY, 0.01) << c.size;
    EXPECT_NEAR(tab["stack"][0][0]["xScale"].get<double>(), c.cardScale, 1e-9) << c.size;
    game.reset();
  }
}

TEST_F(GameScreen, CompactStacksTightenLongColumns) {
  settings({{"compact_stack", std::int64_t{1}}});
  SavedTable t;
  t.stack[0] = {"11", "12", "13", "14", "15", "16", "17", "18", "19"};
  t.restColumn = 2;
  resume(t);
  auto col = table()["stack"][0];
  EXPECT_NEAR(col[1]["y"].get<double>() - col[0]["y"].get<double>(), 32, 1e-6);
}

TEST_F(GameScreen, TurningTheDeviceKeepsEveryCardInItsPile) {
  SavedTable t;
  t.stack[0] = {"312", "111"};
  t.stash[3] = {"113"};
  resume(t, {"--size", "1080x1920"});
  auto before = table();
  game->send("resize 1920 1080");
  game->wait(400);
  auto after = table();
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(codes(before["stack"][i]), codes(after["stack"][i]));
    EXPECT_EQ(codes(before["stash"][i]), codes(after["stash"][i]));
  }
  EXPECT_NEAR(after["stack"][0][0]["x"].get<double>(), after["columnMarks"][0]["x"].get<double>(), 1e-3);
  EXPECT_NEAR(after["stack"][0][0]["xScale"].get<double>(), 0.7, 1e-9);
  EXPECT_NE(before["columnMarks"][0]["x"], after["columnMarks"][0]["x"]);
}

TEST_F(GameScreen, TheBackKeyLeavesToTheMenuAndEndsTheStreak) {
  settings({{"wins_in_row", std::int64_t{2}}});
  SavedTable t;
  resume(t);
  game->send("key back");
  game->wait(50);
  EXPECT_EQ(game->dump()["scene"], "game");
  game->wait(500);
  EXPECT_EQ(game->dump()["scene"], "menu");
  EXPECT_EQ(stored("wins_in_row"), SettingValue(std::int64_t{0}));
}

TEST_F(GameScreen, TheWinningMoveRunsTheVictoryOnceByDropDoubleTapOrTableDoubleTap) {
  for (const std::string how : {"drop", "double tap", "table double tap"}) {
    freshRun();
    resume(oneCardShort());
    if (how == "drop") {
      eng::Point slot4 = slotSpot(4);
      dragTo("112", slot4.x, slot4.y);
    } else if (how == "double tap") {
      doubleTapCard("112");
    } else {
      game->send("tap 384 900 2");
      game->wait(500);
    }
    auto won = table();
    EXPECT_EQ(won["fireworksActive"], 1) << how;
    EXPECT_EQ(stored("lastGame"), SettingValue(std::int64_t{0})) << how;  // empty text reads 0
    EXPECT_EQ(stored("wins"), SettingValue(std::int64_t{1})) << how;
    auto clock = won["time_value"];
    game->wait(3000);
    EXPECT_EQ(table()["time_value"], clock) << how;  // the clock stands still
    EXPECT_EQ(stored("wins"), SettingValue(std::int64_t{1})) << how;
    game.reset();
  }
}


// The table double tap's closing pass comes 400 ms later; a run picked up meanwhile stays with the
// finger through it.
TEST_F(GameScreen, ARunPickedUpBeforeAPassStaysWithTheFinger) {
  SavedTable t;
  t.stack[0] = {"310", "113"};  // the Ace goes up on the table double tap
  t.stack[1] = {"412", "111"};  // the run picked up
  resume(t);
  CardAt king = card("412");
  const double x0 = king.card["x"], y0 = king.card["y"];
  game->send("tap 384 900 2");
  game->send("touch began " + std::to_string(x0) + " " + std::to_string(y0 - 45));
  game->send("touch moved " + std::to_string(x0 - 200) + " " + std::to_string(y0 + 155));
  game->wait(600);  // the pass ran
  ASSERT_EQ(table()["movingTarget"], "412");
  game->send("touch moved " + std::to_string(x0 - 250) + " " + std::to_string(y0 + 175));
  game->wait(17);
  const auto moved = table();
  const auto& run = moved["stack"][1];
  for (std::size_t k = 0; k < 2; ++k) {
    EXPECT_NEAR(run[k]["x"].get<double>(), x0 - 250, 1e-3) << k;
    EXPECT_NEAR(run[k]["y"].get<double>(), y0 + 220 + 38.0 * k, 1e-3) << k;
  }
}

// A foundation's King picked up while the table double tap's closing pass finds the game won:
// the victory drops the drag, and the lifted card goes back to its pile where the drag left it.
TEST_F(GameScreen, AVictoryInTheMiddleOfADragPutsTheLiftedCardBack) {
  resume(oneCardShort());
  CardAt king = card("412");  // a whole foundation's King
  ASSERT_EQ(king.pile, "stash");
  const double x = king.card["x"], y = king.card["y"];
  game->send("tap 384 900 2");  // the last card goes up; the win is found 400 ms later
  game->send("touch began " + std::to_string(x) + " " + std::to_string(y));
  game->send("touch moved " + std::to_string(x - 200) + " " + std::to_string(y + 300));
  game->wait(17);
  ASSERT_EQ(table()["movingTarget"], "412");
  game->wait(500);
  auto won = table();
  EXPECT_EQ(won["fireworksActive"], 1);
  EXPECT_EQ(won["movingTarget"], nullptr);
  EXPECT_FALSE(won["shadow"]["shown"].get<bool>());
  const nlohmann::json tree = game->dump()["tree"];
  const auto* lifted = findNamed(tree, "lifted run");
  ASSERT_NE(lifted, nullptr);
  EXPECT_TRUE((*lifted)["children"].empty()) << "a card was left in the lift";
  const auto* foundation = findNamed(tree, "stash 1");
  ASSERT_NE(foundation, nullptr);
  EXPECT_EQ((*foundation)["children"].size(), 13u);
  CardAt back = card("412");
  EXPECT_NEAR(back.card["x"].get<double>(), x - 200, 1e-3);
  EXPECT_NEAR(back.card["y"].get<double>(), y + 300, 1e-3);
}

TEST_F(GameScreen, ANewDealFillsTheColumnsByTheirSharesWithOneOpenCardEach) {
  struct Case {
    int columns;
    std::vector<std::size_t> sizes;
  } cases[] = {{8, {6, 6, 6, 6, 7, 7, 7, 7}}, {7, {7, 7, 7, 7, 8, 8, 8, 0}}, {6, {8, 8, 9, 9, 9, 9, 0, 0}},
               {5, {10, 10, 10, 11, 11, 0, 0, 0}}};
  for (const auto& c : cases) {
    freshRun();
    settings({{"columns", std::int64_t{c.columns}}});
    newDeal();
    game->wait(2200);
    auto tab = table();
    EXPECT_EQ(tab["resumed"], false);
    EXPECT_EQ(tab["deck"].size(), 0u);
    for (int i = 0; i < 8; ++i) {
      ASSERT_EQ(tab["stack"][i].size(), c.sizes[i]) << c.columns << " columns, column " << i + 1;
      int opened = 0;
      for (const auto& card : tab["stack"][i]) opened += card["state"] == "opened";
      EXPECT_EQ(opened, c.sizes[i] ? 1 : 0);
      if (c.sizes[i]) {
        EXPECT_EQ(tab["stack"][i].back()["state"], "opened");
      }
    }
    // a new deal is written as the restart record, not as the saved game
    EXPECT_EQ(stored("lastGame"), SettingValue(std::int64_t{0}));
    auto restart = nlohmann::json::parse(asText(stored("restartGame")));
    EXPECT_EQ(restart["stack"][0].size(), c.sizes[0]);
  }
}

TEST_F(GameScreen, TheDealFliesCardsTenMillisecondsApartAndOpensTopsAfter100Ms) {
  newDeal();
  // the deal begins 600 ms after the build
  game->wait(600);
  auto atStart = table();
  int pickable = 0;
  for (const auto& col : atStart["stack"])
    for (const auto& card : col) pickable += card["pickable"].get<bool>();
  EXPECT_EQ(pickable, 0);
  game->wait(117);
  auto opened = table();
  for (const auto& col : opened["stack"]) EXPECT_TRUE(col.back()["pickable"].get<bool>());
  // the 52nd card (the top of column 8) starts at 520 ms and lands by 1020 ms
  auto spot = opened["deckSpot"];
  auto last = opened["stack"][7].back();
  EXPECT_NEAR(last["x"].get<double>(), spot["x"].get<double>(), 1e-3);
  game->wait(1020 - 717 + 17);
  auto landed = table()["stack"][7].back();
  EXPECT_NEAR(landed["x"].get<double>(), table()["columnMarks"][7]["x"].get<double>(), 1e-3);
  EXPECT_NEAR(landed["y"].get<double>(), table()["columnMarks"][7]["y"].get<double>(), 1e-3);
}

TEST_F(GameScreen, AGameLeftByTheMenuAfterSixSecondsResumesWhereItStood) {
  newDeal();
  game->wait(2300);  // dealt and fanned out, 2.6 s on the clock
  // two column tops into the cells, the second taken back
  for (int column : {1, 2}) {
    auto top = table()["stack"][column - 1].back();
    eng::Point cell = slotSpot(4 + column);
    dragTo(top["code"], cell.x, cell.y);
  }
  auto played = table();
  press("undo");  // an undo writes nothing: the game resumes at the position before it
  game->wait(400);
  auto undone = table();
  ASSERT_EQ(undone["stash"][4].size(), 1u);
  ASSERT_EQ(undone["stash"][5].size(), 0u);
  EXPECT_EQ(undone["undo_history"], 1);

  waitForClock(4);
  press("menu");  // too early
  game->wait(600);
  EXPECT_EQ(game->dump()["scene"], "game");
  waitForClock(7);
  press("menu");
  game->wait(400);
  EXPECT_EQ(game->dump()["scene"], "menu");

  // the menu's start button resumes the game
  tapMenuButton(*game, "start_game");
  game->wait(3000);
  ASSERT_EQ(game->dump()["scene"], "game");
  EXPECT_EQ(piles(table()), piles(played));
  EXPECT_EQ(table()["resumed"], true);

  // and so does the next start of the app
  game.reset();
  game = std::make_unique<ControlSession>(dirs->documents().string(),
                                          std::vector<std::string>{"--size", "768x1024", "--now",
                                                                   std::to_string(kNoon + 60)});
  waitIdle();
  ASSERT_EQ(game->dump()["scene"], "game");
  EXPECT_EQ(piles(table()), piles(played));
}

// Held upside down in portrait, the controls stand higher by the bottom inset (the home bar is
// now at the top); a new build of the screen reads how the device is held.
TEST_F(GameScreen, UpsideDownInPortraitRaisesTheControlsByTheBottomInset) {
  struct Case {
    const char* orientation;
    const char* safeArea;
    double raise;
  } cases[] = {
      {"portraitUpsideDown", "0,0,60,0", 60},
      {"portrait", "0,0,60,0", 0},
      {"portraitUpsideDown", "40,0,0,0", 0},
  };
  auto menuY = [&] {
    const nlohmann::json buttons = table()["controls"]["buttons"];
    for (const auto& b : buttons)
      if (b["name"] == "menu") return b["y"].get<double>();
    throw std::runtime_error("no menu control");
  };
  for (const auto& c : cases) {
    freshRun();
    resume(SavedTable{}, {"--size", "768x1024", "--safe-area", c.safeArea}, 0);
    game->wait(3000);
    double upright = menuY();
    game->send(std::string("orient ") + c.orientation);
    EXPECT_EQ(game->dump()["orientation"], c.orientation);
    press("new");
    game->wait(300);
    EXPECT_NEAR(upright - menuY(), c.raise, 1e-6) << c.orientation << " " << c.safeArea;
  }
}

TEST_F(GameScreen, LeavingBeforeTheFirstMoveDealsAfreshAndEveryBuildCountsADeal) {
  newDeal();
  const std::int64_t deals = asInt(stored("deals"));
  game->wait(6500);
  auto first = table();
  press("menu");
  game->wait(400);
  ASSERT_EQ(game->dump()["scene"], "menu");
  tapMenuButton(*game, "start_game");
  game->wait(3000);
  auto second = table();
  EXPECT_EQ(second["resumed"], false);
  EXPECT_NE(piles(second), piles(first));  // another second, another seed, another deal
  EXPECT_EQ(asInt(stored("deals")), deals + 1);
}

TEST_F(GameScreen, RestartActsAtOnceFromTwoSecondsAndAsksAfterTen) {
  SavedTable t;
  t.stack[0] = {"312"};
  t.stack[1] = {"111"};
  resume(t, {"--size", "768x1024"}, 0);
  game->wait(600 + 1000);  // the clock at 1 s
  press("restart");
  game->wait(400);
  EXPECT_EQ(table()["resumed"], true);
  EXPECT_EQ(table()["time_value"], 2);  // the same screen, its clock running on
  game->wait(4000);  // about 5 s
  press("restart");
  game->wait(400);
  EXPECT_EQ(game->dump()["alert"], nullptr);
  // rebuilt: the restart record is empty for a resumed game, so the loader deals afresh
  EXPECT_LT(table()["time_value"].get<int>(), 2);
  game->wait(20000);
  press("restart");
  game->wait(400);
  auto asked = game->dump();
  ASSERT_FALSE(asked["alert"].is_null());
  EXPECT_EQ(asked["alert"]["buttons"].size(), 2u);
  game->send("alert 1");
  game->wait(100);
  EXPECT_GT(table()["time_value"].get<int>(), 19);  // kept
  press("restart");
  game->wait(400);
  game->send("alert 2");
  game->wait(100);
  // the deal of the previous screen from its start, as its restart record holds it: written at
  // the fan-out, 2 s into that screen
  EXPECT_EQ(table()["resumed"], true);
  EXPECT_EQ(table()["time_value"], 2);
}

TEST_F(GameScreen, UndoTakesTheLastMoveBack) {
  // the control, and Ctrl+Z, which presses it; Z alone is no undo
  for (const std::string how : {"control", "key ctrl+z"}) {
    freshRun();
    SavedTable t;
    t.stack[0] = {"312"};
    t.stack[1] = {"410", "111"};
    resume(t);
    eng::Point c1 = columnSpot(1);
    dragTo("111", c1.x, c1.y);
    ASSERT_EQ(card("111").number, 1);
    game->send("key z");
    game->wait(500);
    ASSERT_EQ(card("111").number, 1) << how;
    if (how == "control") press("undo");
    else game->send(how);
    game->wait(500);
    CardAt back = card("111");
    EXPECT_EQ(back.number, 2) << how;
    EXPECT_EQ(back.place, 1u) << how;
    EXPECT_EQ(table()["undo_history"], 0) << how;
  }
}

}  // namespace
}  // namespace plenwick::scenario
