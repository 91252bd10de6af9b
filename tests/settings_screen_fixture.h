#pragma once
// The settings screen driven through the headless binary: the menu's "settings" button opens
// it, rows are found by key or title in the `settings` dump, scrolled into view and tapped.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "storage/settings_store.h"
#include "tests/control_session.h"
#include "tests/scenario_support.h"
#include "tests/stored_settings.h"

namespace plenwick::scenario {

class SettingsScreenTest : public ::testing::Test {
 protected:
  static constexpr long long kNoon = 1766491200;  // 2025-12-23 12:00 UTC
  static constexpr double kFrame = 1000.0 / 60;

  void settings(const std::map<std::string, SettingValue>& values) {
    storeSettings(dirs.documents(), values);
  }
  // Read while the game runs: what a kill at this moment would leave.
  SettingValue stored(const std::string& key) { return storedSetting(dirs.documents(), settingNamed(key)); }

  // Starts the game (the intro plays, then the menu) and opens the settings screen from the menu.
  void openSettings(const std::string& size = "768x1024", const std::vector<std::string>& more = {}) {
    std::vector<std::string> options{"--size", size, "--now", std::to_string(kNoon)};
    options.insert(options.end(), more.begin(), more.end());
    game = std::make_unique<ControlSession>(dirs.documents().string(), options);
    waitFor([this] { return !game->dump()["menu"].is_null(); }, "the menu never showed");
    tapMenuButton("settings");
    waitIdle();
  }
  // Taps the menu's button and waits until its press completes (the button unlocks) and it acts.
  void tapMenuButton(const std::string& name) {
    auto button = [this, &name]() -> nlohmann::json {
      const nlohmann::json menu = game->dump()["menu"];
      for (const auto& b : menu["buttons"])
        if (b["name"] == name) return b;
      throw std::runtime_error("the menu has no button " + name);
    };
    const nlohmann::json b = button();
    tap(b["x"].get<double>(), b["y"].get<double>());
    waitFor([&] { return !button().value("locked", false); }, "the menu's " + name + " button never acted");
  }

  nlohmann::json screen() { return game->dump()["settings"]; }
  int appState() { return game->dump()["cur_app_state"].get<int>(); }
  void tap(double x, double y) { game->send("tap " + std::to_string(x) + " " + std::to_string(y)); }

  template <class Done>
  void waitFor(Done done, const std::string& what) {
    constexpr double kAtMost = 20000;
    for (double waited = 0; waited < kAtMost; waited += 100) {
      if (done()) return;
      game->wait(100);
    }
    throw std::runtime_error(what);
  }
  // Until no slide runs and the list is at rest (or the screen is gone).
  void waitIdle() {
    waitFor(
        [this] {
          auto s = screen();
          return s.is_null() || s.value("idle", false);
        },
        "the settings screen never came to rest");
  }
  void waitGone() {
    waitFor([this] { return screen().is_null(); }, "the settings screen never left");
  }

  // The shown page's row whose key (entry rows) or title (any row) is `name`.
  nlohmann::json row(const std::string& name) {
    const nlohmann::json rows = screen()["rows"];
    for (const auto& r : rows)
      if ((r["kind"] == "entry" && r.value("key", "") == name) || r["title"] == name) return r;
    throw std::runtime_error("no row " + name);
  }
  // Drags the shown list by dy units (negative scrolls towards its end) and lets it settle.
  void scrollBy(double dy) {
    const double x = 384, y = 600;
    game->send("drag " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(x) + " " +
               std::to_string(y + dy) + " 300");
    waitIdle();
  }
  // Scrolls until the row shows whole, then taps it.
  void tapRow(const std::string& name) {
    for (int tries = 0; tries < 40; ++tries) {
      nlohmann::json r = row(name);
      if (r["visible"].get<bool>()) {
        tap(r["x"].get<double>(), r["y"].get<double>());
        return;
      }
      scrollBy(r["y"].get<double>() < 300 ? 300 : -300);
    }
    throw std::runtime_error("row " + name + " never came into view");
  }
  std::size_t soundsPlayed() { return game->dump()["sounds"].size(); }

  GameRun dirs;
  std::unique_ptr<ControlSession> game;
};

}  // namespace plenwick::scenario
