#pragma once
// Screenshots reach their file whole or not at all: the picture is encoded in memory first, then
// written with every write checked, so a full disk is an error rather than an empty file.
#include <string>

#include "base/result.h"

struct SDL_Surface;

namespace eng {

// Saves the surface as a PNG at path.
plenwick::Result<void> savePng(SDL_Surface* surface, const std::string& path);

}  // namespace eng
