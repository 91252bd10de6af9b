#pragma once
// Colour arithmetic shared by the renderer, its picture cache and the loops that draw straight
// into a surface's pixels.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/display.h"

namespace eng {

// x / 255 for x up to 65534, without a division.
inline Uint32 over255(Uint32 x) { return (x + 1 + (x >> 8)) >> 8; }

// A surface of 32-bit pixels with its red, green and blue bytes where ARGB8888 has them: the
// layout the pixel loops that draw straight into a surface read and write.
inline bool hasArgbLayout(const SDL_Surface* s) {
  const SDL_PixelFormat* f = s ? s->format : nullptr;
  return f && f->BytesPerPixel == 4 && f->Rmask == 0x00FF0000u && f->Gmask == 0x0000FF00u && f->Bmask == 0x000000FFu;
}

// 0..1 to 0..255, rounded and clamped.
inline Uint8 colourByte(double v) { return static_cast<Uint8>(std::clamp(std::lround(v * 255.0), 0L, 255L)); }

// Luminance-preserving hue rotation of an RGB colour by `deg` degrees.
inline Color rotateHue(Color c, double deg) {
  double r = deg * M_PI / 180, cs = std::cos(r), sn = std::sin(r);
  double m[9] = {0.213 + cs * 0.787 - sn * 0.213, 0.715 - cs * 0.715 - sn * 0.715, 0.072 - cs * 0.072 + sn * 0.928,
                 0.213 - cs * 0.213 + sn * 0.143, 0.715 + cs * 0.285 + sn * 0.140, 0.072 - cs * 0.072 - sn * 0.283,
                 0.213 - cs * 0.213 - sn * 0.787, 0.715 - cs * 0.715 + sn * 0.715, 0.072 + cs * 0.928 + sn * 0.072};
  auto cl = [](double v) { return static_cast<float>(std::clamp(v, 0.0, 1.0)); };
  return {cl(m[0] * c.r + m[1] * c.g + m[2] * c.b), cl(m[3] * c.r + m[4] * c.g + m[5] * c.b),
          cl(m[6] * c.r + m[7] * c.g + m[8] * c.b), c.a};
}

}  // namespace eng
