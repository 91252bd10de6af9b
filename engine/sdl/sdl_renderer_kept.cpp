#include "engine/sdl/sdl_renderer.h"

// A group drawn as one kept picture: drawn once into a texture of its own, then copied.
#include "engine/core/stop_signal.h"
#include "engine/sdl/colour_ops.h"
#include "engine/sdl/kept_picture.h"
#include "engine/sdl/screen_damage.h"

#include <cmath>

namespace eng {

// Draws the group as its kept picture, made anew when its children, its scale or turn, or its
// opacity changed; false when no picture can be made here (the group is then drawn as usual).
bool SdlRenderer::drawKeptPicture(const Group& g, Affine m, float alpha) {
  m.e = std::round(m.e), m.f = std::round(m.f);
  const unsigned long long key = keptPictureKey(childrenState(g), m, alpha);
  auto kept = std::static_pointer_cast<KeptPicture>(g.renderCache);
  if (!kept || kept->key != key || kept->owner != id_) {
    kept = makeKeptPicture(g, m, alpha);
    if (!kept) return false;
    kept->key = key;
    g.renderCache = kept;
  }
  if (!kept->tex) return true;  // nothing of it shows
  const SDL_Rect to{int(m.e) + kept->dx, int(m.f) + kept->dy, kept->w, kept->h};
  SDL_RenderCopy(renderer_, kept->tex, nullptr, &to);
  return true;
}

std::shared_ptr<KeptPicture> SdlRenderer::makeKeptPicture(const Group& g, const Affine& m, float alpha) {
  auto kept = std::make_shared<KeptPicture>();
  kept->owner = id_;
  const Bounds b = g.localBox();
  const Bounds px = m.mapBox(b.xMin, b.yMin, b.xMax, b.yMax);
  const int x0 = int(std::floor(px.xMin)) - kDrawnMarginPixels, y0 = int(std::floor(px.yMin)) - kDrawnMarginPixels;
  const int w = int(std::ceil(px.xMax)) + kDrawnMarginPixels - x0, h = int(std::ceil(px.yMax)) + kDrawnMarginPixels - y0;
  if (w <= 0 || h <= 0 || b.width() <= 0) return kept;
  if (SDL_RenderTargetSupported(renderer_) != SDL_TRUE) return nullptr;
  SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!target) return nullptr;
  SDL_Texture* screen = SDL_GetRenderTarget(renderer_);
  const std::optional<SDL_Rect> clip = clip_;
  SDL_SetRenderTarget(renderer_, target);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  clip_.reset();
  drawGroup(g, Affine::translate(-x0, -y0) * m, alpha);
  std::vector<Uint32> pixels(std::size_t(w) * std::size_t(h));
  // a picture cut short by a stop signal is not kept
  const bool read =
      !stopSignal() && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) == 0;
  SDL_SetRenderTarget(renderer_, screen);
  SDL_DestroyTexture(target);
  clip_ = clip;
  SDL_RenderSetClipRect(renderer_, clip_ ? &*clip_ : nullptr);
  if (!read) return nullptr;
  unmultiply(pixels);
  kept->tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!kept->tex) return nullptr;
  SDL_UpdateTexture(kept->tex, nullptr, pixels.data(), w * 4);
  SDL_SetTextureBlendMode(kept->tex, SDL_BLENDMODE_BLEND);
  kept->dx = x0 - int(m.e), kept->dy = y0 - int(m.f), kept->w = w, kept->h = h;
  return kept;
}

}  // namespace eng
