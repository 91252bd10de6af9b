#pragma once
// SDL's keys and display orientations in the app's words (engine/core/key_names.h, device.h).
#include <SDL.h>

#include <optional>

#include "engine/core/key_names.h"
#include "engine/core/device.h"

namespace eng {

// The platform names of SDL's display orientations (phones and tablets report them).
std::optional<DeviceOrientation> orientationFromSdl(int orientation);

// The key listeners hear for a pressed key (key_names.h); none for a key that is no shortcut.
// A letter with Ctrl is a shortcut of the screen showing; a letter alone too, unless a field
// takes typing.
std::optional<Key> listenedKey(const SDL_Keysym& key, bool typing);

}  // namespace eng
