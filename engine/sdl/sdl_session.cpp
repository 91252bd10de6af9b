#include "engine/sdl/sdl_session.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng {

namespace {

// Pictures' pixels are this program's big buffers, and most live for a scene or a frame. Left
// to itself glibc maps each big buffer on its own and then raises that size, and the size its
// heap trims at, to the largest buffer freed so far: later pictures then leave freed holes that
// stay resident. With every buffer in the heap, the picture cache's malloc_trim gives their
// pages back. (A mapping of its own would also fault where SDL's software blitter reads a
// little past a texture's last row.)
constexpr int kLargestHeapBuffer = 32 * 1024 * 1024;  // glibc's largest threshold

void keepPicturesInTheHeap() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, kLargestHeapBuffer);
#endif
}

}  // namespace

plenwick::Result<std::unique_ptr<SdlSession>> SdlSession::start(const std::string& assetRoot, const FontTable& fonts,
                                                                bool headless) {
  std::unique_ptr<SdlSession> session(new SdlSession());
  if (plenwick::Result<void> begun = session->begin(assetRoot, fonts, headless); !begun.ok())
    return plenwick::Result<std::unique_ptr<SdlSession>>::failure(begun.error());  // what started is stopped
  return plenwick::Result<std::unique_ptr<SdlSession>>::success(std::move(session));
}

plenwick::Result<void> SdlSession::begin(const std::string& assetRoot, const FontTable& fonts, bool headless) {
  using Started = plenwick::Result<void>;
  if (headless) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
  // SIGTERM and SIGINT are the engine's own (stop_signal.h); SDL's handlers would turn them into
  // quit events that a headless run never reads
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  Uint32 flags = SDL_INIT_EVENTS | SDL_INIT_TIMER | (headless ? 0 : SDL_INIT_VIDEO);
  if (SDL_Init(flags) != 0) return Started::failure(std::string("SDL could not start: ") + SDL_GetError());
  started_ = true;
  keepPicturesInTheHeap();
  int formats = IMG_INIT_PNG | IMG_INIT_JPG;
  if ((IMG_Init(formats) & formats) != formats)
    return Started::failure(std::string("cannot read PNG and JPEG pictures: ") + IMG_GetError());
  if (TTF_Init() != 0) return Started::failure(std::string("cannot draw text: ") + TTF_GetError());
  text_ = std::make_unique<SdlTextEngine>(assetRoot, fonts, &awaited_);
  std::function<void()> wake;
  if (!headless) {
    // a window's loop sleeps until an event: a picture read ahead wakes it to be uploaded
    const Uint32 ready = SDL_RegisterEvents(1);
    if (ready != Uint32(-1))
      wake = [ready] {
        SDL_Event e{};
        e.type = ready;
        SDL_PushEvent(&e);
      };
  }
  pictures_ = std::make_unique<PictureDecoder>(assetRoot, std::move(wake), &awaited_);
  images_ = std::make_unique<SdlImageInfo>(assetRoot, *pictures_);
#ifdef __EMSCRIPTEN__
  constexpr bool kSoundAwaitsTouch = true;  // the page's first touch opens it (the window backend)
#else
  constexpr bool kSoundAwaitsTouch = false;
#endif
  audio_ = std::make_unique<SdlAudio>(assetRoot, false, kSoundAwaitsTouch);
  native_ = std::make_unique<SdlNative>(headless);
  return Started::success();
}

SdlSession::~SdlSession() {
  native_.reset();
  audio_.reset();
  images_.reset();
  pictures_.reset();  // its worker may be reading a picture: stopped before the libraries are
  text_.reset();
  if (!started_) return;
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
}

Services SdlSession::services() { return {text_.get(), images_.get(), audio_.get(), native_.get()}; }

}  // namespace eng
