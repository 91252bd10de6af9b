#include "engine/sdl/offscreen_target.h"

#include "engine/core/stop_signal.h"
#include "engine/sdl/save_picture.h"

#include <cstdlib>

namespace eng {

void OffscreenTarget::release() {
  frames_.reset();
  drawer_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_), renderer_ = nullptr;
  if (surface_) SDL_FreeSurface(surface_), surface_ = nullptr;
  std::free(pixels_), pixels_ = nullptr;
  if (window_) SDL_DestroyWindow(window_), window_ = nullptr;
  kind_.clear();
}

bool OffscreenTarget::ensure(Runtime& rt, const std::string& kind) {
  int w = rt.device().pixelWidth, h = rt.device().pixelHeight;
  if (drawer_ && kind_ == kind && w_ == w && h_ == h) return true;
  release();
  if (kind == "opengl") {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    window_ = SDL_CreateWindow("offscreen", 0, 0, w, h, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_) return false;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  } else {
    // pages the system zeroes as they are first drawn on: a huge target costs nothing until its
    // first clear, which a stop signal can cut short
    pixels_ = std::calloc(std::size_t(w) * std::size_t(h), 4);
    if (!pixels_) return false;
    surface_ = SDL_CreateRGBSurfaceWithFormatFrom(pixels_, w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) return false;
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
  }
  if (!renderer_) return false;
  drawer_ = std::make_unique<SdlRenderer>(renderer_, assetRoot_, text_);
  drawer_->setImageSuffix(rt.imageSuffix());
  drawer_->setPictureDecoder(decoder_);
  if (surface_) drawer_->setOwnSurface([surface = surface_] { return surface; });
  // a surface keeps its pixels; the hidden window's back buffer does not
  frames_ = std::make_unique<FrameCache>(renderer_, *drawer_, surface_ != nullptr, SDL_PIXELFORMAT_ARGB8888);
  kind_ = kind;
  w_ = w;
  h_ = h;
  return true;
}

bool OffscreenTarget::draw(Runtime& rt, const std::string& kind) {
  if (!ensure(rt, kind)) return false;
  drawer_->uploadReadyPictures();
  const FrameCache::Drawn drawn = frames_->update(rt.stage(), rt.content());
  if (drawn == FrameCache::Drawn::Stopped) return false;
  if (drawn != FrameCache::Drawn::Nothing) frames_->present();
  SDL_RenderFlush(renderer_);
  if (kind_ == "opengl") {
    // reading one pixel waits for the GPU to finish the frame
    Uint32 px;
    SDL_Rect r{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, &px, 4);
  }
  return true;
}

plenwick::Result<void> OffscreenTarget::screenshot(Runtime& rt, const std::string& path) {
  if (!draw(rt, "software")) return plenwick::Result<void>::failure(stopSignal() ? "stopped by a signal" : SDL_GetError());
  return savePicture(surface_, path);
}

}  // namespace eng
