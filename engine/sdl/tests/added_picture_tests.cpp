// Added pictures drawn straight into a surface's pixels: what SDL's software renderer adds,
// within a level or two; drawn from a halved copy when small; the same pixels whatever the clip.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/sdl/added_picture.h"
#include "engine/sdl/frame_cache.h"

namespace eng {
namespace {

constexpr int kTargetW = 120, kTargetH = 90;

struct Surface {
  SDL_Surface* s;
  explicit Surface(Uint32 format = SDL_PIXELFORMAT_ARGB8888, int w = kTargetW, int h = kTargetH)
      : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format)) {
    std::mt19937 noise(3);
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) set(x, y, 0xFF000000u | (noise() & 0x7F7F7Fu));
  }
  ~Surface() { SDL_FreeSurface(s); }
  Uint32 pixel(int x, int y) const { return static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x]; }
  void set(int x, int y, Uint32 v) { static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = v; }
};

// The largest difference of a colour byte between two surfaces, and how many pixels differ.
struct Difference {
  int most = 0, pixels = 0;
};
Difference difference(const Surface& a, const Surface& b) {
  Difference d;
  for (int y = 0; y < a.s->h; ++y)
    for (int x = 0; x < a.s->w; ++x) {
      const Uint32 p = a.pixel(x, y), q = b.pixel(x, y);
      if (p != q) ++d.pixels;
      for (int shift = 0; shift < 32; shift += 8)
        d.most = std::max(d.most, std::abs(int((p >> shift) & 255u) - int((q >> shift) & 255u)));
    }
  return d;
}

// A soft round light: neighbouring texels differ by a few levels, so that a texel more or less
// at an edge of a sampling step changes a pixel by little.
std::vector<Uint32> glow(int w, int h) {
  std::vector<Uint32> px(static_cast<std::size_t>(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double dx = (x + 0.5) / w - 0.5, dy = (y + 0.5) / h - 0.5;
      const auto a = static_cast<Uint32>(std::lround(255 * std::max(0.0, 1 - 2 * std::hypot(dx, dy))));
      const Uint32 g = 255 - static_cast<Uint32>(x * 64 / w);
      px[static_cast<std::size_t>(y * w + x)] = a << 24 | 0xFF0000u | g << 8 | 0xC0u;
    }
  return px;
}

struct Draw {
  const char* name;
  Affine m;  // from the picture's 80 x 80 units to target pixels
  SDL_Color colour;
  int mostOff;  // levels from SDL's own draw: its rounding, and where it samples a texel on (up to 7 levels here)
};
void PrintTo(const Draw& d, std::ostream* os) { *os << d.name; }

constexpr int kPictureSide = 80;

class AddedLikeSdl : public ::testing::TestWithParam<Draw> {};

TEST_P(AddedLikeSdl, AddsWhatSdlsSoftwareRendererAdds) {
  const Draw& d = GetParam();
  const std::vector<Uint32> pixels = glow(kPictureSide, kPictureSide);
  Surface bySdl, straight;
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(bySdl.s);
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                           kPictureSide, kPictureSide);
  SDL_UpdateTexture(texture, nullptr, pixels.data(), kPictureSide * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_ADD);
  const double side = kPictureSide;
  const Point p[4] = {d.m.apply({0, 0}), d.m.apply({side, 0}), d.m.apply({side, side}), d.m.apply({0, side})};
  const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i)
    v[i] = {{float(p[i].x), float(p[i].y)}, d.colour, {uv[i][0], uv[i][1]}};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer, texture, v, 4, idx, 6);
  SDL_RenderFlush(renderer);

  std::shared_ptr<AddedPicture> picture = AddedPicture::of(texture);
  ASSERT_TRUE(picture);
  ASSERT_TRUE(addPicture(straight.s, SDL_Rect{0, 0, kTargetW, kTargetH}, *picture, d.m, side, side, d.colour));
  const Difference off = difference(bySdl, straight);
  EXPECT_LE(off.most, d.mostOff) << off.pixels << " pixels differ";
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
}

