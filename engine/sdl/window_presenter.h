#pragma once
// How a frame reaches the window. The software renderer draws into the window's own pixels,
// which stay between frames: only the boxes drawn are put on the screen. OpenGL on a CPU
// rasteriser copies the boxes drawn from a back buffer it never swaps (gl_sub_present.h). Any
// other renderer draws into a kept frame and presents it whole.
#include <SDL.h>

#include <memory>

#include "engine/sdl/frame_cache.h"
#include "engine/sdl/gl_sub_present.h"
#include "engine/sdl/sdl_renderer.h"

namespace eng {

class WindowPresenter {
 public:
  WindowPresenter(SDL_Window* window, SDL_Renderer* renderer, SdlRenderer& drawer);

  // What draws a frame only where it changed, into what this presenter shows.
  FrameCache& frames() { return *frames_; }
  // Shows what the last update of `frames()` drew; false when the window no longer holds the
  // frame, so that the next one is to be drawn whole.
  [[nodiscard]] bool present();

 private:
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  bool software_;  // the renderer draws into the window's own pixels
  std::unique_ptr<GlSubPresent> subPresent_;  // OpenGL shown a box at a time, its pixels kept
  std::unique_ptr<FrameCache> frames_;  // what was drawn, so that a frame draws only what changed
};

}  // namespace eng
