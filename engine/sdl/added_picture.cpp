#include "engine/sdl/added_picture.h"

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
  Uint32 out = 0;
  for (int shift : {0, 8, 16}) out |= (((p >> shift) & 255u) * a + 127u) / 255u << shift;
  return out;
}

void findLit(Level& l) {
  l.lit.resize(static_cast<std::size_t>(l.h));
  for (int y = 0; y < l.h; ++y) {
    const Uint32* row = &l.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(l.w)];
    int first = 0, last = l.w;
    while (first < l.w && row[first] == 0) ++first;
    while (last > first && row[last - 1] == 0) --last;
    l.lit[static_cast<std::size_t>(y)] = {first, last};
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
      for (int shift : {0, 8, 16}) {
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

// Adds n texels, the i-th at (u + i du, v + i dv) (fixed point), to dst[0..n).
void addSpan(Uint32* dst, std::int64_t n, const Level& l, std::int64_t u, std::int64_t v, std::int64_t du,
             std::int64_t dv, Weights k) {
  const Uint32* pixels = l.pixels.data();
  const auto w = static_cast<std::int64_t>(l.w);
  auto texel = [&] {
    const Uint32 p = pixels[(v >> kFixedBits) * w + (u >> kFixedBits)];
    u += du, v += dv;
    return p;
  };
  std::int64_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i weights = _mm_setr_epi16(short(k.b), short(k.g), short(k.r), 0, short(k.b), short(k.g), short(k.r), 0);
  for (; i + 4 <= n; i += 4) {
    const Uint32 t0 = texel(), t1 = texel(), t2 = texel(), t3 = texel();
    if ((t0 | t1 | t2 | t3) == 0) continue;
    const __m128i s = _mm_setr_epi32(int(t0), int(t1), int(t2), int(t3));
    const __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), weights), 8);
    const __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), weights), 8);
    auto* d = reinterpret_cast<__m128i*>(dst + i);
    _mm_storeu_si128(d, _mm_adds_epu8(_mm_loadu_si128(d), _mm_packus_epi16(lo, hi)));
  }
#endif
  for (; i < n; ++i) {
    const Uint32 p = texel();
    if (p == 0) continue;
    Uint32 out = dst[i] & 0xFF000000u;
    const Uint32 weight[3] = {k.b, k.g, k.r};
    for (int c = 0; c < 3; ++c) {
      const int shift = 8 * c;
      const Uint32 sum = ((dst[i] >> shift) & 255u) + ((((p >> shift) & 255u) * weight[c]) >> 8);
      out |= std::min(sum, 255u) << shift;
    }
    dst[i] = out;
  }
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
  const SDL_PixelFormat* f = target ? target->format : nullptr;
  if (!f || f->BytesPerPixel != 4 || f->Rmask != 0x00FF0000u || f->Gmask != 0x0000FF00u || f->Bmask != 0x000000FFu)
    return false;
  auto weight = [&](Uint8 c) { return (Uint32(c) * colour.a * 256u + 65025u / 2) / 65025u; };
  const Weights k{weight(colour.r), weight(colour.g), weight(colour.b)};
  if (picture.levels.empty() || w <= 0 || h <= 0 || (k.r | k.g | k.b) == 0) return true;

  const Level* level = &picture.levels[0];
  double pixelsPerTexel = std::min(std::hypot(m.a, m.b) * w / level->w, std::hypot(m.c, m.d) * h / level->h);
  for (std::size_t i = 1; i < picture.levels.size() && 2 * pixelsPerTexel <= kMostPixelsPerTexel; ++i)
    level = &picture.levels[i], pixelsPerTexel *= 2;
  const Affine toTarget = m * Affine::scale(w / level->w, h / level->h);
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
  auto fixed = [](double v) { return static_cast<std::int64_t>(std::llround(v * kFixedOne)); };
  const std::int64_t du = fixed(toTexel.a), dv = fixed(toTexel.b);
  const std::int64_t wide = std::int64_t(level->w) << kFixedBits, high = std::int64_t(level->h) << kFixedBits;
  for (int y = y0; y < y1; ++y) {
    // the texel under the centre of pixel (x, y) is (u + x du, v + x dv), whatever the clip
    const double centre = y + 0.5;
    const std::int64_t u = fixed(toTexel.a * 0.5 + toTexel.c * centre + toTexel.e);
    const std::int64_t v = fixed(toTexel.b * 0.5 + toTexel.d * centre + toTexel.f);
    std::int64_t from = x0, to = x1;
    narrow(v, dv, 0, high, from, to);
    if (from >= to) continue;
    std::int64_t uLo = 0, uHi = wide;
    if (dv == 0) {  // one texel row: only its lit part
      const std::pair<int, int> lit = level->lit[static_cast<std::size_t>(v >> kFixedBits)];
      uLo = std::int64_t(lit.first) << kFixedBits, uHi = std::int64_t(lit.second) << kFixedBits;
    }
    narrow(u, du, uLo, uHi, from, to);
    if (from >= to) continue;
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + std::ptrdiff_t(y) * target->pitch);
    addSpan(row + from, to - from, *level, u + from * du, v + from * dv, du, dv, k);
  }
  return true;
}

}  // namespace eng
