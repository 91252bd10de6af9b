// A scaled picture that reaches past its target is drawn from the part that shows, with exactly
// the pixels SDL's software renderer draws through its whole-size temporary.
#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>
#include <ostream>
#include <random>
#include <string>

#include "engine/sdl/clipped_stretch.h"

namespace eng {
namespace {

// Two equal targets get the same quad, one through SDL_RenderGeometry and one through
// ClippedStretch, and must end with equal pixels. ClippedStretch may decline a draw; the test then
// hands it to SDL as a caller would, and checks separately that it declined just where expected.
// Target owns the surface, renderer and picture, and quad turns a case into the four corners both
// paths take.
constexpr int kTargetW = 53, kTargetH = 41;
constexpr int kPictureW = 71, kPictureH = 45;

// A software target over a noisy opaque backdrop, with a noisy, partly transparent picture.
struct Target {
  // The order of these members matters: the renderer is made on the surface and the picture by the
  // renderer, so the destructor releases them in reverse.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kTargetW, kTargetH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  // Streaming access is what lets the constructor lock the texture and write its pixels.
  SDL_Texture* picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                           kPictureW, kPictureH);

  Target() {
    // One fixed seed makes all Targets start alike, in backdrop and picture.
    std::mt19937 noise(7);
    auto* px = static_cast<Uint32*>(surface->pixels);
    for (int i = 0; i < kTargetW * kTargetH; ++i) px[i] = 0xFF000000u | (noise() & 0xFFFFFFu);
    void* pixels = nullptr;
    int pitch = 0;
    SDL_LockTexture(picture, nullptr, &pixels, &pitch);
    // A locked texture's rows may be padded, so the row step comes from the pitch, in bytes,
    // divided by 4. The noise fills the alpha byte as well, giving texels of every degree of
    // transparency.
    for (int y = 0; y < kPictureH; ++y)
      for (int x = 0; x < kPictureW; ++x) static_cast<Uint32*>(pixels)[y * pitch / 4 + x] = noise();
    SDL_UnlockTexture(picture);
  }
  ~Target() {
    SDL_DestroyTexture(picture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  Uint32 pixel(int x, int y) const { return static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x]; }
};

// Returns an empty string when the targets match, so a failed expectation prints the count and the
// first place in row order.
std::string firstDifference(const Target& a, const Target& b) {
  int count = 0;
  std::string first;
  for (int y = 0; y < kTargetH; ++y)
    for (int x = 0; x < kTargetW; ++x)
      if (a.pixel(x, y) != b.pixel(x, y) && count++ == 0) first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
  return count ? std::to_string(count) + " pixels differ, the first at " + first : "";
}

struct Draw {
  const char* name;
  SDL_FRect box;           // where the picture goes, in target pixels
  // In fractions of the picture, as SDL_Vertex wants them: x 0.25 with w 0.5 runs from u 0.25 to
  // 0.75.
  SDL_FRect uv;            // the part of the picture drawn
  SDL_Color colour;        // its tint and alpha
  SDL_BlendMode blend;
  std::optional<SDL_Rect> clip;
  bool drawnHere;          // false: left to SDL, which scales it without a temporary
};

void PrintTo(const Draw& d, std::ostream* os) { *os << d.name; }

// Corners go round from the top left: top right, bottom right, bottom left. The indices 0, 1, 2
// and 0, 2, 3 split them into two triangles, so the order must not change.
void quad(const Draw& d, SDL_Vertex (&v)[4]) {
  const float x0 = d.box.x, y0 = d.box.y, x1 = d.box.x + d.box.w, y1 = d.box.y + d.box.h;
  const float u0 = d.uv.x, v0 = d.uv.y, u1 = d.uv.x + d.uv.w, v1 = d.uv.y + d.uv.h;
  v[0] = {{x0, y0}, d.colour, {u0, v0}};
  v[1] = {{x1, y0}, d.colour, {u1, v0}};
  v[2] = {{x1, y1}, d.colour, {u1, v1}};
  v[3] = {{x0, y1}, d.colour, {u0, v1}};
}

class ClippedStretchDraws : public ::testing::TestWithParam<Draw> {};

TEST_P(ClippedStretchDraws, LeaveTheSamePixelsAsSdlsOwnCopy) {
  const Draw& d = GetParam();
  Target bySdl, byStrips;
  // Declared after the targets, so it is destroyed before the renderer it was given.
  ClippedStretch stretch(byStrips.renderer);
  ASSERT_TRUE(stretch.wantsReadablePictures());
  SDL_Vertex v[4];
  quad(d, v);
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  // Clip and blend mode are set on both sides, since they are state of the renderer and texture. A
  // null clip turns clipping off.
  for (Target* t : {&bySdl, &byStrips}) {
    SDL_RenderSetClipRect(t->renderer, d.clip ? &*d.clip : nullptr);
    SDL_SetTextureBlendMode(t->picture, d.blend);
  }
  SDL_RenderGeometry(bySdl.renderer, bySdl.picture, v, 4, indices, 6);
  const bool drawn = stretch.draw(byStrips.picture, v, d.blend);
  // A declined draw goes to SDL, so the pixel comparison holds for those cases too.
  if (!drawn) SDL_RenderGeometry(byStrips.renderer, byStrips.picture, v, 4, indices, 6);
  // Both renderers may still hold queued commands; without the flushes the comparison could read
  // unfinished surfaces.
  SDL_RenderFlush(bySdl.renderer);
  SDL_RenderFlush(byStrips.renderer);
  EXPECT_EQ(drawn, d.drawnHere);
  EXPECT_EQ(firstDifference(bySdl, byStrips), "");
}

constexpr SDL_FRect kWhole{0, 0, 1, 1};
constexpr SDL_Color kPlain{255, 255, 255, 255};

// WhollyOutside starts at x 60, past the width of 53, and still counts as drawn, with nothing left
// for SDL. The last three are declined: one ends at 42.5 by 33.5, inside the target; one begins at
// -0.6, which counts as 0; one overhangs but keeps the picture's 71 x 45. The names become test
// names, so they may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClippedStretchDraws,
    ::testing::Values(
        Draw{"ShrunkPastEverySide", {-13.6f, -2.2f, 77.3f, 47.5f}, kWhole, kPlain, SDL_BLENDMODE_BLEND, {}, true},
        Draw{"GrownPastTheRightAndBottom", {9.4f, 6.7f, 131.2f, 88.9f}, kWhole, kPlain, SDL_BLENDMODE_BLEND, {}, true},
        Draw{"OneFramePastTheLeft", {-20.5f, 3.3f, 33.0f, 29.7f}, {0.25f, 0.2f, 0.5f, 0.6f}, kPlain,
             SDL_BLENDMODE_BLEND, {}, true},
        Draw{"TintedAndHalfSeen", {-7.1f, -9.9f, 60.2f, 58.8f}, kWhole, {200, 120, 255, 128}, SDL_BLENDMODE_BLEND, {},
             true},
        Draw{"Added", {-3.0f, -3.0f, 63.0f, 37.0f}, kWhole, {255, 255, 255, 190}, SDL_BLENDMODE_ADD, {}, true},
        Draw{"Multiplied", {-3.0f, 10.0f, 90.0f, 37.0f}, kWhole, kPlain, SDL_BLENDMODE_MUL, {}, true},
        Draw{"Opaque", {-11.0f, -5.0f, 80.0f, 50.0f}, kWhole, kPlain, SDL_BLENDMODE_NONE, {}, true},
        Draw{"WithinAClip", {-13.6f, -2.2f, 77.3f, 47.5f}, kWhole, kPlain, SDL_BLENDMODE_BLEND, SDL_Rect{5, 7, 19, 23},
             true},
        Draw{"TallerThanAStrip", {-1.0f, -40.0f, 70.0f, 140.0f}, kWhole, kPlain, SDL_BLENDMODE_BLEND, {}, true},
        Draw{"WhollyOutside", {60.0f, 2.0f, 30.0f, 20.0f}, kWhole, kPlain, SDL_BLENDMODE_BLEND, {}, true},
        Draw{"InsideTheTarget", {2.5f, 3.5f, 40.0f, 30.0f}, kWhole, kPlain, SDL_BLENDMODE_BLEND, {}, false},
        Draw{"ASliverLeftOfZeroIsZero", {-0.6f, 1.0f, 40.0f, 30.0f}, kWhole, kPlain, SDL_BLENDMODE_BLEND, {}, false},
        Draw{"NotScaled", {-10.0f, -10.0f, float(kPictureW), float(kPictureH)}, kWhole, kPlain, SDL_BLENDMODE_BLEND,
             {}, false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A picture whose pixels cannot be read here, or a quad that is not upright, stays SDL's.
TEST(ClippedStretch, LeavesOtherDrawsToSdl) {
  Target t;
  ClippedStretch stretch(t.renderer);
  SDL_Texture* fixed = SDL_CreateTexture(t.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 8, 8);
  // The same box as ShrunkPastEverySide, which is drawn here, so the refusals below come from the
  // texture's access and the quad's shape alone.
  const Draw past{"", {-13.6f, -2.2f, 77.3f, 47.5f}, kWhole, kPlain, SDL_BLENDMODE_BLEND, {}, true};
  SDL_Vertex v[4];
  quad(past, v);
  EXPECT_FALSE(stretch.draw(fixed, v, SDL_BLENDMODE_BLEND));
  SDL_Vertex turned[4];
  quad(past, turned);
  // Lowers only the top right corner, from -2.2 to 0.8, so the top edge slopes and the quad is no
  // longer a rectangle.
  turned[1].position.y += 3;
  EXPECT_FALSE(stretch.draw(t.picture, turned, SDL_BLENDMODE_BLEND));
  // Must go before t leaves scope, as t's destructor destroys the renderer this texture belongs
  // to.
  SDL_DestroyTexture(fixed);
}

}  // namespace
}  // namespace eng
