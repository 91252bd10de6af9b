#pragma once
// Draws a display tree with an SDL renderer: textured and coloured triangles
// for every object, textures loaded on first use.
#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/display.h"
#include "engine/sdl/clipped_stretch.h"
#include "engine/sdl/fan_fill.h"
#include "engine/sdl/picture_cache.h"
#include "engine/sdl/screen_damage.h"
#include "engine/sdl/sdl_text_engine.h"

namespace eng {

struct KeptPicture;

class SdlRenderer {
 public:
  SdlRenderer(SDL_Renderer* renderer, std::string assetRoot, const SdlTextEngine& text);
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // "@2x" picks the double-resolution files where they exist.
  void setImageSuffix(std::string suffix) { pictures_.setImageSuffix(std::move(suffix)); }
  // Pictures come from `decoder` (read ahead where the screen announced them);
  // it must outlive this renderer.
  void setPictureDecoder(PictureDecoder* decoder) { pictures_.setDecoder(decoder); }
  // The surface a software renderer draws on while no texture is its target (its window's or
  // its own): added pictures and see-through rectangles are then drawn straight into its pixels
  // (added_picture.h, blended_fill.h).
  void setOwnSurface(std::function<SDL_Surface*()> surface) { ownSurface_ = std::move(surface); }
  SDL_Surface* ownSurface() const { return ownSurface_ ? ownSurface_() : nullptr; }
  // Makes textures now of the pictures read ahead, before their first draw.
  void uploadReadyPictures() { pictures_.uploadReady(); }
  // Clears to black and draws the tree; the caller presents or reads the
  // pixels. With a `region` (pixels) only that part is cleared and drawn; the
  // rest keeps what it showed. A stop signal (stop_signal.h) ends the drawing
  // at the next unit, the target then holding part of the frame.
  void draw(const Group& stage, const ContentArea& content, std::optional<SDL_Rect> region = std::nullopt);
  // Draws only the drawing units [from, to) (in ScreenDamage's order) over
  // what the target shows, within `region` when there is one. Given the units
  // as ScreenDamage saw them, those that draw nothing that shows are passed over.
  static constexpr std::size_t kAllUnits = static_cast<std::size_t>(-1);
  void drawUnits(const Group& stage, const ContentArea& content, std::optional<SDL_Rect> region, std::size_t from,
                 std::size_t to, const std::vector<ScreenDamage::Unit>* units = nullptr);
  // A scene has ended: pictures that nothing drew since the scene before it
  // ended are let go (a picture the next scene draws again is read again then).
  // Returns how many went.
  std::size_t sceneEnded() { return pictures_.sceneEnded(); }

 private:
  using Texture = PictureCache::Texture;
  void drawNode(const DisplayObject& o, const Affine& parent, float parentAlpha);
  bool outsideClip(const Bounds& box) const;
  void drawObject(const DisplayObject& o, const Affine& parent, float parentAlpha);
  void drawGroup(const Group& g, const Affine& m, float alpha);
  bool drawKeptPicture(const Group& g, Affine m, float alpha);
  std::shared_ptr<KeptPicture> makeKeptPicture(const Group& g, const Affine& m, float alpha);
  // Counts the units of a group that is not drawn, as if it were.
  void skipUnits(const Group& g);
  void drawPicture(const DisplayObject& o, const Affine& m, SDL_Color c);
  void drawShape(const DisplayObject& o, const Affine& m, SDL_Color c, float alpha);
  bool fillUprightRect(const DisplayObject& o, const Affine& m, SDL_Color c);
  // Draws the children once per strip, clipped to it (and to the clip already
  // set).
  void drawMaskedChildren(const Group& g, const Affine& m, float alpha);
  SDL_Surface* straightTarget(SDL_Rect* clip);
  const AddedPicture* straightPicture(const Texture& t);
  bool addStraight(const Texture& t, const Affine& m, double w, double h, SDL_Color c);
  bool blendStraight(const Texture& t, const Affine& m, double w, double h, const SDL_FRect& uv, SDL_Color c);
  void drawTexture(const Texture& t, const Affine& m, double w, double h, double u0, double v0, double u1, double v1,
                   SDL_Color c, Blend blend);
  void drawText(const Text& t, const Affine& m, SDL_Color c);
  void fillPolygon(const std::vector<Point>& pts, const Affine& m, SDL_Color c, Blend blend);
  void strokePolyline(const std::vector<Point>& pts, bool closed, double width, const Affine& m, SDL_Color c,
                      Blend blend);

  SDL_Renderer* renderer_;
  ClippedStretch stretch_;  // before the pictures: it says whether they must be readable
  FanFill fan_;
  PictureCache pictures_;
  const SdlTextEngine& text_;
  std::function<SDL_Surface*()> ownSurface_;
  const unsigned id_;
  double scale_ = 1, originX_ = 0, originY_ = 0;
  std::optional<SDL_Rect> clip_;
  std::size_t nextUnit_ = 0, from_ = 0, to_ = kAllUnits;
  bool withinUnit_ = false;  // drawing the children of a group that is one unit
  const std::vector<ScreenDamage::Unit>* units_ = nullptr;
  const ScreenDamage::Unit* unit_ = nullptr;  // the unit being drawn, when known
};

}  // namespace eng
