#include "engine/sdl/added_picture.h"

#include "engine/sdl/colour_ops.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng {

namespace {

// A level is drawn from while one of its texels covers at most this many pixels: a picture
// drawn at 0.7 of a level's size takes that level, one drawn at 0.6 the half below it.
constexpr double kMostPixelsPerTexel = 1.34;
// Halving stops at this many texels on the short side.
constexpr int kSmallestSide = 4;
// Texel coordinates are stepped in 48.16 fixed point.
constexpr int kFixedBits = 16;
constexpr double kFixedOne = 1 << kFixedBits;

using Level = AddedPicture::Level;

Uint32 premultiplied(Uint32 p) {
  const Uint32 a = p >> 24;
  Uint32 out = a << 24;
  for (int shift : {0, 8, 16}) out |= (((p >> shift) & 255u) * a + 127u) / 255u << shift;
  return out;
}

// The first and past-the-last texels that are not empty (all bytes 0) along each row, and down
// each column.
void findLit(Level& l) {
  auto at = [&](int x, int y) {
    return l.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(l.w) + static_cast<std::size_t>(x)];
  };
  l.lit.resize(static_cast<std::size_t>(l.h));
  for (int y = 0; y < l.h; ++y) {
    int first = 0, last = l.w;
    while (first < l.w && at(first, y) == 0) ++first;
    while (last > first && at(last - 1, y) == 0) --last;
    l.lit[static_cast<std::size_t>(y)] = {first, last};
  }
  l.litColumns.resize(static_cast<std::size_t>(l.w));
  for (int x = 0; x < l.w; ++x) {
    int first = 0, last = l.h;
    while (first < l.h && at(x, first) == 0) ++first;
    while (last > first && at(x, last - 1) == 0) --last;
    l.litColumns[static_cast<std::size_t>(x)] = {first, last};
  }
}

// Each texel the mean of the four below it (the last row or column taken twice for an odd size).
Level halved(const Level& l) {
  Level out;
  out.w = std::max(1, l.w / 2);
  out.h = std::max(1, l.h / 2);
  out.pixels.resize(static_cast<std::size_t>(out.w) * static_cast<std::size_t>(out.h));
  auto at = [&](int x, int y) {
    return l.pixels[static_cast<std::size_t>(std::min(y, l.h - 1)) * static_cast<std::size_t>(l.w) +
                    static_cast<std::size_t>(std::min(x, l.w - 1))];
  };
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x) {
      const Uint32 q[4] = {at(2 * x, 2 * y), at(2 * x + 1, 2 * y), at(2 * x, 2 * y + 1), at(2 * x + 1, 2 * y + 1)};
      Uint32 mean = 0;
      for (int shift : {0, 8, 16, 24}) {
        Uint32 sum = 2;
        for (Uint32 p : q) sum += (p >> shift) & 255u;
        mean |= (sum / 4) << shift;
      }
      out.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(out.w) + static_cast<std::size_t>(x)] = mean;
    }
  findLit(out);
  return out;
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
std::int64_t ceilDiv(std::int64_t a, std::int64_t b) { return -floorDiv(-a, b); }

// Narrows [from, to) to the x where lo <= start + x * step < hi.
void narrow(std::int64_t start, std::int64_t step, std::int64_t lo, std::int64_t hi, std::int64_t& from,
            std::int64_t& to) {
  if (step == 0) {
    if (start < lo || start >= hi) to = from;
    return;
  }
  if (step > 0) {
    from = std::max(from, ceilDiv(lo - start, step));
    to = std::min(to, ceilDiv(hi - start, step));
  } else {
    from = std::max(from, floorDiv(start - hi, -step) + 1);
    to = std::min(to, floorDiv(start - lo, -step) + 1);
  }
}

// The tint times the opacity, per channel, in 256ths.
struct Weights {
  Uint32 r, g, b;
};

