#pragma once
// A drawing target without a window, of the screen's pixel size: software (screenshots, which
// must repeat exactly) or OpenGL through a hidden window (benchmarks of the GPU path).
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/core/runtime.h"
#include "engine/sdl/frame_cache.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/sdl_text_engine.h"

namespace eng {

class OffscreenTarget {
 public:
  // `decoder` (may be null) gives the pictures read ahead; it must outlive this target.
  OffscreenTarget(std::string assetRoot, const SdlTextEngine& text, PictureDecoder* decoder = nullptr)
      : assetRoot_(std::move(assetRoot)), text_(text), decoder_(decoder) {}
  ~OffscreenTarget() { release(); }
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  // Brings the target of this kind ("software" or "opengl") up to date with the runtime's
  // stage, drawing only what changed since the last draw, and waits until the frame is done;
  // false when no such target can be made or a stop signal cut the frame short.
  bool draw(Runtime& rt, const std::string& kind);
  // Draws on software and saves the picture as PNG.
  bool screenshot(Runtime& rt, const std::string& path, std::string* error);

 private:
  bool ensure(Runtime& rt, const std::string& kind);
  void release();

  std::string assetRoot_;
  const SdlTextEngine& text_;
  PictureDecoder* decoder_;
  std::string kind_;
  int w_ = 0, h_ = 0;
  SDL_Surface* surface_ = nullptr;
  void* pixels_ = nullptr;  // the software surface's, from calloc
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlRenderer> drawer_;
  std::unique_ptr<FrameCache> frames_;  // draws only what changed since the last draw
};

}  // namespace eng
