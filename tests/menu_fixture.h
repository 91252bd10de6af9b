#pragma once
// The main menu driven through the headless binary: a fixture that starts the app through the
// intro into the menu and presses the menu's buttons by the names its dump gives them.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/control_session.h"
#include "tests/scenario_support.h"
#include "tests/stored_settings.h"

namespace plenwick::scenario {

// Taps the menu's button `name` (a main button's translation key, a bottom-row name, or a button
// of the open panel).
inline void tapMenuButton(ControlSession& session, const std::string& name) {
  const nlohmann::json menu = session.dump()["menu"];
  std::vector<nlohmann::json> buttons(menu["buttons"].begin(), menu["buttons"].end());
  if (menu["panel"].is_object())
    for (const auto& b : menu["panel"]["buttons"]) buttons.push_back(b);
  // a panel's buttons lie above the menu's
  for (auto it = buttons.rbegin(); it != buttons.rend(); ++it)
    if ((*it)["name"] == name) {
      session.send("tap " + std::to_string((*it)["x"].get<double>()) + " " + std::to_string((*it)["y"].get<double>()));
      return;
    }
  throw std::runtime_error("no menu button " + name);
}

class MenuScreen : public ::testing::Test {
 protected:
  static constexpr long long kNoon = 1766491200;  // 2025-12-23 12:00 UTC
  static constexpr double kPressed = 400;          // the press feedback has completed

  void settings(const std::map<std::string, SettingValue>& values) { storeSettings(dirs->documents(), values); }
  SettingValue stored(const std::string& key) { return storedSetting(dirs->documents(), settingNamed(key)); }
  // Starts the app, lets the intro play and waits until the menu shows and its back key acts.
  void open(std::vector<std::string> options = {"--size", "768x1024"}) {
    options.push_back("--now");
    options.push_back(std::to_string(kNoon));
    session = std::make_unique<ControlSession>(dirs->documents().string(), options);
    constexpr double kAtMost = 15000, kStep = 100;
    for (double waited = 0; waited < kAtMost; waited += kStep) {
      session->wait(kStep);
      if (session->dump()["scene"] == "menu") {
        session->wait(600);  // the back key is attached 500 ms after the menu is in
        return;
      }
    }
    throw std::runtime_error("the menu never showed");
  }
  nlohmann::json menu() { return session->dump()["menu"]; }
  void press(const std::string& name, double wait = kPressed) {
    tapMenuButton(*session, name);
    session->wait(wait);
  }
  // The label shown on a main button.
  std::string labelOf(const std::string& key) {
    const nlohmann::json tree = session->dump()["tree"];
    const auto* button = findNamed(tree, key);
    if (!button) throw std::runtime_error("no button " + key);
    return (*button)["children"][1].value("name", "");
  }

  // A fresh documents folder (and no app running in it).
  void freshRun() {
    session.reset();
    dirs = std::make_unique<GameRun>();
  }

  std::unique_ptr<GameRun> dirs = std::make_unique<GameRun>();
  std::unique_ptr<ControlSession> session;
};

}  // namespace plenwick::scenario