INSTANTIATE_TEST_SUITE_P(
    Draws, AddedLikeSdl,
    ::testing::Values(Draw{"AtItsSize", Affine::translate(10, 5), {255, 255, 255, 255}, 2},
                      Draw{"TintedAndHalfSeeThrough", Affine::translate(30, 5), {250, 120, 30, 128}, 2},
                      Draw{"Enlarged", Affine::translate(5, 5) * Affine::scale(1.4, 1.1), {200, 220, 255, 200}, 9},
                      Draw{"Turned", Affine::translate(60, 0) * Affine::rotateDegrees(33), {255, 255, 255, 255}, 9},
                      Draw{"TurnedAQuarter", Affine::translate(100, 3) * Affine::rotateDegrees(90), {255, 255, 255, 255}, 9},
                      Draw{"HalfOutOfTheTarget", Affine::translate(80, 50), {255, 255, 255, 255}, 2},
                      Draw{"Mirrored", Affine::translate(90, 2) * Affine::scale(-1, 1), {255, 255, 255, 255}, 9}));

// A picture drawn at a quarter of its size is drawn from its quarter-size copy, each texel the
// mean of sixteen: a one-texel checkerboard of white and nothing adds half the light everywhere,
// where sampling the full-size picture would add all of it or none.
TEST(AddedPicture, APictureDrawnSmallIsDrawnFromItsHalvedCopies) {
  constexpr int kSide = 64;
  std::vector<Uint32> checks(kSide * kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) checks[y * kSide + x] = (x + y) % 2 ? 0xFFFFFFFFu : 0;
  std::shared_ptr<AddedPicture> picture = AddedPicture::of(checks.data(), kSide, kSide, kSide * 4);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->levels.size(), 5u);  // 64, 32, 16, 8, 4
  Surface target;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) target.set(x, y, 0xFF000000u);
  ASSERT_TRUE(addPicture(target.s, SDL_Rect{0, 0, kTargetW, kTargetH}, *picture, Affine::scale(0.25, 0.25), kSide,
                         kSide, SDL_Color{255, 255, 255, 255}));
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const Uint32 p = target.pixel(x, y);
      EXPECT_NEAR(double(p & 255u), 128, 2) << x << ", " << y;
      EXPECT_EQ(p >> 24, 255u) << "the alpha byte stays";
    }
  EXPECT_EQ(target.pixel(16, 16), 0xFF000000u) << "nothing past the picture";
}

