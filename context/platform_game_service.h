#pragma once
// The platform's game service (achievements and leaderboards); the desktop build's stand-in is
// LocalGameService (local_game_service.h).
#include <functional>
#include <string>

#include "model/game_service_port.h"

namespace plenwick {

struct GamePlayer {
  std::string playerID;
  std::string alias;
};

class PlatformGameService : public model::GameServicePort {
 public:
  // Starts the service; `onPlayer` receives the local player once the player is known.
  virtual void init(const std::string& provider, std::function<void(const GamePlayer&)> onPlayer) = 0;
};

}  // namespace plenwick
