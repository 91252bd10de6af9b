#include "engine/sdl/sdl_renderer.h"

// Pictures drawn by our own code straight into the window's (or the offscreen surface's) pixels,
// where SDL's software renderer would be several times slower.
#include "engine/sdl/added_picture.h"

#include <cmath>

namespace eng {

// The own surface when it is the target, with SDL's drawing so far on it and its clip: to be
// drawn on straight; null when SDL is to draw.
SDL_Surface* SdlRenderer::straightTarget(SDL_Rect* clip) {
  if (!ownSurface_ || SDL_GetRenderTarget(renderer_)) return nullptr;
  SDL_Surface* surface = ownSurface_();
  if (!surface || SDL_MUSTLOCK(surface)) return nullptr;
  SDL_RenderFlush(renderer_);
  *clip = SDL_Rect{0, 0, surface->w, surface->h};
  if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, clip);
  return surface;
}

// The texture's pixels made ready to be drawn straight, made at its first such draw; null when
// there is no own surface or they cannot be read.
const AddedPicture* SdlRenderer::straightPicture(const Texture& t) {
  if (!ownSurface_) return nullptr;
  if (!t.addedAsked) t.added = AddedPicture::of(t.tex), t.addedAsked = true;
  return t.added.get();
}

// Adds a whole picture straight into the own surface's pixels; false when SDL is to draw it.
bool SdlRenderer::addStraight(const Texture& t, const Affine& m, double w, double h, SDL_Color c) {
  const AddedPicture* picture = straightPicture(t);
  SDL_Rect clip;
  SDL_Surface* surface = picture ? straightTarget(&clip) : nullptr;
  return surface && addPicture(surface, clip, *picture, m, w, h, c);
}

// Lays a turned picture (the part `uv` of its texture, in fractions) straight over the own
// surface's pixels: SDL's software renderer draws it as triangles, several times slower (every
// card lies turned a little). False when SDL is to draw it, as it draws every upright one.
bool SdlRenderer::blendStraight(const Texture& t, const Affine& m, double w, double h, const SDL_FRect& uv,
                                SDL_Color c) {
  const AddedPicture* picture = m.b == 0 && m.c == 0 ? nullptr : straightPicture(t);
  SDL_Rect clip;
  SDL_Surface* surface = picture ? straightTarget(&clip) : nullptr;
  if (!surface) return false;
  const int x0 = static_cast<int>(std::lround(uv.x * t.w)), y0 = static_cast<int>(std::lround(uv.y * t.h));
  const SDL_Rect part{x0, y0, static_cast<int>(std::lround((uv.x + uv.w) * t.w)) - x0,
                      static_cast<int>(std::lround((uv.y + uv.h) * t.h)) - y0};
  return blendPicture(surface, clip, *picture, part, m, w, h, c);
}

}  // namespace eng
