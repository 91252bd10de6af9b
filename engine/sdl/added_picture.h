#pragma once
// SDL's software renderer adds a picture (Blend::Add) through its general triangle and scaled
// copy code, some divisions and branches a pixel, reading the picture at its full size however
// small it is drawn: the victory's fireworks, hundreds of large sparks over one another, cost it
// over 100 ms a frame at 1920x1080. Here an added picture is drawn straight into the target's
// pixels instead: from a premultiplied copy halved (box filtered) as often as its drawn size
// lets it be, nearest texel, upright or turned, only the span of each row that is not empty.
// A turned picture laid over (a card lies turned a little) is drawn the same way, for the same
// reason. Each pixel takes its texel from where it lies alone, so a part drawn within a clip
// equals the same part of the whole.
#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/core/geometry.h"

namespace eng {

// A picture made ready to be drawn straight into pixels: premultiplied (its alpha byte kept;
// an addition leaves the target's alpha as it was), and halved again and again.
struct AddedPicture {
  struct Level {
    int w = 0, h = 0;
    std::vector<Uint32> pixels;  // ARGB8888, row after row
    // per row, the first texel that is not empty (all bytes 0) and the one past the last
    // (equal: none); and the same per column
    std::vector<std::pair<int, int>> lit, litColumns;
  };
  std::vector<Level> levels;  // levels[0] at the picture's own size, then each half the one before

  // Null when the texture's pixels cannot be read (not a streaming ARGB8888 texture).
  static std::shared_ptr<AddedPicture> of(SDL_Texture* texture);
  // From pixels: ARGB8888, `pitch` bytes a row.
  static std::shared_ptr<AddedPicture> of(const void* pixels, int w, int h, int pitch);
};

// Adds `picture`, laid over [0, w] x [0, h] and put on the target by `m` (in pixels), tinted
// by `colour` (its alpha the opacity), to `target`'s pixels within `clip`. False, having drawn
// nothing, when `target` is not a surface of 32-bit pixels with red, green and blue bytes as
// ARGB8888 has them (the caller then has SDL draw it).
bool addPicture(SDL_Surface* target, const SDL_Rect& clip, const AddedPicture& picture, const Affine& m, double w,
                double h, SDL_Color colour);

// Lays `part` of `picture` (its own texels), laid over [0, w] x [0, h] and put on the target by
// `m`, over `target`'s pixels within `clip`, tinted by `colour` and as see-through as its alpha
// says, as SDL's software renderer blends a turned picture (within a level or two). Halved
// copies serve only the whole picture. False as for addPicture.
bool blendPicture(SDL_Surface* target, const SDL_Rect& clip, const AddedPicture& picture, const SDL_Rect& part,
                  const Affine& m, double w, double h, SDL_Color colour);

}  // namespace eng
