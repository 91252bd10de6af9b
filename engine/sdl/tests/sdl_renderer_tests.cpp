/*
 * Checks when the renderer lets go of pictures it has stopped drawing. Each step draws a fresh
 * stage of images and then ends the scene, and the number sceneEnded() returns tells how many
 * pictures went.
 */
#include <gtest/gtest.h>

#include <SDL.h>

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

  // The drawer goes while the renderer it was built on still exists, and the surface goes last
  // because the renderer draws into it.
  ~SurfaceDrawing() override {
    drawer.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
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
  // The larger picture was last drawn before the first scene end, so it outlives that end and goes
  // at the second.
  drawWith({"icons/plenwick-16.png"});
  EXPECT_EQ(drawer->sceneEnded(), 1u) << "nothing drew the larger one since the first scene ended";
  drawWith({"icons/plenwick-16.png"});
  EXPECT_EQ(drawer->sceneEnded(), 0u);
  drawWith({"icons/plenwick-16.png", "icons/plenwick-32.png"});  // read again when drawn again
  EXPECT_EQ(drawer->sceneEnded(), 0u);
}

}  // namespace
}  // namespace eng
