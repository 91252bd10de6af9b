#pragma once
// OpenGL on a CPU rasteriser (Mesa's llvmpipe or softpipe, where there is no graphics device)
// pays for every pixel of the window at each swap of its buffers. Where GLX offers
// GLX_MESA_copy_sub_buffer, part of the back buffer can be put on the screen instead, and a
// window presented only that way keeps its back buffer's pixels from frame to frame: a frame
// that changed in a box is then drawn and shown only there, as with the software renderer.
#include <SDL.h>

#include <memory>
#include <vector>

namespace eng {

class GlSubPresent {
 public:
  // Nothing where the renderer is not OpenGL on GLX over a CPU rasteriser with the extension.
  static std::unique_ptr<GlSubPresent> forWindow(SDL_Window* window, SDL_Renderer* renderer);

  // Shows what was drawn within `boxes` (pixels from the top left; the whole window when there
  // are none). The back buffer keeps every pixel, so one copy of the box around them all does.
  // The first frame, and the first after the window took another size, is swapped instead:
  // false then, and the back buffer no longer holds the frame (the next is to be drawn whole).
  bool present(const std::vector<SDL_Rect>& boxes);

  using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int w, int h);
  GlSubPresent(SDL_Renderer* renderer, void* display, unsigned long drawable, CopySubBuffer copy)
      : renderer_(renderer), display_(display), drawable_(drawable), copy_(copy) {}

 private:
  SDL_Renderer* renderer_;
  void* display_;
  unsigned long drawable_;
  CopySubBuffer copy_;
  int width_ = 0, height_ = 0;  // the window's size at the last swap
};

}  // namespace eng