#if defined(__SSE2__)
// Four texels tinted and added to four target pixels, saturating.
inline void addFour(Uint32* dst, Uint32 t0, Uint32 t1, Uint32 t2, Uint32 t3, __m128i weights) {
  if ((t0 | t1 | t2 | t3) == 0) return;
  const __m128i zero = _mm_setzero_si128();
  const __m128i s = _mm_setr_epi32(int(t0), int(t1), int(t2), int(t3));
  const __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), weights), 8);
  const __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), weights), 8);
  auto* d = reinterpret_cast<__m128i*>(dst);
  _mm_storeu_si128(d, _mm_adds_epu8(_mm_loadu_si128(d), _mm_packus_epi16(lo, hi)));
}
#endif

inline void addOne(Uint32* dst, Uint32 p, Weights k) {
  if (p == 0) return;
  Uint32 out = *dst & 0xFF000000u;
  const Uint32 weight[3] = {k.b, k.g, k.r};
  for (int c = 0; c < 3; ++c) {
    const int shift = 8 * c;
    const Uint32 sum = ((*dst >> shift) & 255u) + ((((p >> shift) & 255u) * weight[c]) >> 8);
    out |= std::min(sum, 255u) << shift;
  }
  *dst = out;
}

// Adds n texels to dst[0..n): the i-th at (u + i du, v + i dv) in fixed point; where dv is 0,
// all from one texel row.
void addSpan(Uint32* dst, std::int64_t n, const Level& l, std::int64_t u, std::int64_t v, std::int64_t du,
             std::int64_t dv, Weights k) {
  const Uint32* pixels = l.pixels.data();
  const auto w = static_cast<std::int64_t>(l.w);
  std::int64_t i = 0;
#if defined(__SSE2__)
  const __m128i weights = _mm_setr_epi16(short(k.b), short(k.g), short(k.r), 0, short(k.b), short(k.g), short(k.r), 0);
  if (dv == 0) {
    const Uint32* row = pixels + (v >> kFixedBits) * w;
    for (; i + 4 <= n; i += 4, u += 4 * du)
      addFour(dst + i, row[u >> kFixedBits], row[(u + du) >> kFixedBits], row[(u + 2 * du) >> kFixedBits],
              row[(u + 3 * du) >> kFixedBits], weights);
  } else {
    auto texel = [&] {
      const Uint32 p = pixels[(v >> kFixedBits) * w + (u >> kFixedBits)];
      u += du, v += dv;
      return p;
    };
    for (; i + 4 <= n; i += 4) {
      const Uint32 t0 = texel(), t1 = texel(), t2 = texel(), t3 = texel();
      addFour(dst + i, t0, t1, t2, t3, weights);
    }
  }
#endif
  for (; i < n; ++i, u += du, v += dv) addOne(dst + i, pixels[(v >> kFixedBits) * w + (u >> kFixedBits)], k);
}

// Lays n texels (as addSpan steps them) over dst[0..n): each premultiplied texel times the
// tint, over what lies there times one less the texel's opacity.
void blendSpan(Uint32* dst, std::int64_t n, const Level& l, std::int64_t u, std::int64_t v, std::int64_t du,
               std::int64_t dv, Weights k, Uint32 opacity) {
  const Uint32* pixels = l.pixels.data();
  const auto w = static_cast<std::int64_t>(l.w);
  std::int64_t i = 0;
  auto texel = [&] {
    const Uint32 p = pixels[(v >> kFixedBits) * w + (u >> kFixedBits)];
    u += du, v += dv;
    return p;
  };
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1), full = _mm_set1_epi16(255);
  const __m128i weights =
      _mm_setr_epi16(short(k.b), short(k.g), short(k.r), short(opacity), short(k.b), short(k.g), short(k.r), short(opacity));
  auto over = [&](__m128i src, __m128i under) {
    const __m128i s16 = _mm_srli_epi16(_mm_mullo_epi16(src, weights), 8);
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    const __m128i kept = _mm_mullo_epi16(under, _mm_sub_epi16(full, alpha));
    return _mm_add_epi16(s16, _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(kept, one), _mm_srli_epi16(kept, 8)), 8));
  };
  for (; i + 4 <= n; i += 4) {
    const Uint32 t0 = texel(), t1 = texel(), t2 = texel(), t3 = texel();
    if ((t0 | t1 | t2 | t3) == 0) continue;
    const __m128i src = _mm_setr_epi32(int(t0), int(t1), int(t2), int(t3));
    auto* d = reinterpret_cast<__m128i*>(dst + i);
    const __m128i under = _mm_loadu_si128(d);
    _mm_storeu_si128(d, _mm_packus_epi16(over(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(under, zero)),
                                         over(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(under, zero))));
  }
