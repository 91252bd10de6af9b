#pragma once
// The main menu scene.
#include <memory>

#include "engine/core/scenes.h"
#include "app_services/app_context.h"

namespace plenwick {

std::unique_ptr<eng::Scene> makeMenuScene(AppContext& app);

}  // namespace plenwick
