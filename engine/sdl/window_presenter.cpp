#include "engine/sdl/window_presenter.h"

#include "engine/sdl/renderer_choice.h"

namespace eng {

WindowPresenter::WindowPresenter(SDL_Window* window, SDL_Renderer* renderer, SdlRenderer& drawer)
    : window_(window), renderer_(renderer), software_(drawsInSoftware(renderer)) {
  // the software renderer draws into the window's own pixels, and added and turned pictures
  // are drawn straight into them; OpenGL's back buffer keeps its pixels only where it is never
  // swapped
  if (software_) drawer.setOwnSurface([window] { return SDL_GetWindowSurface(window); });
  if (!software_) subPresent_ = GlSubPresent::forWindow(window_, renderer_);
  frames_ = std::make_unique<FrameCache>(renderer_, drawer, software_ || subPresent_,
                                         software_ ? SDL_GetWindowPixelFormat(window_) : Uint32(SDL_PIXELFORMAT_ARGB8888));
}

// The software renderer's present would put the whole window surface on the screen: only the
// boxes drawn need to reach it.
bool WindowPresenter::present() {
  const std::vector<SDL_Rect>& boxes = frames_->drawnBoxes();
  if (software_ && !boxes.empty()) {
    SDL_RenderFlush(renderer_);
    if (SDL_UpdateWindowSurfaceRects(window_, boxes.data(), static_cast<int>(boxes.size())) == 0) return true;
  }
  if (subPresent_) return subPresent_->present(boxes);
  frames_->present();
  SDL_RenderPresent(renderer_);
  return true;
}

}  // namespace eng
