// The fan fill leaves exactly the pixels SDL's own blended triangles leave, where it draws.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/sdl/fan_fill.h"

namespace eng {
namespace {

// Renders the same triangle fan into two identical targets, once through FanFill::draw and once
// through SDL_RenderGeometry, and counts the pixels that differ. Fans are laid out as sdlFill
// indexes them: the centre at index 0, then the rim in order. When draw returns false nothing is
// taken as drawn, so the caller hands the same fan to SDL. The second test pins down which fans
// are turned away.
constexpr int kSize = 160;

// A software renderer drawing into a texture of its own (a kept frame, an underlay), over a
// backdrop of varied colours so that every blend shows.
struct TextureTarget {
  // The initialisers run in declaration order and each needs the one before it, so these three
  // fields must not be reordered; the destructor releases them in reverse.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kSize, kSize);

  TextureTarget() {
    SDL_SetRenderTarget(renderer, target);
    // Unblended, so the fills store their colour and alpha as given instead of mixing with
    // whatever the new texture holds.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    for (int y = 0; y < kSize; y += 8)
      for (int x = 0; x < kSize; x += 8) {
        // Colours may wrap at 256, but alpha stays within 120 to 255, so the destination alpha
        // varies too without ever reaching zero.
        SDL_SetRenderDrawColor(renderer, Uint8(x * 3), Uint8(y * 5), Uint8((x + y) * 7), Uint8(120 + (x ^ y) % 136));
        const SDL_Rect r{x, y, 8, 8};
        SDL_RenderFillRect(renderer, &r);
      }
  }
  ~TextureTarget() {
    SDL_DestroyTexture(target);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  std::vector<Uint32> pixels() {
    std::vector<Uint32> out(kSize * kSize);
    // The texture is still the render target, so this reads the texture and not the surface; rows
    // are packed at four bytes a pixel.
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), kSize * 4);
    return out;
  }
};

// A rounded rectangle's rim, as the renderer outlines one, around its centroid.
std::vector<SDL_Vertex> roundedFan(double x, double y, double w, double h, double radius, double turn, SDL_Color c) {
  std::vector<std::pair<double, double>> rim;
  constexpr int kArcSteps = 8;
  // Each row is an arc's centre and start angle. With y pointing down, -pi/2 is up, so the rim
  // runs clockwise on screen from the top right corner.
  const double corners[4][3] = {{w - radius, radius, -M_PI / 2}, {w - radius, h - radius, 0},
                                {radius, h - radius, M_PI / 2}, {radius, radius, M_PI}};
  for (const auto& k : corners)
    for (int i = 0; i <= kArcSteps; ++i) {
      const double a = k[2] + (M_PI / 2) * i / kArcSteps;
      rim.emplace_back(k[0] + radius * std::cos(a), k[1] + radius * std::sin(a));
    }
  double cx = 0, cy = 0;
  for (const auto& p : rim) cx += p.first / rim.size(), cy += p.second / rim.size();
  std::vector<SDL_Vertex> fan;
  const auto place = [&](double px, double py) {
    // The turn is about the box's own top left corner, not its centre, and comes before the shift
    // to x, y.
    const double rx = px * std::cos(turn) - py * std::sin(turn), ry = px * std::sin(turn) + py * std::cos(turn);
    fan.push_back({{float(x + rx), float(y + ry)}, c, {0, 0}});
  };
  place(cx, cy);
  for (const auto& p : rim) place(p.first, p.second);
  return fan;
}

void sdlFill(SDL_Renderer* r, const std::vector<SDL_Vertex>& fan, SDL_BlendMode blend) {
  std::vector<int> idx;
  const int n = static_cast<int>(fan.size()) - 1;
  // The modulo closes the fan: with 36 rim points the last triangle is 0, 36, 1.
  for (int i = 0; i < n; ++i) idx.insert(idx.end(), {0, 1 + i, 1 + (i + 1) % n});
  // Geometry without a texture takes its blend mode from the renderer's draw state.
  SDL_SetRenderDrawBlendMode(r, blend);
  SDL_RenderGeometry(r, nullptr, fan.data(), int(fan.size()), idx.data(), int(idx.size()));
}

TEST(FanFill, LeavesTheSamePixelsAsSdlsBlendedTriangles) {
  struct Case {
    double x, y, w, h, radius, turn;
  };
  const Case shapes[] = {
      {10.3, 12.7, 84, 128, 15, 0},     {40.5, 3.25, 33.6, 51.2, 6, 0}, {5.9, 70.1, 120, 40, 18, 0},
      {60.2, 20.4, 50, 70, 10, 0.05},   {30.7, 30.3, 64, 90, 12, -0.3}, {100.4, 100.6, 90, 90, 45, 0},
      {20.01, 90.99, 17.3, 25.1, 3, 0}, {0.5, 0.5, 159, 159, 20, 0},
  };
  const SDL_BlendMode blends[] = {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_ADD, SDL_BLENDMODE_MUL};
  const SDL_Color colours[] = {{0, 0, 0, 102}, {255, 0, 0, 51}, {30, 200, 90, 255}, {250, 250, 250, 7}};
  // A width of zero stands for no clipping.
  const SDL_Rect clips[] = {{0, 0, 0, 0}, {25, 40, 61, 37}};
  int drawn = 0, cases = 0;
  for (const Case& s : shapes)
    for (SDL_BlendMode blend : blends)
      for (const SDL_Color& c : colours)
        for (const SDL_Rect& clip : clips) {
          // Made anew for each case, so both sides start from the same backdrop and no earlier
          // blend carries over.
          TextureTarget fanned, sdl;
          FanFill fill(fanned.renderer);
          const std::vector<SDL_Vertex> fan = roundedFan(s.x, s.y, s.w, s.h, s.radius, s.turn, c);
          for (TextureTarget* t : {&fanned, &sdl}) SDL_RenderSetClipRect(t->renderer, clip.w ? &clip : nullptr);
          ++cases;
          if (fill.draw(fan, blend)) ++drawn;
          else sdlFill(fanned.renderer, fan, blend);
          sdlFill(sdl.renderer, fan, blend);
          const std::vector<Uint32> a = fanned.pixels(), b = sdl.pixels();
          int differ = 0;
          for (std::size_t i = 0; i < a.size(); ++i) differ += a[i] != b[i];
          EXPECT_EQ(differ, 0) << "shape at " << s.x << ", " << s.y << " blend " << int(blend) << " alpha "
                               << int(c.a) << (clip.w ? " clipped" : "");
        }
  // Guards against a pass made up of fallbacks: of the 192 cases, at least 145 must be drawn by
  // the fan fill itself.
  EXPECT_GT(drawn, cases * 3 / 4) << "the fan fill took too few of the cases to be tested here";
}

TEST(FanFill, LeavesWhatItCannotDrawExactlyToSdl) {
  TextureTarget t;
  FanFill fill(t.renderer);
  const SDL_Color c{0, 0, 0, 102};
  EXPECT_FALSE(fill.draw(roundedFan(-10.5, 20, 84, 128, 15, 0, c), SDL_BLENDMODE_BLEND)) << "left of the target";
  EXPECT_FALSE(fill.draw(roundedFan(10, 20, 84, 128, 15, 0, c), SDL_BLENDMODE_NONE)) << "unblended";
  EXPECT_FALSE(fill.draw(roundedFan(10, 20, 2, 2, 1, 0, c), SDL_BLENDMODE_BLEND)) << "smaller than a few pixels";
  std::vector<SDL_Vertex> square{{{50, 50}, c, {0, 0}}, {{10, 10}, c, {0, 0}}, {{90, 10}, c, {0, 0}},
                                 {{90, 90}, c, {0, 0}}, {{10, 90}, c, {0, 0}}};
  EXPECT_TRUE(fill.draw(square, SDL_BLENDMODE_BLEND)) << "a square around its centre";
  // The centre now lies on the edge from (90, 10) to (90, 90), so that triangle has no area.
  square[0].position.x = 90;
  EXPECT_FALSE(fill.draw(square, SDL_BLENDMODE_BLEND)) << "the centre in line with the rim";
  std::vector<SDL_Vertex> folded = square;
  folded[0].position = {50.5f, 50.5f};
  // The rim now visits (10, 10), (90, 90), (90, 10), (10, 90), and its two diagonals cross at (50,
  // 50).
  std::swap(folded[2], folded[3]);
  EXPECT_FALSE(fill.draw(folded, SDL_BLENDMODE_BLEND)) << "a rim that crosses itself";
}

}  // namespace
}  // namespace eng
