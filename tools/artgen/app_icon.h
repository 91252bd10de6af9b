#pragma once
// The app's icon for the desktop (the window's icon, the launcher's): two fanned cards on felt,
// at every size a desktop asks for, into "icons/plenwick-SIZE.png" of the asset folder.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/artgen/asset_plan.h"

namespace artgen {

// The sizes of the desktop's icon themes, in pixels.
inline constexpr std::array<int, 6> kAppIconSizes = {16, 32, 48, 64, 128, 256};

std::string appIconFile(int size);
void planAppIcons(const std::filesystem::path& outDir, const std::string& filter, std::vector<Job>& jobs);

}  // namespace artgen
