#pragma once
// The desktop build's game service: a local stand-in that logs the player in at once and keeps
// what it is sent in a file of the documents folder, written whole or not at all.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "context/platform_game_service.h"

namespace plenwick {

class LocalGameService : public PlatformGameService {
 public:
  // The local player's id is made from the device id unless playerId names one.
  LocalGameService(std::filesystem::path file, std::string deviceId, std::string playerId = "")
      : file_(std::move(file)), deviceId_(std::move(deviceId)), playerId_(std::move(playerId)) {}
  void init(const std::string& provider, std::function<void(const GamePlayer&)> onPlayer) override;
  void submitScore(const std::string& leaderboard, std::int64_t value) override;
  void unlockAchievement(const std::string& achievement) override;

 private:
  void append(const std::string& kind, const std::string& name, std::int64_t value);
  std::filesystem::path file_;
  std::string deviceId_;
  std::string playerId_;
  nlohmann::json doc_ = nlohmann::json::object();  // the file's achievements and scores
  bool loaded_ = false;
};

}  // namespace plenwick
