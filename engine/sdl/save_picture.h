#pragma once
// Writes a captured screen: PNG, or for a ".jpg" path a JPEG of quality 65 at most 1024 pixels
// wide (the error reporter's screenshot).
#include <SDL.h>

#include <string>

namespace eng {

// false with the reason in *error when it cannot be written.
bool savePicture(SDL_Surface* surface, const std::string& path, std::string* error);

}  // namespace eng
