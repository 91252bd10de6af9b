/*
 * Turns SDL's display orientation numbers and key presses into the app's own DeviceOrientation and
 * Key values, answering nullopt for whatever has no counterpart.
 */
#include "engine/sdl/sdl_event_words.h"

namespace eng {

std::optional<DeviceOrientation> orientationFromSdl(int orientation) {
  switch (orientation) {
    case SDL_ORIENTATION_PORTRAIT: return DeviceOrientation::Portrait;
    case SDL_ORIENTATION_PORTRAIT_FLIPPED: return DeviceOrientation::PortraitUpsideDown;
    case SDL_ORIENTATION_LANDSCAPE: return DeviceOrientation::LandscapeRight;
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED: return DeviceOrientation::LandscapeLeft;
    default: return std::nullopt;  // unknown: the device lies flat
  }
}

std::optional<Key> listenedKey(const SDL_Keysym& key, bool typing) {
  const SDL_Keycode sym = key.sym;
  if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK || sym == SDLK_BACKSPACE) return Key::back();
  if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) return Key::enter();
  // SDL numbers F1 to F12 in one run, so F1 gives 1 and F12 gives 12.
  if (sym >= SDLK_F1 && sym <= SDLK_F12) return Key::function(static_cast<int>(sym - SDLK_F1) + 1);
  if (sym < SDLK_a || sym > SDLK_z || (key.mod & (KMOD_ALT | KMOD_GUI))) return std::nullopt;
  const char letter = static_cast<char>(sym);
  // Ctrl is looked at before typing, so Ctrl with a letter is still heard while a field takes
  // text.
  if (key.mod & KMOD_CTRL) return Key::ctrl(letter);
  return typing ? std::nullopt : std::optional<Key>(Key::plain(letter));
}

}  // namespace eng
