#pragma once
// SDL's software renderer fills a blended triangle through a temporary surface the size of the
// triangle's box: made, cleared, filled and blended onto the target, one triangle at a time. The
// triangles of a fan reach from its centre to its rim, so their boxes add up to several times
// the fan's own box (a card's rounded dimmer: some forty of them). FanFill fills the whole fan
// unblended into one surface of its own, with SDL's same rasteriser, and blends that onto the
// target once. The pixels are the same: a fan whose triangles all turn one way covers each
// pixel once (the rasteriser's top-left rule gives an edge's pixels to one side), and the one
// blend is the one SDL's temporary gets.
#include <SDL.h>

#include <vector>

namespace eng {

class FanFill {
 public:
  explicit FanFill(SDL_Renderer* renderer);
  ~FanFill();
  FanFill(const FanFill&) = delete;
  FanFill& operator=(const FanFill&) = delete;

  // Fills the fan `v` (the centre first, then the rim in order, one colour) with `blend`, as
  // SDL_RenderGeometry would fill its triangles (0, i, i + 1). Returns false, having drawn
  // nothing, where this could leave other pixels than SDL would (another renderer, a fan that
  // folds over itself, one SDL would draw in part as rectangles, a rim left of or above the
  // target): the caller hands those to SDL.
  bool draw(const std::vector<SDL_Vertex>& v, SDL_BlendMode blend);

 private:
  bool targetTakesArgbBlend() const;
  bool ensureScratch(int w, int h);

  SDL_Renderer* renderer_;
  bool software_ = false;
  SDL_Surface* scratch_ = nullptr;  // the fan, unblended
  SDL_Renderer* scratchRenderer_ = nullptr;
  SDL_Texture* upload_ = nullptr;  // the fan on its way to the target
  int w_ = 0, h_ = 0;
};

}  // namespace eng