#endif
  for (; i < n; ++i) {
    const Uint32 p = texel();
    if (p == 0) continue;
    const Uint32 weight[4] = {k.b, k.g, k.r, opacity};
    const Uint32 alpha = ((p >> 24) * opacity) >> 8;
    Uint32 out = 0;
    for (int c = 0; c < 4; ++c) {
      const Uint32 kept = ((dst[i] >> (8 * c)) & 255u) * (255 - alpha);
      out |= std::min(255u, ((((p >> (8 * c)) & 255u) * weight[c]) >> 8) + over255(kept)) << (8 * c);
    }
    dst[i] = out;
  }
}

// Calls span(dst, n, level, u, v, du, dv) for each row's run of pixels that `part` of the picture
// (level-0 texels; halved copies only for the whole picture), laid over [0, w] x [0, h] and put
// on the target by `m`, covers within `clip`. False when the target's layout is not ARGB8888's.
template <class Span>
bool forEachSpan(SDL_Surface* target, const SDL_Rect& clip, const AddedPicture& picture, const SDL_Rect& part,
                 const Affine& m, double w, double h, Span span) {
  if (!hasArgbLayout(target)) return false;
  if (picture.levels.empty() || w <= 0 || h <= 0 || part.w <= 0 || part.h <= 0) return true;
  const Level* level = &picture.levels[0];
  const bool whole = part.x == 0 && part.y == 0 && part.w == level->w && part.h == level->h;
  double pixelsPerTexel = std::min(std::hypot(m.a, m.b) * w / part.w, std::hypot(m.c, m.d) * h / part.h);
  for (std::size_t i = 1; whole && i < picture.levels.size() && 2 * pixelsPerTexel <= kMostPixelsPerTexel; ++i)
    level = &picture.levels[i], pixelsPerTexel *= 2;
  const SDL_Rect texels = whole ? SDL_Rect{0, 0, level->w, level->h} : part;
  const Affine toTarget =
      m * Affine::scale(w / texels.w, h / texels.h) * Affine::translate(-double(texels.x), -double(texels.y));
  if (!toTarget.invertible()) return true;
  const Affine toTexel = toTarget.inverse();

  SDL_Rect shown;
  const SDL_Rect all{0, 0, target->w, target->h};
  if (!SDL_IntersectRect(&all, &clip, &shown)) return true;
  const Bounds box = m.mapBox(0, 0, w, h);
  const int x0 = std::max(shown.x, static_cast<int>(std::floor(box.xMin)));
  const int x1 = std::min(shown.x + shown.w, static_cast<int>(std::ceil(box.xMax)));
  const int y0 = std::max(shown.y, static_cast<int>(std::floor(box.yMin)));
  const int y1 = std::min(shown.y + shown.h, static_cast<int>(std::ceil(box.yMax)));
  // the texel under the centre of pixel (x, y) is (u0 + x du + y duDown, v0 + x dv + y dvDown),
  // whatever the clip
  auto fixed = [](double v) { return static_cast<std::int64_t>(std::llround(v * kFixedOne)); };
  const std::int64_t du = fixed(toTexel.a), dv = fixed(toTexel.b), duDown = fixed(toTexel.c), dvDown = fixed(toTexel.d);
  const std::int64_t u0 = fixed(0.5 * (toTexel.a + toTexel.c) + toTexel.e);
  const std::int64_t v0 = fixed(0.5 * (toTexel.b + toTexel.d) + toTexel.f);
  const std::int64_t left = std::int64_t(texels.x) << kFixedBits, right = std::int64_t(texels.x + texels.w) << kFixedBits;
  const std::int64_t top = std::int64_t(texels.y) << kFixedBits, bottom = std::int64_t(texels.y + texels.h) << kFixedBits;
  for (int y = y0; y < y1; ++y) {
    const std::int64_t u = u0 + y * duDown, v = v0 + y * dvDown;
    std::int64_t from = x0, to = x1;
    narrow(v, dv, top, bottom, from, to);
    narrow(u, du, left, right, from, to);
    if (from >= to) continue;
    // along one texel row or column (upright, or turned a quarter): only its lit part
    auto lit = [](std::pair<int, int> run) {
      return std::pair<std::int64_t, std::int64_t>{std::int64_t(run.first) << kFixedBits,
                                                   std::int64_t(run.second) << kFixedBits};
    };
    if (dv == 0) {
      const auto [lo, hi] = lit(level->lit[static_cast<std::size_t>(v >> kFixedBits)]);
      narrow(u, du, lo, hi, from, to);
    } else if (du == 0) {
      const auto [lo, hi] = lit(level->litColumns[static_cast<std::size_t>(u >> kFixedBits)]);
      narrow(v, dv, lo, hi, from, to);
    }
    if (from >= to) continue;
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + std::ptrdiff_t(y) * target->pitch);
    span(row + from, to - from, *level, u + from * du, v + from * dv, du, dv);
  }
  return true;
}

