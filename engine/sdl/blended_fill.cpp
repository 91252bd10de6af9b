/*
 * Blends one colour over the part of a rectangle inside both clip and surface, straight in the
 * pixels. Terms that depend on the colour alone are worked out once. Each row then runs four
 * pixels at a time where SSE2 exists, and a plain loop with the same arithmetic does the rest.
 */
#include "engine/sdl/blended_fill.h"

#include "engine/sdl/colour_ops.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng {

bool blendFill(SDL_Surface* target, const SDL_Rect& clip, const SDL_Rect& rect, SDL_Color colour) {
  if (!hasArgbLayout(target)) return false;
  const SDL_PixelFormat* f = target->format;
  if (f->Amask != 0 && f->Amask != 0xFF000000u) return false;
  const SDL_Rect all{0, 0, target->w, target->h};
  SDL_Rect shown, area;
  // An empty overlap returns true, so the caller does not hand the fill to SDL.
  if (!SDL_IntersectRect(&all, &clip, &shown) || !SDL_IntersectRect(&shown, &rect, &area)) return true;
  // what SDL adds to each byte: the colour premultiplied, and the opacity itself to the alpha
  // byte of a surface that has one (a surface without keeps 0 there)
  const bool alpha = f->Amask != 0;
  const Uint32 a = colour.a, keep = 255 - a;
  const Uint32 added[4] = {colour.b * a / 255, colour.g * a / 255, colour.r * a / 255, alpha ? a : 0};
  const Uint32 mask = alpha ? 0xFFFFFFFFu : 0x00FFFFFFu;
  for (int y = area.y; y < area.y + area.h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + std::ptrdiff_t(y) * target->pitch) + area.x;
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1), factor = _mm_set1_epi16(short(keep));
    const __m128i plus = _mm_setr_epi16(short(added[0]), short(added[1]), short(added[2]), short(added[3]),
                                        short(added[0]), short(added[1]), short(added[2]), short(added[3]));
    const __m128i keepBytes = _mm_set1_epi32(int(mask));
    auto blend = [&](__m128i half) {
      // The 16-bit lanes cannot overflow: the largest product, 65025, plus 1 and its high byte 254
      // is 65280.
      const __m128i p = _mm_mullo_epi16(half, factor);
      return _mm_add_epi16(_mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(p, one), _mm_srli_epi16(p, 8)), 8), plus);
    };
    for (; x + 4 <= area.w; x += 4) {
      auto* d = reinterpret_cast<__m128i*>(row + x);
      const __m128i px = _mm_loadu_si128(d);
      const __m128i out = _mm_packus_epi16(blend(_mm_unpacklo_epi8(px, zero)), blend(_mm_unpackhi_epi8(px, zero)));
      _mm_storeu_si128(d, _mm_and_si128(out, keepBytes));
    }
#endif
    for (; x < area.w; ++x) {
      Uint32 out = 0;
      // At alpha 128 a colour byte of 200 adds 100 and a target byte of 50 keeps 24, giving 124.
      // Both parts round down and sum to at most 255, so nothing carries into the next byte.
      for (int c = 0; c < 4; ++c) out |= (over255(((row[x] >> (8 * c)) & 255u) * keep) + added[c]) << (8 * c);
      row[x] = out & mask;
    }
  }
  return true;
}

}  // namespace eng
