#pragma once
// A game service that records every call, in order, as "score <board> <value>" or
// "unlock <achievement>".
#include <string>
#include <vector>

#include "model/game_service_port.h"

namespace plenwick::model::testing {

class RecordingGameService : public GameServicePort {
 public:
  void submitScore(const std::string& leaderboard, std::int64_t value) override {
    calls.push_back("score " + leaderboard + " " + std::to_string(value));
  }
  void unlockAchievement(const std::string& achievement) override {
    calls.push_back("unlock " + achievement);
  }

  std::vector<std::string> calls;
};

}  // namespace plenwick::model::testing
