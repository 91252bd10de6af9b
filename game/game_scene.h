#pragma once
// The game scene: the table, its cards and controls.
#include <memory>

#include "engine/core/scenes.h"
#include "shell/context/app_context.h"

namespace plenwick {

std::unique_ptr<eng::Scene> makeGameScene(AppContext& app);

}  // namespace plenwick
