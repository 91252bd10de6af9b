#pragma once
// The settings screen behind the menu's port.
#include <memory>

#include "app_services/app_context.h"
#include "menu/settings_screen_port.h"
#include "settings_screen/locked_actions.h"

namespace plenwick {

std::unique_ptr<SettingsScreenPort> makeSettingsScreenPort(AppContext& app, SettingsLinks links);

}  // namespace plenwick
