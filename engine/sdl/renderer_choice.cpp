#include "engine/sdl/renderer_choice.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

namespace eng {

namespace {
// Mesa's CPU rasteriser (llvmpipe) starts a thread for every core and hands each draw to all of
// them; the game's frames are mostly small boxes, for which waking the threads costs more than
// the drawing. With four, on a busy 15-core host: a drag 0.89x the CPU, the victory's whole
// frames 1.7x the frames a second for 0.44x the CPU. A graphics device's driver ignores it.
constexpr const char* kCpuRasteriserThreads = "4";

// Asked for before the renderer makes its OpenGL context, which is when Mesa reads it; a
// setting of the user's own stays.
void limitCpuRasteriserThreads() {
#if defined(__linux__) && !defined(__ANDROID__)
  setenv("LP_NUM_THREADS", kCpuRasteriserThreads, 0);
#endif
}
}  // namespace

// OpenGL where the host has a graphics device to run it on; without one (a virtual display, a
// server) OpenGL would be a CPU rasteriser, which costs more memory and start-up time than
// SDL's own software renderer for a screen that is drawn only when it changes.
std::string hostRenderer() {
#if defined(__linux__) && !defined(__ANDROID__)
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return "opengl";
  return "software";
#else
  return "opengl";
#endif
}

SDL_Renderer* createRenderer(SDL_Window* window, const std::string& name) {
  if (name == "software") {
    // SDL would otherwise start OpenGL just to ask whether it could back the window's pixels
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  limitCpuRasteriserThreads();
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && name == info.name)
      if (SDL_Renderer* r = SDL_CreateRenderer(window, i, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)) return r;
  }
  // the named one cannot start here: whatever SDL can, else software
  if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)) return r;
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

bool drawsInSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

}  // namespace eng