// A draw cut by clips leaves in each exactly what the whole draw leaves there, and nothing
// outside them; light added to light stops at white.
TEST(AddedPicture, DrawsWithinAClipExactlyWhatTheWholeDrawsThere) {
  const std::vector<Uint32> pixels = glow(kPictureSide, kPictureSide);
  std::shared_ptr<AddedPicture> picture = AddedPicture::of(pixels.data(), kPictureSide, kPictureSide, kPictureSide * 4);
  ASSERT_TRUE(picture);
  const Affine draws[] = {Affine::translate(61.3, 44.8) * Affine::rotateDegrees(-71) * Affine::scale(0.85, 0.3),
                          Affine::translate(-3.4, 12.2) * Affine::scale(0.28, 0.28),
                          Affine::translate(90, -10) * Affine::rotateDegrees(180) * Affine::scale(0.55, 1.15),
                          Affine::translate(75.5, 60.2) * Affine::rotateDegrees(270) * Affine::scale(0.4, 0.7)};
  const SDL_Rect clips[] = {{0, 0, 47, 90}, {47, 0, 73, 31}, {47, 31, 73, 59}};
  Surface whole, cut;
  for (int i = 0; i < 3; ++i)
    for (const Affine& m : draws) {
      const SDL_Color c{255, 200, 120, 230};
      ASSERT_TRUE(addPicture(whole.s, SDL_Rect{0, 0, kTargetW, kTargetH}, *picture, m, kPictureSide, kPictureSide, c));
      for (const SDL_Rect& clip : clips)
        ASSERT_TRUE(addPicture(cut.s, clip, *picture, m, kPictureSide, kPictureSide, c));
    }
  const Difference d = difference(whole, cut);
  EXPECT_EQ(d.pixels, 0) << "up to " << d.most << " levels";
  int white = 0;
  for (int y = 0; y < kTargetH; ++y)
    for (int x = 0; x < kTargetW; ++x) white += (whole.pixel(x, y) & 0xFF0000u) == 0xFF0000u;
  EXPECT_GT(white, 100) << "three draws over one another saturate the red byte";

  Surface once;
  const SDL_Rect small{20, 20, 30, 25};
  ASSERT_TRUE(addPicture(once.s, small, *picture, draws[0], kPictureSide, kPictureSide, SDL_Color{255, 255, 255, 255}));
  Surface untouched;
  for (int y = 0; y < kTargetH; ++y)
    for (int x = 0; x < kTargetW; ++x) {
      const SDL_Point at{x, y};
      if (!SDL_PointInRect(&at, &small)) {
        ASSERT_EQ(once.pixel(x, y), untouched.pixel(x, y)) << x << ", " << y;
      }
    }
}

// A turned picture laid over (a card of a sheet: a part of its texture) as SDL's software
// renderer blends it, within a level or two and where it samples a texel; the same pixels
// within a clip as whole.
TEST(AddedPicture, ABlendedTurnedPartLooksLikeSdlsAndIsTheSameWhenCut) {
  constexpr int kSheet = 2 * kPictureSide;
  std::vector<Uint32> sheet(kSheet * kPictureSide, 0xFF0000FFu);  // the left half blue, the right a glow
  const std::vector<Uint32> light = glow(kPictureSide, kPictureSide);
  for (int y = 0; y < kPictureSide; ++y)
    for (int x = 0; x < kPictureSide; ++x) sheet[y * kSheet + kPictureSide + x] = light[y * kPictureSide + x];
  const SDL_Color colour{255, 230, 200, 180};
  const Affine m = Affine::translate(60, 2) * Affine::rotateDegrees(25) * Affine::scale(0.8, 0.8);
  Surface bySdl, straight, cut;
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(bySdl.s);
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kSheet, kPictureSide);
  SDL_UpdateTexture(texture, nullptr, sheet.data(), kSheet * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  const double side = kPictureSide;
  const Point p[4] = {m.apply({0, 0}), m.apply({side, 0}), m.apply({side, side}), m.apply({0, side})};
  const float uv[4][2] = {{0.5f, 0}, {1, 0}, {1, 1}, {0.5f, 1}};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = {{float(p[i].x), float(p[i].y)}, colour, {uv[i][0], uv[i][1]}};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer, texture, v, 4, idx, 6);
  SDL_RenderFlush(renderer);
  std::shared_ptr<AddedPicture> picture = AddedPicture::of(texture);
  ASSERT_TRUE(picture);
  const SDL_Rect part{kPictureSide, 0, kPictureSide, kPictureSide};
  ASSERT_TRUE(blendPicture(straight.s, SDL_Rect{0, 0, kTargetW, kTargetH}, *picture, part, m, side, side, colour));
  const Difference off = difference(bySdl, straight);
  EXPECT_LE(off.most, 12) << off.pixels << " pixels differ";  // no blue from the sheet's other half
  for (const SDL_Rect& clip : {SDL_Rect{0, 0, 70, 40}, SDL_Rect{70, 0, 50, 40}, SDL_Rect{0, 40, kTargetW, 50}})
    ASSERT_TRUE(blendPicture(cut.s, clip, *picture, part, m, side, side, colour));
  EXPECT_EQ(difference(straight, cut).pixels, 0);
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
}

