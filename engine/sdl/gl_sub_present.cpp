/*
 * Shows part of an OpenGL window by copying from its back buffer through GLX. The factory checks
 * renderer, window system, rasteriser, extension and entry point in turn and gives null at the
 * first that fails. Each present then swaps when the output size differs from the recorded one,
 * and otherwise copies a single box.
 */
#include "engine/sdl/gl_sub_present.h"

#include <SDL_syswm.h>

#include <cstring>
#include <string>

namespace eng {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER, without OpenGL's headers

// Needs a current OpenGL context: without one glGetString gives null, which counts as no CPU
// rasteriser.
bool cpuRasteriser() {
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  if (!name) return false;
  const std::string renderer(reinterpret_cast<const char*>(name));
  return renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos;
}

}  // namespace

std::unique_ptr<GlSubPresent> GlSubPresent::forWindow(SDL_Window* window, SDL_Renderer* renderer) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strcmp(info.name, "opengl") != 0) return nullptr;
  SDL_SysWMinfo wm;
  // SDL reads this version to learn the struct's layout, so it must be set before the query.
  SDL_VERSION(&wm.version);
  if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return nullptr;
  if (!cpuRasteriser()) return nullptr;
  using QueryExtensions = const char* (*)(Display*, int);
  auto query = reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
  const char* extensions = query ? query(wm.info.x11.display, DefaultScreen(wm.info.x11.display)) : nullptr;
  // GLX may hand out an address for a function it does not support, so the extension string
  // decides first.
  if (!extensions || !std::strstr(extensions, "GLX_MESA_copy_sub_buffer")) return nullptr;
  auto copy = reinterpret_cast<CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
  if (!copy) return nullptr;
  return std::make_unique<GlSubPresent>(renderer, wm.info.x11.display, wm.info.x11.window, copy);
#else
  (void)window, (void)renderer;
  return nullptr;
#endif
}

bool GlSubPresent::present(const std::vector<SDL_Rect>& boxes) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (w != width_ || h != height_) {
    // Mesa's buffers take the window's new size only at a swap; a copy before it would reach
    // past them
    width_ = w, height_ = h;
    SDL_RenderPresent(renderer_);
    return false;
  }
  SDL_Rect box{0, 0, w, h};
  if (!boxes.empty()) {
    box = boxes[0];
    for (const SDL_Rect& b : boxes) SDL_UnionRect(&box, &b, &box);
  }
  // SDL batches its drawing, so it must reach OpenGL before the copy. In a window 600 high, a box
  // at y 100, 50 high, starts at row 600 - 100 - 50 = 450.
  SDL_RenderFlush(renderer_);
  // GLX counts rows from the bottom; the copy flushes what was drawn first
  copy_(display_, drawable_, box.x, h - box.y - box.h, box.w, box.h);
  return true;
}

}  // namespace eng
