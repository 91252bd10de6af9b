#pragma once
// The settings screen behind the menu's port.
#include <memory>

#include "context/app_context.h"
#include "screens/menu/settings_screen_port.h"
#include "screens/settings/locked_actions.h"

namespace plenwick {

std::unique_ptr<SettingsScreenPort> makeSettingsScreenPort(AppContext& app, SettingsLinks links);

}  // namespace plenwick
