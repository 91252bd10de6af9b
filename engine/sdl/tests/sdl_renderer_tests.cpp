/*
 * Draws small trees through SdlRenderer into a 64 by 64 surface in memory, then checks what came
 * of it. One test follows pictures from scene to scene by the count that sceneEnded returns. The
 * other compares pixels with a reference drawn by SDL itself from triangles. The fixture owns the
 * surface and the SDL renderer on it, and both must outlive the drawer.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "engine/sdl/sdl_renderer.h"

namespace eng {
namespace {

// Drawing into a plain surface with SDL's software renderer, no window needed.
struct SurfaceDrawing : ::testing::Test {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  SdlTextEngine text{PLENWICK_ASSET_DIR, FontTable{}};
  std::unique_ptr<SdlRenderer> drawer = std::make_unique<SdlRenderer>(renderer, PLENWICK_ASSET_DIR, text);
  std::shared_ptr<Group> stage = std::make_shared<Group>();
  ContentArea content;

  // The drawer goes first, while the SDL renderer it was given still exists, and the surface last,
  // because the software renderer draws into it and does not free it.
  ~SurfaceDrawing() override {
    drawer.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  // Builds new Image objects on a new stage at each call, so what links a picture to its earlier
  // drawing is its path, not the object.
  void drawWith(std::initializer_list<const char*> pictures) {
    stage = std::make_shared<Group>();
    for (const char* p : pictures) stage->insert(std::make_shared<Image>(p, 16, 16));
    drawer->draw(*stage, content);
  }
};

TEST_F(SurfaceDrawing, APictureNotDrawnSinceTheSceneBeforeGoesWhenTheNextEnds) {
  ASSERT_TRUE(renderer);
  drawWith({"icons/plenwick-16.png", "icons/plenwick-32.png"});
  EXPECT_EQ(drawer->sceneEnded(), 0u) << "both were drawn in the scene that just ended";
  drawWith({"icons/plenwick-16.png"});
  EXPECT_EQ(drawer->sceneEnded(), 1u) << "nothing drew the larger one since the first scene ended";
  drawWith({"icons/plenwick-16.png"});
  EXPECT_EQ(drawer->sceneEnded(), 0u);
  drawWith({"icons/plenwick-16.png", "icons/plenwick-32.png"});  // read again when drawn again
  EXPECT_EQ(drawer->sceneEnded(), 0u);
}

// An upright rectangle is filled as one rectangle: the pixels the triangles of its outline
// would fill (their corners cut to whole pixels), blended within a level of theirs.
TEST_F(SurfaceDrawing, AnUprightRectangleFillsWhatItsTrianglesWould) {
  ASSERT_TRUE(renderer);
  struct Case {
    double x, y, w, h;
    Blend blend;
  };
  // The cases cross the surface's edges, have fractional corners or are thinner than a pixel. The
  // second runs from 10.5 to 11.3 in height, which cut to whole pixels is 10 to 11, a single row.
  // The last has whole corners, 40 to 60.
  for (const Case& c : {Case{3.2, 4.7, 20.6, 9.5, Blend::Normal}, Case{-5.5, 10.9, 30.3, 0.8, Blend::Normal},
                        Case{10.5, 0.49, 40.2, 40.99, Blend::Add}, Case{50, 50, 20, 20, Blend::Multiply}}) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << " " << c.w << " x " << c.h);
    auto rect = std::make_shared<Rect>(c.w, c.h);
    rect->x = c.x, rect->y = c.y;
    rect->fill = {0.9f, 0.4f, 0.2f, 0.6f};
    rect->blend = c.blend;
    stage = std::make_shared<Group>();
    stage->insert(rect);
    SDL_Surface* byTriangles = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(byTriangles);
    // Both surfaces start from the same opaque colour, since blending mixes the fill with what is
    // already there.
    for (SDL_Surface* s : {surface, byTriangles}) SDL_FillRect(s, nullptr, 0xFF3060A0u);
    drawer->drawUnits(*stage, content, std::nullopt, 0, SdlRenderer::kAllUnits);
    // SDL may queue drawing commands, so they must be carried out before the pixels are read
    // straight from the surface.
    SDL_RenderFlush(renderer);
    // Each part times 255, cut to a whole number: 0.9 gives 229.5 and so 229, 0.6 gives 153.
    const SDL_Color colour{229, 102, 51, 153};  // the fill's bytes
    // the rectangle's place is its centre
    const float x0 = float(c.x - c.w / 2), y0 = float(c.y - c.h / 2), x1 = float(c.x + c.w / 2), y1 = float(c.y + c.h / 2);
    const SDL_Vertex v[5] = {{{(x0 + x1) / 2, (y0 + y1) / 2}, colour, {0, 0}}, {{x0, y0}, colour, {0, 0}},
                             {{x1, y0}, colour, {0, 0}}, {{x1, y1}, colour, {0, 0}}, {{x0, y1}, colour, {0, 0}}};
    // Four triangles around the centre, vertex 0, each with one side of the rectangle.
    const int fan[12] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1};
    SDL_SetRenderDrawBlendMode(sdl, c.blend == Blend::Add        ? SDL_BLENDMODE_ADD
                                    : c.blend == Blend::Multiply ? SDL_BLENDMODE_MUL
                                                                 : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(sdl, nullptr, v, 5, fan, 12);
    SDL_RenderFlush(sdl);
    int most = 0;
    // Counting straight through the pixels relies on rows without padding: 64 pixels of 4 bytes.
    // Shifts 0, 8 and 16 compare blue, green and red; alpha is left out.
    for (int i = 0; i < 64 * 64; ++i) {
      const Uint32 p = static_cast<const Uint32*>(surface->pixels)[i], q = static_cast<const Uint32*>(byTriangles->pixels)[i];
      for (int shift = 0; shift < 24; shift += 8)
        most = std::max(most, std::abs(int((p >> shift) & 255u) - int((q >> shift) & 255u)));
    }
    EXPECT_LE(most, 1);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(byTriangles);
  }
}

}  // namespace
}  // namespace eng
