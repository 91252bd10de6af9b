#pragma once
// The game scene: the table, its cards and controls.
#include <memory>

#include "engine/core/scenes.h"
#include "app_services/app_context.h"
#include "app_services/platform_game_service.h"

namespace plenwick {

// `gameService` receives the victory's results while the player is signed in (may be null).
std::unique_ptr<eng::Scene> makeGameScene(AppContext& app, PlatformGameService* gameService);

}  // namespace plenwick
