#pragma once
// The game screen driven through the headless binary: a fixture that starts it on a saved table
// or a new deal, finds cards in the `table` dump and plays drags, taps and the controls.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "tests/control_session.h"
#include "tests/scenario_support.h"
#include "tests/stored_settings.h"
#include "tests/saved_table.h"

namespace plenwick::scenario {

constexpr long long kNoon = 1766491200;  // 2025-12-23 12:00 UTC
constexpr double kPlaced = 600;          // the saved cards are placed 600 ms after the build
constexpr double kUntilIdle = -1;        // wait until the table's animations are idle

struct CardAt {
  nlohmann::json card;
  std::string pile;  // "stack" or "stash"
  int number = 0;    // 1-based pile number
  std::size_t place = 0;
};

inline std::optional<CardAt> findCard(const nlohmann::json& table, const std::string& code) {
  for (const char* kind : {"stack", "stash"})
    for (std::size_t p = 0; p < table[kind].size(); ++p)
      for (std::size_t i = 0; i < table[kind][p].size(); ++i)
        if (table[kind][p][i]["code"] == code) return CardAt{table[kind][p][i], kind, int(p) + 1, i};
  return std::nullopt;
}

inline std::vector<std::string> codes(const nlohmann::json& pile) {
  std::vector<std::string> out;
  for (const auto& c : pile) out.push_back(c["code"]);
  return out;
}

class GameScreen : public ::testing::Test {
 protected:
  void settings(const std::map<std::string, SettingValue>& values) { storeSettings(dirs->documents(), values); }
  SettingValue stored(const std::string& key) { return storedSetting(dirs->documents(), settingNamed(key)); }
  // Starts the game on a saved table and waits `wait` ms, by default until its cards have
  // fanned out and can be picked up.
  void resume(const SavedTable& saved, std::vector<std::string> options = {"--size", "768x1024"},
              double wait = kUntilIdle) {
    settings({{"lastGame", saved.record()}, {"last_logo", std::int64_t{kNoon - 60}}});
    options.push_back("--now");
    options.push_back(std::to_string(kNoon));
    game = std::make_unique<ControlSession>(dirs->documents().string(), options);
    if (wait == kUntilIdle) waitIdle();
    else if (wait > 0) game->wait(wait);
  }
  // Lets frames pass until the game clock shows `seconds`.
  void waitForClock(int seconds) {
    while (table()["time_value"].get<int>() < seconds) game->wait(100);
  }
  // Lets frames pass until no card moves or is about to and every handler is back.
  void waitIdle() {
    constexpr double kFrame = 1000.0 / 60, kAtMost = 20000;
    for (double waited = 0; waited < kAtMost; waited += kFrame) {
      game->wait(kFrame);
      if (table().value("animationsIdle", false)) return;
    }
    throw std::runtime_error("the table's animations never came to rest");
  }
  nlohmann::json table() { return game->table(); }
  CardAt card(const std::string& code) {
    auto c = findCard(table(), code);
    if (!c) throw std::runtime_error("no card " + code);
    return *c;
  }
  // Moves the card's centre to (x, y), holding it by its upper edge, which shows even when
  // other cards lie on it.
  void dragTo(const std::string& code, double x, double y, bool settle = true) {
    constexpr double kGrip = -45;
    CardAt c = card(code);
    game->send("drag " + std::to_string(c.card["x"].get<double>()) + " " +
               std::to_string(c.card["y"].get<double>() + kGrip) + " " + std::to_string(x) + " " +
               std::to_string(y + kGrip) + " 200");
    if (settle) waitIdle();
  }
  void doubleTapCard(const std::string& code) {
    CardAt c = card(code);
    game->send("tap " + std::to_string(c.card["x"].get<double>()) + " " + std::to_string(c.card["y"].get<double>()) +
               " 2");
    waitIdle();
  }
  eng::Point columnSpot(int column) {
    auto m = table()["columnMarks"][column - 1];
    return {m["x"].get<double>(), m["y"].get<double>()};
  }
  eng::Point slotSpot(int slot) {
    auto m = table()["slotMarks"][slot - 1];
    return {m["x"].get<double>(), m["y"].get<double>()};
  }
  // Taps a game control by its name: "menu", "undo", "restart" or "new".
  void press(const std::string& name) {
    const nlohmann::json buttons = table()["controls"]["buttons"];
    for (const auto& b : buttons)
      if (b["name"] == name) {
        game->send("tap " + std::to_string(b["x"].get<double>()) + " " + std::to_string(b["y"].get<double>()));
        return;
      }
    throw std::runtime_error("no control " + name);
  }
  // From a resumed table, the new-game control deals a fresh game; returns at the moment the
  // new game screen is built.
  void newDeal(const std::vector<std::string>& options = {"--size", "768x1024"}) {
    resume(SavedTable{}, options, 0);
    game->wait(3000);
    press("new");
    game->wait(300);  // the press feedback
  }

  // A fresh documents folder (and no game running in it).
  void freshRun() {
    game.reset();
    dirs = std::make_unique<GameRun>();
  }

  std::unique_ptr<GameRun> dirs = std::make_unique<GameRun>();
  std::unique_ptr<ControlSession> game;
};

// A table of 51 cards on the foundations with the King of hearts alone in column 1.
inline SavedTable oneCardShort() {
  SavedTable t;
  t.stash[0] = SavedTable::foundationUpTo(4, 12);
  t.stash[1] = SavedTable::foundationUpTo(3, 12);
  t.stash[2] = SavedTable::foundationUpTo(2, 12);
  t.stash[3] = SavedTable::foundationUpTo(1, 11);
  t.stack[0] = {"112"};
  t.time = 100;
  return t;
}

inline std::array<std::vector<std::string>, 16> piles(const nlohmann::json& table) {
  std::array<std::vector<std::string>, 16> out;
  for (int i = 0; i < 8; ++i) out[i] = codes(table["stack"][i]), out[8 + i] = codes(table["stash"][i]);
  return out;
}

}  // namespace plenwick::scenario
