#pragma once
// Draws a frame only where it changed. The units of the tree are compared with the last frame
// (screen_damage.h): a frame where nothing changed is not drawn; one whose changes fit in a
// few small boxes (a dragged card: the box it left and the box it entered, or both as one where
// they overlap) is drawn only there, and a target that keeps its pixels shows only those boxes
// anew; any other is drawn over an underlay, a kept texture of the
// units at the bottom that stayed as they were (the background, the marks, the cards at rest
// while others fly), so only what lies above them is drawn again. The pixels equal a whole
// redraw's: the underlay holds exactly what drawing its units would leave on the target.
// A target that does not keep its pixels between presents (OpenGL's back buffer) draws a small
// change into a kept frame texture, copied whole at the present; a frame that changed much is
// drawn straight onto it. Without render targets the frame is drawn whole every time it changed.
#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/sdl/screen_damage.h"
#include "engine/sdl/sdl_renderer.h"

namespace eng {

class FrameCache {
 public:
  // Stopped: a stop signal cut the frame short; nothing is to be presented, and the next update
  // draws the whole frame.
  enum class Drawn { Nothing, Box, Whole, Stopped };

  // `keepsPixels`: the renderer's own target shows the last frame until drawn over (a software
  // window or surface). `format`: the pixel format of that target, which the kept textures
  // share so that drawing into them blends exactly as drawing into it.
  FrameCache(SDL_Renderer* renderer, SdlRenderer& drawer, bool keepsPixels, Uint32 format);
  ~FrameCache();
  FrameCache(const FrameCache&) = delete;
  FrameCache& operator=(const FrameCache&) = delete;

  // Brings the frame up to date with the stage, drawing as little as it can.
  Drawn update(const Group& stage, const ContentArea& content);
  // Puts the frame on the renderer's own target (the window) after `update` drew something.
  void present();
  // The boxes (pixels) the last `update` drew; empty when it drew the whole frame or nothing.
  // Only they need to reach the screen where the target keeps its pixels.
  const std::vector<SDL_Rect>& drawnBoxes() const { return drawn_; }
  // The next update draws everything again (the window was exposed, the pictures changed).
  void forget();
  // Whether the last frame drawn lives in a texture of its own, for `present` to copy.
  bool drewIntoFrameTexture() const { return frameCurrent_; }

 private:
  struct KeptUnit {
    const DisplayObject* object;
    unsigned long long state;
  };
  using Boxes = std::vector<SDL_Rect>;
  SDL_Rect pixelBox(const Bounds& b, const ContentArea& content) const;
  std::optional<Boxes> redrawBoxes(const ContentArea& content, std::size_t kept) const;
  bool takeInCutUnits(Boxes& boxes, std::size_t kept, const ContentArea& content) const;
  std::size_t validUnderlay();
  double boxesCost(const Boxes& boxes, const ContentArea& content, std::size_t kept) const;
  bool underlayRepays(const Boxes& overKept, const Boxes& overStill, const ContentArea& content, std::size_t kept,
                      std::size_t still) const;
  std::size_t extendUnderlay(const Group& stage, const ContentArea& content, std::size_t kept);
  void drawFrame(const Group& stage, const ContentArea& content, SDL_Texture* into, const std::optional<Boxes>& boxes,
                 std::size_t kept);
  void drawRegion(const Group& stage, const ContentArea& content, std::optional<SDL_Rect> region, std::size_t kept);
  SDL_Texture* makeTarget() const;
  void clearToBlack(const SDL_Rect& area) const;
  void releaseTextures();

  SDL_Renderer* renderer_;
  SdlRenderer& drawer_;
  bool keepsPixels_;
  Uint32 format_;
  bool targets_;  // the renderer can draw into textures
  int w_ = 0, h_ = 0;
  ScreenDamage damage_;
  SDL_Texture* frame_ = nullptr;     // the whole frame, where the target keeps no pixels
  bool frameCurrent_ = false;        // `frame_` holds the last frame drawn
  SDL_Texture* underlay_ = nullptr;  // the units in `underlayUnits_`, drawn over black
  std::vector<KeptUnit> underlayUnits_;
  static constexpr std::size_t kNoUnits = static_cast<std::size_t>(-1);
  std::size_t lastStill_ = kNoUnits;  // the units below the change at the last frame drawn
  bool wholeFrame_ = false;           // the underlay was made on the target: draw all of it again
  // The frames an underlay drawn for a change that repeats is to repay itself within.
  static constexpr double kFramesToRepayAnUnderlay = 30;
  Boxes drawn_;
};

}  // namespace eng
