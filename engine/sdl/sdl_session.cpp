#include "engine/sdl/sdl_session.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>

namespace eng {

SdlSession::SdlSession(const std::string& assetRoot, const FontTable& fonts, bool headless) {
  if (headless) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
  // SIGTERM and SIGINT are the engine's own (stop_signal.h); SDL's handlers would turn them into
  // quit events that a headless run never reads
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  Uint32 flags = SDL_INIT_EVENTS | SDL_INIT_TIMER | (headless ? 0 : SDL_INIT_VIDEO);
  if (SDL_Init(flags) != 0) {
    error_ = std::string("SDL could not start: ") + SDL_GetError();
    return;
  }
  started_ = true;
  int formats = IMG_INIT_PNG | IMG_INIT_JPG;
  if ((IMG_Init(formats) & formats) != formats) {
    error_ = std::string("cannot read PNG and JPEG pictures: ") + IMG_GetError();
    return;
  }
  if (TTF_Init() != 0) {
    error_ = std::string("cannot draw text: ") + TTF_GetError();
    return;
  }
  text_ = std::make_unique<SdlTextEngine>(assetRoot, fonts);
  images_ = std::make_unique<SdlImageInfo>(assetRoot);
  audio_ = std::make_unique<SdlAudio>(assetRoot, false);
  native_ = std::make_unique<SdlNative>(headless);
}

SdlSession::~SdlSession() {
  native_.reset();
  audio_.reset();
  images_.reset();
  text_.reset();
  if (!started_) return;
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
}

Services SdlSession::services() { return {text_.get(), images_.get(), audio_.get(), native_.get()}; }

}  // namespace eng
