#pragma once
// The main menu scene.
#include <memory>

#include "engine/core/scenes.h"
#include "app_services/app_context.h"
#include "settings_screen/locked_actions.h"

namespace plenwick {

// `links` are where the settings screen's rating and support rows lead.
std::unique_ptr<eng::Scene> makeMenuScene(AppContext& app, SettingsLinks links = {});

}  // namespace plenwick
