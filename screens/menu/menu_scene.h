#pragma once
// The main menu scene.
#include <memory>

#include "engine/core/scenes.h"
#include "screens/menu/menu_options.h"
#include "context/app_context.h"

namespace plenwick {

std::unique_ptr<eng::Scene> makeMenuScene(AppContext& app, MenuOptions options = {});

}  // namespace plenwick