TEST(AddedPicture, ATargetOfAnotherLayoutIsLeftToSdl) {
  const std::vector<Uint32> pixels = glow(8, 8);
  std::shared_ptr<AddedPicture> picture = AddedPicture::of(pixels.data(), 8, 8, 32);
  ASSERT_TRUE(picture);
  Surface abgr(SDL_PIXELFORMAT_ABGR8888);
  const Surface before(SDL_PIXELFORMAT_ABGR8888);
  EXPECT_FALSE(addPicture(abgr.s, SDL_Rect{0, 0, kTargetW, kTargetH}, *picture, Affine{}, 8, 8, {255, 255, 255, 255}));
  EXPECT_EQ(difference(abgr, before).pixels, 0);
  EXPECT_FALSE(addPicture(nullptr, SDL_Rect{0, 0, 1, 1}, *picture, Affine{}, 8, 8, {255, 255, 255, 255}));
}

// Through the renderer and the frame cache: pictures added and laid straight into the surface,
// moving, growing and turning frame by frame over a backdrop that now and then changes (the
// underlay then made anew on the surface), leave exactly a whole redraw's pixels.
TEST(AddedPicture, DrawnByTheRendererTheyLeaveAWholeRedrawsPixels) {
  struct Target {
    Surface surface;
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.s);
    SdlTextEngine text{PLENWICK_ASSET_DIR, FontTable{}};
    SdlRenderer drawer{renderer, PLENWICK_ASSET_DIR, text};
    Target() {
      drawer.setOwnSurface([s = surface.s] { return s; });
    }
    ~Target() { SDL_DestroyRenderer(renderer); }
  } cached, whole;
  FrameCache cache{cached.renderer, cached.drawer, true, SDL_PIXELFORMAT_ARGB8888};
  auto stage = std::make_shared<Group>();
  auto backdrop = std::make_shared<Rect>(kTargetW, kTargetH);
  backdrop->fill = {0.1f, 0.3f, 0.15f, 1};
  stage->insert(backdrop);
  auto card = std::make_shared<Image>("icons/plenwick-32.png", 40, 40);
  card->x = 60, card->y = 45, card->rotation = 7;
  stage->insert(card);
  std::vector<std::shared_ptr<Image>> sparks;
  for (int i = 0; i < 3; ++i) {
    auto spark = std::make_shared<Image>("gfx_particles/sparks1.png", 384, 384);
    spark->blend = Blend::Add;
    spark->fill = {1, 0.6f, 0.2f + 0.3f * i, 1};
    stage->insert(spark);
    sparks.push_back(spark);
  }
  const ContentArea content;
  int lit = 0;
  for (int frame = 0; frame < 12; ++frame) {
    for (int i = 0; i < 3; ++i) {
      Image& s = *sparks[static_cast<std::size_t>(i)];
      s.x = 20 + 7 * frame + 30 * i, s.y = 30 + 3 * frame;
      s.xScale = s.yScale = 0.05 + 0.02 * frame + 0.03 * i;
      s.rotation = i == 1 ? 10.0 * frame : 0;
      s.alpha = 1 - 0.07 * frame;
    }
    if (frame % 4 == 3) backdrop->fill = {0.1f, 0.3f, 0.15f + 0.05f * frame, 1};
    if (frame % 5 == 4) card->rotation += 11, card->x += 3;
    cache.update(*stage, content);
    whole.drawer.draw(*stage, content);
    const Difference d = difference(cached.surface, whole.surface);
    ASSERT_EQ(d.pixels, 0) << "frame " << frame << ": up to " << d.most << " levels";
    for (int y = 0; y < kTargetH; ++y)
      for (int x = 0; x < kTargetW; ++x) lit += ((whole.surface.pixel(x, y) >> 16) & 255u) > 60;
  }
  EXPECT_GT(lit, 500) << "the sparks were drawn";
}

}  // namespace
}  // namespace eng
