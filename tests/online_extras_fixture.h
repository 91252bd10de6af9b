#pragma once
// The online extras of the menu against a real plenwick-service: a start of an install played to
// its menu with every answer in, and the extras' windows as the dump's "online" member shows them.
#include <gtest/gtest.h>

#include <httplib.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/tests/loopback_server.h"
#include "tests/online_fixture.h"
#include "tests/scenario_support.h"
#include "tests/stored_settings.h"

namespace plenwick::scenario {

// A loopback URL with nothing listening.
inline std::string deadServiceUrl() { return "http://127.0.0.1:" + std::to_string(eng::testing::deadPort()); }

// Starts the game in the install (with these settings stored first) and plays it to its menu:
// the intro, the menu's build and every answer the start asked for.
inline std::unique_ptr<ControlSession> startToMenu(const Install& install, const std::string& host,
                                                  const std::map<std::string, SettingValue>& settings = {},
                                                  std::vector<std::string> options = {}) {
  if (!settings.empty()) storeSettings(install.documents(), settings);
  options.insert(options.end(), {"--size", "768x1024"});
  auto game = install.start(host, host, options);
  // the start's probes and what follows them answered (the headless clock outruns any network)
  for (int step = 0; step < 2; ++step) {
    game->send("settle");
    game->send("wait 200");
  }
  game->send("settle");
  game->send("wait 7100");
  game->send("settle");
  game->send("wait 800");  // the windows' fade
  game->send("settle");
  return game;
}

inline nlohmann::json onlineWindow(ControlSession& game, const std::string& name) {
  return game.dump()["online"][name];
}

// Taps the target `name` of the extras' window `window` and lets its press and fade run.
inline void tapTarget(ControlSession& game, const std::string& window, const std::string& name, double waitMs = 800) {
  const nlohmann::json shown = onlineWindow(game, window);  // kept: the loop reads inside it
  for (const auto& t : shown["targets"])
    if (t["name"] == name) {
      game.send("tap " + std::to_string(t["x"].get<double>()) + " " + std::to_string(t["y"].get<double>()));
      game.send("wait " + std::to_string(waitMs));
      game.send("settle");
      return;
    }
  throw std::runtime_error("the " + window + " window has no " + name);
}

// Taps the menu's button of that name (a bottom-row name or a main button's key).
inline void tapMenuButtonNamed(ControlSession& game, const std::string& name) {
  const nlohmann::json menu = game.dump()["menu"];
  for (const auto& b : menu["buttons"])
    if (b["name"] == name) {
      game.send("tap " + std::to_string(b["x"].get<double>()) + " " + std::to_string(b["y"].get<double>()));
      return;
    }
  throw std::runtime_error("the menu has no button " + name);
}

// Every text the display tree shows, depth first.
inline void collectTexts(const nlohmann::json& node, std::vector<std::string>& out) {
  if (node.value("kind", "") == "text") out.push_back(node.value("name", ""));
  if (node.contains("children"))
    for (const auto& c : node["children"]) collectTexts(c, out);
}
inline bool showsText(ControlSession& game, const std::string& text) {
  std::vector<std::string> texts;
  collectTexts(game.dump()["tree"], texts);
  for (const auto& t : texts)
    if (t == text) return true;
  return false;
}

// The body of a GET of the URL (a page the app would open), or "" when it fails.
inline std::string fetchPage(const std::string& url) {
  const auto hostEnd = url.find('/', url.find("://") + 3);
  httplib::Client client(url.substr(0, hostEnd));
  auto res = client.Get(url.substr(hostEnd));
  return res && res->status == 200 ? res->body : "";
}

}  // namespace plenwick::scenario
