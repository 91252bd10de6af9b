/*
 * Turns decoded surfaces into textures, keyed by file name and, for recoloured ones, by hue too. A
 * draw looks in the map first and on a miss takes the surface from the current decoder;
 * uploadReady fills the same map from pictures read ahead. Each lookup stamps its entry with the
 * scene count, which sceneEnded uses to decide what to destroy. Mask outlines are read separately
 * and stay for the cache's whole life.
 */
#include "engine/sdl/picture_cache.h"

#include <SDL_image.h>

#include <cmath>

#include "engine/sdl/colour_ops.h"
#include "engine/core/asset_path.h"

namespace eng {

namespace {

// the hue effect on a picture: every pixel's colour rotated, alpha kept
void rotateHueOf(SDL_Surface* s, int hue) {
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      Uint32 p = row[x];
      Color c{((p >> 16) & 255) / 255.f, ((p >> 8) & 255) / 255.f, (p & 255) / 255.f, 1};
      Color r = rotateHue(c, hue);
      row[x] = (p & 0xFF000000u) | (Uint32(colourByte(r.r)) << 16) | (Uint32(colourByte(r.g)) << 8) | colourByte(r.b);
    }
  }
  SDL_UnlockSurface(s);
}

}  // namespace

PictureCache::PictureCache(SDL_Renderer* renderer, std::string assetRoot, bool readable)
    : renderer_(renderer), readable_(readable), assetRoot_(assetRoot), ownDecoder_(std::move(assetRoot)) {}

PictureCache::~PictureCache() {
  // Detaches from a shared decoder, whose holder callback captures this cache and must not outlive
  // it.
  setDecoder(nullptr);
  for (auto& [_, t] : textures_)
    if (t.tex) SDL_DestroyTexture(t.tex);
}

void PictureCache::setImageSuffix(std::string suffix) {
  suffix_ = std::move(suffix);
  decoder_->setImageSuffix(suffix_);
}

void PictureCache::setDecoder(PictureDecoder* decoder) {
  if (decoder_ != &ownDecoder_) decoder_->detach(holderId_);
  decoder_ = decoder ? decoder : &ownDecoder_;
  decoder_->setImageSuffix(suffix_);
  if (decoder_ != &ownDecoder_)
    holderId_ = decoder_->attach([this](const std::string& file) { return textures_.count(file) > 0; });
}

std::size_t PictureCache::sceneEnded() {
  ++scenes_;
  const std::size_t gone = std::erase_if(textures_, [this](const auto& entry) {
    const Texture& t = entry.second;
    // Last drawn at count 3, a picture survives the end that makes it 4 (3 + 1 >= 4) and goes at
    // the one that makes it 5.
    if (t.lastScene + 1 >= scenes_) return false;
    if (t.tex) SDL_DestroyTexture(t.tex);
    return true;
  });
  if (gone) returnFreedPages();
  return gone;
}

PictureCache::Texture PictureCache::upload(SDL_Surface* surface) {
  Texture t;
  t.lastScene = scenes_;
  if (surface) {
    if (readable_) {
      t.tex = SDL_CreateTexture(renderer_, surface->format->format, SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
      if (t.tex) SDL_UpdateTexture(t.tex, nullptr, surface->pixels, surface->pitch);
    }
    if (!t.tex) t.tex = SDL_CreateTextureFromSurface(renderer_, surface);
    t.w = surface->w;
    t.h = surface->h;
  }
  return t;
}

void PictureCache::uploadReady() {
  auto ready = decoder_->takeReady();
  for (auto& [file, surface] : ready)
    if (!textures_.count(file)) textures_[file] = upload(surface.get());
  if (!ready.empty()) {
    // The surfaces have to be freed first, or their pages could not be returned.
    ready.clear();
    returnFreedPages();
  }
}

const PictureCache::Texture* PictureCache::texture(const std::string& file, double hueAngle) {
  int hue = static_cast<int>(std::lround(hueAngle));
  // Angles that round to 0, such as 0.4, share the plain file's entry, the one uploadReady fills.
  std::string key = hue ? file + "|hue" + std::to_string(hue) : file;
  auto it = textures_.find(key);
  if (it == textures_.end()) {
    SurfacePtr s = decoder_->take(file);
    if (!s && decoder_->arriving(file)) return nullptr;  // not kept: drawn once it is here
    if (s && hue) rotateHueOf(s.get(), hue);
    // A failed read is stored too, with a null texture, so the file is not tried again at each
    // draw.
    it = textures_.emplace(key, upload(s.get())).first;
    s.reset();
    returnFreedPages();
  }
  it->second.lastScene = scenes_;
  return it->second.tex ? &it->second : nullptr;
}

const MaskRows* PictureCache::maskRows(const std::string& file) {
  auto it = maskRows_.find(file);
  if (it != maskRows_.end()) return it->second ? &*it->second : nullptr;
  std::optional<MaskRows> rows;
  SDL_Surface* raw = IMG_Load(eng::assetFile(assetRoot_, file).c_str());
  SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  if (raw) SDL_FreeSurface(raw);
  if (s && s->w > 0) {
    rows.emplace();
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
      int first = -1, last = -1;
      for (int x = 0; x < s->w; ++x) {
        Uint32 p = row[x];
        // The brightest channel scaled by alpha: 200 at alpha 128 gives 200 * 128 / 255 = 100,
        // below 128, so it does not count as white.
        Uint32 light = std::max({(p >> 16) & 255u, (p >> 8) & 255u, p & 255u}) * ((p >> 24) & 255u) / 255u;
        if (light < 128) continue;
        if (first < 0) first = x;
        last = x;
      }
      // Fractions of the width, the end exclusive: pixels 2 to 5 of 8 give 0.25 and 0.75.
      rows->push_back(first < 0 ? std::pair<float, float>{0, 0}
                                : std::pair<float, float>{float(first) / s->w, float(last + 1) / s->w});
    }
    SDL_UnlockSurface(s);
  }
  if (s) SDL_FreeSurface(s);
  // Only a picture still on its way stays out of the map; any other failure is kept as an empty
  // entry and not read again.
  if (!rows && decoder_->arriving(file)) return nullptr;
  auto& slot = maskRows_[file] = std::move(rows);
  return slot ? &*slot : nullptr;
}

}  // namespace eng
