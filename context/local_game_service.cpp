/*
 * Keeps achievements and scores in one JSON file on the device. Both public calls end in append,
 * which reads the file on first use, adds to the document in memory and writes the whole of it
 * back.
 */
#include "context/local_game_service.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "base/failure_log.h"
#include "base/small_file.h"

namespace plenwick {

LocalGameService::LocalGameService(std::filesystem::path file, std::string deviceId, std::string playerId)
    : file_(std::move(file)), deviceId_(std::move(deviceId)), playerId_(std::move(playerId)) {}

LocalGameService::~LocalGameService() = default;

void LocalGameService::init(const std::string&, std::function<void(const GamePlayer&)> onPlayer) {
  // Without a player id, one is made from the first 12 characters of the device id, or all of a
  // shorter one. The callback runs before init returns.
  if (onPlayer) onPlayer({playerId_.empty() ? "local-" + deviceId_.substr(0, 12) : playerId_, "Player"});
}

void LocalGameService::append(const std::string& kind, const std::string& name, std::int64_t value) {
  if (!doc_) {
    // Read once: what a failed write could not keep stays here and goes with the next one.
    const auto text = readSmallFile(file_);
    // Exceptions are off, so malformed text gives a discarded value, which is not an object.
    auto parsed = nlohmann::json::parse(text.value_or(""), nullptr, false);
    doc_ = std::make_unique<nlohmann::json>(nlohmann::json::object());
    if (parsed.is_object()) *doc_ = std::move(parsed);
    else if (text) logFailure(file_.string(), "is not a JSON object; the achievements and scores start afresh");
  }
  nlohmann::json& doc = *doc_;
  if (kind == "achievement") {
    auto& list = doc["achievements"];
    if (!list.is_array()) list = nlohmann::json::array();
    // An achievement is stored once, and a repeat returns before the write; scores are added each
    // time, even equal ones.
    for (const auto& a : list)
      if (a == name) return;
    list.push_back(name);
  } else {
    auto& list = doc["scores"];
    if (!list.is_array()) list = nlohmann::json::array();
    list.push_back({{"leaderboard", name}, {"value", value}});
  }
  // The replace handler swaps invalid UTF-8 for a substitute character where dump would otherwise
  // throw.
  const std::string text = doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  if (const Result<void> written = writeFileAtomically(file_, text); !written.ok())
    logFailureOnce(file_.string(), "cannot be written (" + written.error() + "); what it is sent is kept until it can");
}

void LocalGameService::submitScore(const std::string& leaderboard, std::int64_t value) {
  append("score", leaderboard, value);
}

void LocalGameService::unlockAchievement(const std::string& achievement) { append("achievement", achievement, 0); }

}  // namespace plenwick
