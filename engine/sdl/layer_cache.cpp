/*
 * Keeps one texture per group across frames. The caller asks kept() first and, on null, calls
 * start(), which sizes the texture and fills it with what the current target shows beneath the
 * layer. A hit in kept() and every start() mark the layer as used; endFrame() clears the marks and
 * destroys the layers without one, so it belongs after all of a frame's layers.
 */
#include "engine/sdl/layer_cache.h"

#include <vector>

namespace eng {

LayerCache::~LayerCache() {
  for (auto& [group, layer] : layers_)
    if (layer.texture) SDL_DestroyTexture(layer.texture);
}

SDL_Texture* LayerCache::kept(const DisplayObject* group, const Key& key) {
  auto it = layers_.find(group);
  if (it == layers_.end() || !it->second.valid || !(it->second.key == key)) return nullptr;
  it->second.used = true;
  return it->second.texture;
}

SDL_Texture* LayerCache::textureFor(Layer& layer, const SDL_Rect& box) {
  int w = 0, h = 0;
  if (layer.texture && SDL_QueryTexture(layer.texture, nullptr, nullptr, &w, &h) == 0 && w == box.w && h == box.h)
    return layer.texture;
  if (layer.texture) SDL_DestroyTexture(layer.texture);
  layer.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, box.w, box.h);
  if (layer.texture) SDL_SetTextureScaleMode(layer.texture, SDL_ScaleModeNearest);
  return layer.texture;
}

// Fills the texture with the box of the current target: copied on the GPU from a target
// texture, read back from a window or surface (software: a copy in memory).
bool LayerCache::copyBeneath(SDL_Texture* into, const SDL_Rect& box) {
  SDL_Texture* from = SDL_GetRenderTarget(renderer_);
  if (from) {
    if (SDL_SetRenderTarget(renderer_, into) != 0) return false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Without blending the copy replaces whatever a reused texture held, alpha included.
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    const bool copied = SDL_RenderCopy(renderer_, from, &box, nullptr) == 0;
    // The caller is still drawing on this target, so it is put back even when the copy failed.
    SDL_SetRenderTarget(renderer_, from);
    return copied;
  }
  std::vector<Uint32> pixels(static_cast<std::size_t>(box.w) * box.h);
  const int pitch = box.w * 4;
  return SDL_RenderReadPixels(renderer_, &box, SDL_PIXELFORMAT_ARGB8888, pixels.data(), pitch) == 0 &&
         SDL_UpdateTexture(into, nullptr, pixels.data(), pitch) == 0;
}

SDL_Texture* LayerCache::start(const DisplayObject* group, const Key& key, bool keep) {
  Layer& layer = layers_[group];
  layer.used = true;
  // Cleared before the steps that can fail, so a failed start leaves nothing for kept() to return
  // under the old key.
  layer.valid = false;
  SDL_Texture* t = textureFor(layer, key.box);
  if (!t || !copyBeneath(t, key.box)) return nullptr;
  layer.key = key;
  layer.valid = keep;
  return t;
}

void LayerCache::endFrame() {
  for (auto it = layers_.begin(); it != layers_.end();) {
    if (it->second.used) {
      it->second.used = false;
      ++it;
      continue;
    }
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    it = layers_.erase(it);
  }
}

}  // namespace eng
