#pragma once
// The desktop build's game service: a local stand-in that logs the player in at once and keeps
// what it is sent in a file of the documents folder, written whole or not at all.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "context/platform_game_service.h"

namespace plenwick {

class LocalGameService : public PlatformGameService {
 public:
  // The local player's id is made from the device id unless playerId names one.
  LocalGameService(std::filesystem::path file, std::string deviceId, std::string playerId = "");
  ~LocalGameService() override;
  void init(const std::string& provider, std::function<void(const GamePlayer&)> onPlayer) override;
  void submitScore(const std::string& leaderboard, std::int64_t value) override;
  void unlockAchievement(const std::string& achievement) override;

 private:
  void append(const std::string& kind, const std::string& name, std::int64_t value);
  std::filesystem::path file_;
  std::string deviceId_;
  std::string playerId_;
  std::unique_ptr<nlohmann::json> doc_;  // the file's achievements and scores, once read
};

}  // namespace plenwick
