/*
 * Draws the visible part of a scaled picture by picking its nearest texels on the CPU. The quad is
 * first turned into whole-pixel source and destination rectangles, which are then cut to the
 * target and clip. The texels for the visible pixels go into a small streaming strip, which SDL
 * copies to the target unscaled, band after band, applying tint and blend. The checks that refuse
 * a draw all come before the first band, so a false return leaves the target untouched.
 */
#include "engine/sdl/clipped_stretch.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/sdl/renderer_choice.h"

namespace eng {

namespace {

constexpr int kStripRows = 32;

struct CopyRects {
  SDL_Rect src, dst;
};

// The rectangles SDL's software renderer copies an upright textured quad with, converted from
// float to int as it converts them; nothing when the quad is not one it copies as a rectangle.
std::optional<CopyRects> copyRects(const SDL_Vertex (&v)[4], int texW, int texH) {
  const SDL_FPoint p0 = v[0].position, p1 = v[1].position, p2 = v[2].position, p3 = v[3].position;
  const bool upright = p0.y == p1.y && p1.x == p2.x && p2.y == p3.y && p3.x == p0.x && p0.x < p2.x && p0.y < p2.y;
  const SDL_FPoint t0 = v[0].tex_coord, t2 = v[2].tex_coord;
  // Mirrored, empty or repeating texture coordinates are refused here.
  const bool texInside = t0.x >= 0 && t0.y >= 0 && t2.x <= 1 && t2.y <= 1 && t0.x < t2.x && t0.y < t2.y;
  auto sameColour = [&](const SDL_Color& c) {
    return c.r == v[0].color.r && c.g == v[0].color.g && c.b == v[0].color.b && c.a == v[0].color.a;
  };
  if (!upright || !texInside || !sameColour(v[1].color) || !sameColour(v[2].color) || !sameColour(v[3].color))
    return std::nullopt;
  const float fw = static_cast<float>(texW), fh = static_cast<float>(texH);
  CopyRects r;
  r.src.x = static_cast<int>(t0.x * fw);
  r.src.y = static_cast<int>(t0.y * fh);
  // The width is measured from the already cut left edge, then cut itself: edges at 10.5 and 50.5
  // texels give x 10 and w 40.
  r.src.w = static_cast<int>(t2.x * fw - static_cast<float>(r.src.x));
  r.src.h = static_cast<int>(t2.y * fh - static_cast<float>(r.src.y));
  // The size comes from the uncut positions: from 10.6 to 50.4 gives x 10 and w 39, not 40.
  const float dw = p2.x - p0.x, dh = p2.y - p0.y;
  r.dst = {static_cast<int>(p0.x), static_cast<int>(p0.y), static_cast<int>(dw), static_cast<int>(dh)};
  return r;
}

// The part of `dst` the current target and clip let show; false when none does.
bool shownPart(SDL_Renderer* renderer, const SDL_Rect& dst, SDL_Rect* shown) {
  int w = 0, h = 0;
  if (SDL_Texture* target = SDL_GetRenderTarget(renderer))
    SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
  else
    SDL_GetRendererOutputSize(renderer, &w, &h);
  SDL_Rect area{0, 0, w, h};
  if (SDL_RenderIsClipEnabled(renderer)) {
    SDL_Rect clip, both;
    SDL_RenderGetClipRect(renderer, &clip);
    if (!SDL_IntersectRect(&area, &clip, &both)) return false;
    area = both;
  }
  return SDL_IntersectRect(&area, &dst, shown);
}

// The source index of each destination pixel, as SDL's nearest-pixel stretch steps through them
// (16.16 fixed point, starting half a step in).
struct Steps {
  Uint32 step;
  int from;  // the source index of destination pixel 0
  // Doubling 100 texels to 200 pixels makes step 32768, so pixels 0, 1 and 2 take texels 0, 0 and
  // 1. As step is rounded down, the last pixel still falls inside the source.
  int at(int i) const { return from + static_cast<int>((step / 2 + static_cast<Uint32>(i) * step) >> 16); }
};

}  // namespace

ClippedStretch::ClippedStretch(SDL_Renderer* renderer) : renderer_(renderer), software_(drawsInSoftware(renderer)) {}

// The strip belongs to the renderer, so this object must be destroyed before it.
ClippedStretch::~ClippedStretch() {
  if (strip_) SDL_DestroyTexture(strip_);
}

bool ClippedStretch::ensureStrip(Uint32 format, int width) {
  // A wider strip serves narrower draws, since only its left part is filled and copied. Another
  // format needs a new one.
  if (strip_ && stripFormat_ == format && stripWidth_ >= width) return true;
  if (strip_) SDL_DestroyTexture(strip_);
  strip_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, width, kStripRows);
  stripFormat_ = format;
  stripWidth_ = strip_ ? width : 0;
  return strip_ != nullptr;
}

