#pragma once
// The content of the standard settings catalogue.
#include <vector>

#include "storage/settings_catalogue.h"

namespace plenwick::catalogue_data {

std::vector<SettingsGroup> groups();
SettingsPrefs screenColours();

}  // namespace plenwick::catalogue_data
