#pragma once
// The collections overview scene.
#include <memory>

#include "engine/core/scenes.h"
#include "app_services/app_context.h"

namespace plenwick {

std::unique_ptr<eng::Scene> makeCollectionsScene(AppContext& app);

}  // namespace plenwick
