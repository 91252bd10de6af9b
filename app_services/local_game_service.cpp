/*
 * Keeps scores and achievements in one JSON file. Both public calls go through append(), which
 * reads the whole document, changes one list and writes everything back through a temporary file.
 */
#include "app_services/local_game_service.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace plenwick {

void LocalGameService::init(const std::string&, std::function<void(const GamePlayer&)> onPlayer) {
  // Calls back before returning. A device id shorter than twelve characters is used whole.
  if (onPlayer) onPlayer({playerId_.empty() ? "local-" + deviceId_.substr(0, 12) : playerId_, "Player"});
}

void LocalGameService::append(const std::string& kind, const std::string& name, std::int64_t value) {
  nlohmann::json doc = nlohmann::json::object();
  {
    std::ifstream in(file_);
    std::stringstream ss;
    if (in) ss << in.rdbuf();
    // With exceptions off, a missing or malformed file parses to a non-object, and the document
    // starts empty.
    auto parsed = nlohmann::json::parse(ss.str(), nullptr, false);
    if (parsed.is_object()) doc = std::move(parsed);
  }
  if (kind == "achievement") {
    auto& list = doc["achievements"];
    if (!list.is_array()) list = nlohmann::json::array();
    for (const auto& a : list)
      if (a == name) return;
    list.push_back(name);
  } else {
    auto& list = doc["scores"];
    if (!list.is_array()) list = nlohmann::json::array();
    list.push_back({{"leaderboard", name}, {"value", value}});
  }
  std::filesystem::path tmp = file_;
  tmp += ".tmp";
  {
    std::ofstream out(tmp);
    out << doc.dump(1) << "\n";
  }
  std::error_code ec;
  std::filesystem::rename(tmp, file_, ec);
}

void LocalGameService::submitScore(const std::string& leaderboard, std::int64_t value) {
  append("score", leaderboard, value);
}

void LocalGameService::unlockAchievement(const std::string& achievement) { append("achievement", achievement, 0); }

}  // namespace plenwick
