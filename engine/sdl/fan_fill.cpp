#include "engine/sdl/fan_fill.h"

#include <algorithm>
#include <climits>

#include "engine/sdl/renderer_choice.h"

namespace eng {

namespace {

// Where SDL's software renderer puts a vertex: its position cut to whole pixels.
SDL_Point pixelOf(const SDL_Vertex& v) { return {static_cast<int>(v.position.x), static_cast<int>(v.position.y)}; }

long long turn(SDL_Point a, SDL_Point b, SDL_Point c) {
  return static_cast<long long>(b.x - a.x) * (c.y - a.y) - static_cast<long long>(b.y - a.y) * (c.x - a.x);
}

// Fans smaller than this (pixels across) are left to SDL: their centre may sit on their rim.
constexpr int kSmallestFan = 4;
// Beyond this SDL's fixed-point edge sums could overflow, which it would then share.
constexpr int kFarthestPixel = 1 << 14;

}  // namespace

FanFill::FanFill(SDL_Renderer* renderer) : renderer_(renderer), software_(drawsInSoftware(renderer)) {}

FanFill::~FanFill() {
  if (upload_) SDL_DestroyTexture(upload_);
  if (scratchRenderer_) SDL_DestroyRenderer(scratchRenderer_);
  if (scratch_) SDL_FreeSurface(scratch_);
}

// SDL's temporary is ARGB8888 unless the target has an alpha channel of another layout.
bool FanFill::targetTakesArgbBlend() const {
  Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
  if (SDL_Texture* target = SDL_GetRenderTarget(renderer_)) {
    SDL_QueryTexture(target, &format, nullptr, nullptr, nullptr);
  } else if (SDL_Window* window = SDL_RenderGetWindow(renderer_)) {
    format = SDL_GetWindowPixelFormat(window);
  } else {
    return false;  // a surface of the caller's, of a layout not known here
  }
  return format == SDL_PIXELFORMAT_ARGB8888 || !SDL_ISPIXELFORMAT_ALPHA(format);
}

bool FanFill::ensureScratch(int w, int h) {
  if (scratch_ && w <= w_ && h <= h_) return true;
  w = std::max(w, w_), h = std::max(h, h_);
  if (upload_) SDL_DestroyTexture(upload_), upload_ = nullptr;
  if (scratchRenderer_) SDL_DestroyRenderer(scratchRenderer_), scratchRenderer_ = nullptr;
  if (scratch_) SDL_FreeSurface(scratch_), scratch_ = nullptr;
  w_ = h_ = 0;
  scratch_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (scratch_) scratchRenderer_ = SDL_CreateSoftwareRenderer(scratch_);
  if (scratchRenderer_)
    upload_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
  if (!upload_) return false;
  SDL_SetRenderDrawBlendMode(scratchRenderer_, SDL_BLENDMODE_NONE);
  w_ = w, h_ = h;
  return true;
}

bool FanFill::draw(const std::vector<SDL_Vertex>& v, SDL_BlendMode blend) {
  // unblended SDL writes straight to the target; a modulated temporary starts white, not clear
  if (!software_ || blend == SDL_BLENDMODE_NONE || blend == SDL_BLENDMODE_MOD || v.size() < 4) return false;
  const SDL_Vertex& centre = v[0];
  SDL_Rect box{INT_MAX, INT_MAX, 0, 0};
  int right = INT_MIN, bottom = INT_MIN;
  for (const SDL_Vertex& p : v) {
    const SDL_Color& c = p.color;
    if (c.r != centre.color.r || c.g != centre.color.g || c.b != centre.color.b || c.a != centre.color.a) return false;
    // truncation toward zero moves a vertex left of the target the other way: shifted, it would
    // land elsewhere
    if (!(p.position.x >= 0 && p.position.y >= 0 && p.position.x < kFarthestPixel && p.position.y < kFarthestPixel))
      return false;
    // a rim vertex in line with the centre could make two triangles an upright rectangle, which
    // SDL fills as one, blended otherwise
    if (&p != &centre && (p.position.x == centre.position.x || p.position.y == centre.position.y)) return false;
    const SDL_Point q = pixelOf(p);
    box.x = std::min(box.x, q.x), box.y = std::min(box.y, q.y);
    right = std::max(right, q.x), bottom = std::max(bottom, q.y);
  }
  box.w = right - box.x, box.h = bottom - box.y;
  if (box.w < kSmallestFan || box.h < kSmallestFan) return false;
  // every triangle turning the same way (or flat, which SDL skips): none covers another's pixels
  const SDL_Point c = pixelOf(centre);
  const std::size_t rim = v.size() - 1;
  int sign = 0;
  for (std::size_t i = 0; i < rim; ++i) {
    const long long t = turn(c, pixelOf(v[1 + i]), pixelOf(v[1 + (i + 1) % rim]));
    const int s = (t > 0) - (t < 0);
    if (s == 0) continue;
    if (sign != 0 && s != sign) return false;
    sign = s;
  }
  if (!targetTakesArgbBlend() || !ensureScratch(box.w, box.h)) return false;

  // whole pixels shift the cut positions by whole pixels: the same triangles, moved
  std::vector<SDL_Vertex> shifted(v);
  for (SDL_Vertex& p : shifted) p.position.x -= static_cast<float>(box.x), p.position.y -= static_cast<float>(box.y);
  std::vector<int> fan;
  fan.reserve(3 * rim);
  for (std::size_t i = 0; i < rim; ++i)
    fan.insert(fan.end(), {0, static_cast<int>(1 + i), static_cast<int>(1 + (i + 1) % rim)});
  const SDL_Rect area{0, 0, box.w, box.h};
  SDL_FillRect(scratch_, &area, 0);
  SDL_RenderGeometry(scratchRenderer_, nullptr, shifted.data(), static_cast<int>(shifted.size()), fan.data(),
                     static_cast<int>(fan.size()));
  SDL_RenderFlush(scratchRenderer_);
  SDL_UpdateTexture(upload_, &area, scratch_->pixels, scratch_->pitch);
  SDL_SetTextureBlendMode(upload_, blend);
  SDL_RenderCopy(renderer_, upload_, &area, &box);
  return true;
}

}  // namespace eng
