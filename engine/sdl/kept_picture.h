#pragma once
// A group's children drawn once into a picture of their own (display.h: `keptAsPicture`), for
// the renderer to copy while only the group's place changes.
#include <SDL.h>

#include <vector>

#include "engine/core/geometry.h"

namespace eng {

struct KeptPicture {
  SDL_Texture* tex = nullptr;  // none when nothing of the group shows
  unsigned owner = 0;          // the drawer that made it
  unsigned long long key = 0;  // what it was made of (keptPictureKey)
  int dx = 0, dy = 0, w = 0, h = 0;  // its place from the group's rounded origin, in pixels
  KeptPicture() = default;
  KeptPicture(const KeptPicture&) = delete;
  KeptPicture& operator=(const KeptPicture&) = delete;
  ~KeptPicture() {
    if (tex) SDL_DestroyTexture(tex);
  }
};

// What a kept picture depends on: its children's state within the group, the scale and turn
// it is drawn at (pixels per unit) and its opacity.
unsigned long long keptPictureKey(unsigned long long childrenState, const Affine& toPixels, float alpha);

// Drawing into a picture that starts transparent leaves its colours multiplied by their own
// opacity where they cover less than all of it; divided back, the picture blends onto the
// screen as its children would. The pixels are ARGB8888.
void unmultiply(std::vector<Uint32>& pixels);

}  // namespace eng
