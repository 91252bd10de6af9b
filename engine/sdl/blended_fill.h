#pragma once
// A see-through colour laid over a rectangle of a surface's pixels, with exactly the
// arithmetic of SDL's software fill (each byte: its value times 255 - alpha, over 255, plus
// the colour times alpha, over 255), eight bytes at a time: SDL's own takes a division a
// byte, and a cover over a 1920x1080 window every frame of the victory cost it 3 to 4 ms.
#include <SDL.h>

namespace eng {

// Blends `colour` over `rect` within `clip`. False, having drawn nothing, when `target` is not
// a surface of 32-bit pixels with its red, green and blue bytes where ARGB8888 has them.
bool blendFill(SDL_Surface* target, const SDL_Rect& clip, const SDL_Rect& rect, SDL_Color colour);

}  // namespace eng
