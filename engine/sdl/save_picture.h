#pragma once
// Writes a captured screen: PNG, or for a ".jpg" path a JPEG of quality 65 at most 1024 pixels
// wide (the error reporter's screenshot).
#include <SDL.h>

#include <string>

#include "base/result.h"

namespace eng {

plenwick::Result<void> savePicture(SDL_Surface* surface, const std::string& path);

}  // namespace eng