// The tint times the opacity, per channel, in 256ths.
Weights tintWeights(SDL_Color c) {
  auto weight = [&](Uint8 v) { return (Uint32(v) * c.a * 256u + 65025u / 2) / 65025u; };
  return {weight(c.r), weight(c.g), weight(c.b)};
}

}  // namespace

std::shared_ptr<AddedPicture> AddedPicture::of(const void* pixels, int w, int h, int pitch) {
  if (!pixels || w <= 0 || h <= 0) return nullptr;
  auto picture = std::make_shared<AddedPicture>();
  Level l;
  l.w = w, l.h = h;
  l.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) + std::ptrdiff_t(y) * pitch);
    for (int x = 0; x < w; ++x)
      l.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
          premultiplied(row[x]);
  }
  findLit(l);
  picture->levels.push_back(std::move(l));
  while (std::min(picture->levels.back().w, picture->levels.back().h) >= 2 * kSmallestSide)
    picture->levels.push_back(halved(picture->levels.back()));
  return picture;
}

std::shared_ptr<AddedPicture> AddedPicture::of(SDL_Texture* texture) {
  Uint32 format = 0;
  int access = 0, w = 0, h = 0;
  if (!texture || SDL_QueryTexture(texture, &format, &access, &w, &h) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
      access != SDL_TEXTUREACCESS_STREAMING)
    return nullptr;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return nullptr;
  std::shared_ptr<AddedPicture> picture = of(pixels, w, h, pitch);
  SDL_UnlockTexture(texture);
  return picture;
}

bool addPicture(SDL_Surface* target, const SDL_Rect& clip, const AddedPicture& picture, const Affine& m, double w,
                double h, SDL_Color colour) {
  const Weights k = tintWeights(colour);
  const SDL_Rect whole{0, 0, picture.levels.empty() ? 0 : picture.levels[0].w, picture.levels.empty() ? 0 : picture.levels[0].h};
  if ((k.r | k.g | k.b) == 0) return hasArgbLayout(target);
  return forEachSpan(target, clip, picture, whole, m, w, h,
                     [&](Uint32* dst, std::int64_t n, const Level& l, std::int64_t u, std::int64_t v, std::int64_t du,
                         std::int64_t dv) { addSpan(dst, n, l, u, v, du, dv, k); });
}

bool blendPicture(SDL_Surface* target, const SDL_Rect& clip, const AddedPicture& picture, const SDL_Rect& part,
                  const Affine& m, double w, double h, SDL_Color colour) {
  const Weights k = tintWeights(colour);
  const Uint32 opacity = (Uint32(colour.a) * 256u + 127u) / 255u;
  if (colour.a == 0) return hasArgbLayout(target);
  return forEachSpan(target, clip, picture, part, m, w, h,
                     [&](Uint32* dst, std::int64_t n, const Level& l, std::int64_t u, std::int64_t v, std::int64_t du,
                         std::int64_t dv) { blendSpan(dst, n, l, u, v, du, dv, k, opacity); });
}

}  // namespace eng
