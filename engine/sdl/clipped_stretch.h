#pragma once
// SDL's software renderer draws a scaled picture that reaches past the edge of its target by
// scaling the whole picture into a temporary surface first, then copying the part that shows.
// A table's background drawn wider than the window thus costs a second, larger copy of itself
// on every full frame. ClippedStretch draws the same pixels from the part that shows only, a
// few rows at a time, through one small strip texture.
#include <SDL.h>


namespace eng {

class ClippedStretch {
 public:
  explicit ClippedStretch(SDL_Renderer* renderer);
  ~ClippedStretch();
  ClippedStretch(const ClippedStretch&) = delete;
  ClippedStretch& operator=(const ClippedStretch&) = delete;

  // Pictures must be streaming textures for their pixels to be read here.
  bool wantsReadablePictures() const { return software_; }

  // Draws `picture` over the quad `v` (corners clockwise from the top left, as SDL_RenderGeometry
  // takes them with the indices 0 1 2 0 2 3) within the renderer's clip, pixel for pixel as SDL's
  // software renderer would, when that renderer would scale it through a temporary. Returns
  // false, having drawn nothing, for every other draw: the caller hands those to SDL unchanged.
  bool draw(SDL_Texture* picture, const SDL_Vertex (&v)[4], SDL_BlendMode blend);

 private:
  bool ensureStrip(Uint32 format, int width);

  SDL_Renderer* renderer_;
  bool software_ = false;
  SDL_Texture* strip_ = nullptr;
  Uint32 stripFormat_ = 0;
  int stripWidth_ = 0;
};

}  // namespace eng
