#pragma once
// The game scene: the table, its cards and controls.
#include <memory>

namespace eng {
class Scene;
}

namespace plenwick {

struct AppContext;
class PlatformGameService;

// `gameService` receives the victory's results while the player is signed in (may be null).
std::unique_ptr<eng::Scene> makeGameScene(AppContext& app, PlatformGameService* gameService);

}  // namespace plenwick
