// A see-through rectangle laid straight onto a surface leaves exactly SDL's own fill's pixels.
#include <gtest/gtest.h>

#include <SDL.h>

#include <ostream>
#include <random>
#include <string>

#include "engine/sdl/blended_fill.h"

namespace eng {
namespace {

// Each case makes two surfaces with the same noise, lets SDL's software renderer fill one and
// blendFill the other, then compares them pixel by pixel. The cases vary colour, clip and pixel
// layout. A separate test pins down the return value: false for a layout blendFill does not take,
// true when there is simply nothing to fill.
constexpr int kW = 37, kH = 23;

struct Fill {
  const char* name;
  Uint32 format;
  SDL_Rect rect, clip;
  SDL_Color colour;
};
void PrintTo(const Fill& f, std::ostream* os) { *os << f.name; }

// The fixed seed gives two calls with one format identical pixels, so a later difference comes
// from the fills. The noise covers the top byte too. Indexing straight through needs rows without
// padding, which 32-bit pixels give.
SDL_Surface* noisy(Uint32 format) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
  std::mt19937 noise(11);
  for (int i = 0; i < kW * kH; ++i) static_cast<Uint32*>(s->pixels)[i] = noise();
  return s;
}

class BlendedFills : public ::testing::TestWithParam<Fill> {};

TEST_P(BlendedFills, LeaveSdlsOwnPixels) {
  const Fill& f = GetParam();
  SDL_Surface* bySdl = noisy(f.format);
  SDL_Surface* straight = noisy(f.format);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(bySdl);
  SDL_RenderSetClipRect(renderer, &f.clip);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, f.colour.r, f.colour.g, f.colour.b, f.colour.a);
  SDL_RenderFillRect(renderer, &f.rect);
  // The renderer may queue its commands, so the pixels are only read after a flush.
  SDL_RenderFlush(renderer);
  ASSERT_TRUE(blendFill(straight, f.clip, f.rect, f.colour));
  int differ = 0;
  std::string first;
  for (int i = 0; i < kW * kH; ++i) {
    const Uint32 p = static_cast<const Uint32*>(bySdl->pixels)[i], q = static_cast<const Uint32*>(straight->pixels)[i];
    // Only the first mismatch is kept: i = 40 gives "3, 1" in rows of 37.
    if (p != q && differ++ == 0) first = std::to_string(i % kW) + ", " + std::to_string(i / kW);
  }
  EXPECT_EQ(differ, 0) << "the first at " << first;
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(bySdl);
  SDL_FreeSurface(straight);
}

// The first rectangle spans -5 to 55 and so overhangs all sides; in the second the clip decides,
// leaving 20 x 11 pixels. Alpha 254 still has to blend, not copy.
INSTANTIATE_TEST_SUITE_P(
    Fills, BlendedFills,
    ::testing::Values(Fill{"BlackCover", SDL_PIXELFORMAT_ARGB8888, {-5, -5, 60, 60}, {0, 0, kW, kH}, {0, 0, 0, 26}},
                      Fill{"TintedWithinAClip", SDL_PIXELFORMAT_ARGB8888, {3, 2, 30, 19}, {5, 4, 20, 11}, {200, 90, 17, 170}},
                      Fill{"AlmostOpaque", SDL_PIXELFORMAT_ARGB8888, {0, 0, 9, 5}, {0, 0, kW, kH}, {255, 255, 255, 254}},
                      Fill{"WithoutAlphaByte", SDL_PIXELFORMAT_RGB888, {1, 1, 35, 21}, {0, 0, kW, kH}, {10, 250, 99, 100}}));

TEST(BlendedFill, ASurfaceOfAnotherLayoutOrAnEmptyPartIsLeftAlone) {
  SDL_Surface* abgr = noisy(SDL_PIXELFORMAT_ABGR8888);
  EXPECT_FALSE(blendFill(abgr, SDL_Rect{0, 0, kW, kH}, SDL_Rect{0, 0, 5, 5}, {0, 0, 0, 100}));
  SDL_FreeSurface(abgr);
  SDL_Surface* s = noisy(SDL_PIXELFORMAT_ARGB8888);
  const Uint32 before = static_cast<const Uint32*>(s->pixels)[0];
  EXPECT_TRUE(blendFill(s, SDL_Rect{10, 10, 5, 5}, SDL_Rect{0, 0, 5, 5}, {0, 0, 0, 100}));
  EXPECT_EQ(static_cast<const Uint32*>(s->pixels)[0], before) << "the rectangle lies outside the clip";
  SDL_FreeSurface(s);
}

}  // namespace
}  // namespace eng