bool ClippedStretch::draw(SDL_Texture* picture, const SDL_Vertex (&v)[4], SDL_BlendMode blend) {
  Uint32 format = 0;
  int access = 0, texW = 0, texH = 0;
  // The copy loop moves texels as whole Uint32 values, hence four bytes a pixel, and locking needs
  // a streaming texture.
  if (!software_ || SDL_QueryTexture(picture, &format, &access, &texW, &texH) != 0 ||
      access != SDL_TEXTUREACCESS_STREAMING || SDL_BYTESPERPIXEL(format) != 4)
    return false;
  const std::optional<CopyRects> rects = copyRects(v, texW, texH);
  if (!rects) return false;
  const SDL_Rect &s = rects->src, &d = rects->dst;
  const bool srcInside = s.w > 0 && s.h > 0 && s.x + s.w <= texW && s.y + s.h <= texH;
  const bool scaled = d.w > 0 && d.h > 0 && (s.w != d.w || s.h != d.h) && std::max({s.w, s.h, d.w, d.h}) <= 0xFFFF;
  if (!srcInside || !scaled) return false;
  SDL_Rect shown{0, 0, 0, 0};
  if (!shownPart(renderer_, d, &shown)) return true;  // SDL's copy would show nothing either
  if (SDL_RectEquals(&shown, &d)) return false;       // all of it shows: SDL scales it in place
  if (!ensureStrip(format, shown.w)) return false;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(picture, nullptr, &pixels, &pitch) != 0) return false;

  const Steps across{static_cast<Uint32>((s.w << 16) / d.w), s.x}, down{static_cast<Uint32>((s.h << 16) / d.h), s.y};
  std::vector<int> columns(shown.w);
  // Counted from the left edge of the whole destination, not of the visible part, so clipping does
  // not shift the texels. The column table is the same for each row and is built once.
  for (int j = 0; j < shown.w; ++j) columns[j] = across.at(shown.x - d.x + j);
  // Texels are copied untinted; the strip carries the quad's single colour and opacity, which is
  // why copyRects insists on equal corner colours.
  SDL_SetTextureColorMod(strip_, v[0].color.r, v[0].color.g, v[0].color.b);
  SDL_SetTextureAlphaMod(strip_, v[0].color.a);
  SDL_SetTextureBlendMode(strip_, blend);
  for (int top = shown.y; top < shown.y + shown.h; top += kStripRows) {
    // The last band may be shorter: 100 visible rows go as 32, 32, 32 and 4.
    const SDL_Rect part{0, 0, shown.w, std::min(kStripRows, shown.y + shown.h - top)};
    void* out = nullptr;
    int outPitch = 0;
    if (SDL_LockTexture(strip_, &part, &out, &outPitch) != 0) break;
    for (int r = 0; r < part.h; ++r) {
      const auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) +
                                                      static_cast<std::ptrdiff_t>(down.at(top - d.y + r)) * pitch);
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out) + static_cast<std::ptrdiff_t>(r) * outPitch);
      for (int j = 0; j < shown.w; ++j) row[j] = in[columns[j]];
    }
    SDL_UnlockTexture(strip_);
    // Same size as the part copied, so SDL does not scale a second time.
    const SDL_Rect to{shown.x, top, part.w, part.h};
    SDL_RenderCopy(renderer_, strip_, &part, &to);
  }
  SDL_UnlockTexture(picture);
  return true;
}

}  // namespace eng
