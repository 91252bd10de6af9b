// Assets on their way (a web page's later packages): a picture, its size or a typeface that is
// awaited and not here yet is not missing. Nothing is logged or kept for it, and it is read once
// it has arrived, where a picture that is simply missing stays missing.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <memory>
#include <string>

#include "base/failure_log.h"
#include "engine/core/awaited_assets.h"
#include "engine/sdl/picture_cache.h"
#include "engine/sdl/picture_decoder.h"
#include "engine/sdl/sdl_services.h"
#include "engine/sdl/sdl_text_engine.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

TEST(AwaitedAssets, AFolderStandsForWhatLiesBelowItUntilItOrAFolderAboveItArrives) {
  struct Case {
    const char* arrived;  // "" for none
    const char* file;
    bool awaited;
  } cases[] = {
      {"", "images/cards/adv.png", true},
      {"", "images/cards/deep/x.png", true},
      {"", "images/cards", true},
      {"", "images/cards2/adv.png", false},  // a name that merely begins alike
      {"", "images/card", false},
      {"", "fonts/cjk.ttc", true},
      {"", "fonts/cjk.ttc.part", false},
      {"", "fonts/other.ttf", false},
      {"images/cards", "images/cards/adv.png", false},
      {"images/cards", "fonts/cjk.ttc", true},
      {"images", "images/cards/adv.png", false},
      {"images/cards/adv.png", "images/cards/adv.png", true},  // a file of a folder still awaited
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " after " + c.arrived);
    AwaitedAssets awaited;
    awaited.expect({"images/cards", "fonts/cjk.ttc", ""});
    if (*c.arrived) awaited.arrived(c.arrived);
    EXPECT_EQ(awaited.awaits(c.file), c.awaited);
  }
}

// An asset tree whose "late" folder arrives while the test runs; everything else lies there from
// the start.
struct LateAssets : ::testing::Test {
  int loaders = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  fs::path root = fs::path(::testing::TempDir()) / ("late-assets-" + std::to_string(::getpid()));
  AwaitedAssets awaited;
  std::unique_ptr<PictureDecoder> decoder;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  std::unique_ptr<PictureCache> cache;

  void SetUp() override {
    fs::remove_all(root);
    fs::create_directories(root / "late");
    fs::create_directories(root / "early");
    awaited.expect({"late"});
    decoder = std::make_unique<PictureDecoder>(root.string(), nullptr, &awaited);
    cache = std::make_unique<PictureCache>(renderer, root.string());
    cache->setDecoder(decoder.get());
    plenwick::clearFailureLog();
  }
  void TearDown() override {
    cache.reset();
    decoder.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    fs::remove_all(root);
  }
  // The package brings `from` (a file of the build's assets) to `to` below the tree.
  void bring(const std::string& from, const std::string& to) {
    fs::copy_file(fs::path(PLENWICK_ASSET_DIR) / from, root / to, fs::copy_options::overwrite_existing);
  }
  static int failuresNaming(const std::string& what) {
    int n = 0;
    for (const auto& f : plenwick::loggedFailures()) n += f.where.find(what) != std::string::npos;
    return n;
  }
};

TEST_F(LateAssets, APictureThatHasNotArrivedIsDrawnOnceItHas) {
  SdlImageInfo sizes(root.string(), *decoder);
  double w = 0, h = 0;
  decoder->prefetch({"late/icon.png"});  // read ahead by the worker while it is not there
  EXPECT_EQ(cache->texture("late/icon.png"), nullptr);
  EXPECT_EQ(cache->maskRows("late/icon.png"), nullptr);
  EXPECT_FALSE(sizes.size("late/icon.png", &w, &h));
  EXPECT_TRUE(decoder->arriving("late/icon.png"));

  bring("icons/plenwick-32.png", "late/icon.png");
  awaited.arrived("late");
  cache->uploadReady();
  const PictureCache::Texture* t = cache->texture("late/icon.png");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->w, 32);
  EXPECT_NE(cache->maskRows("late/icon.png"), nullptr);
  ASSERT_TRUE(sizes.size("late/icon.png", &w, &h));
  EXPECT_EQ(w, 32);
  EXPECT_EQ(failuresNaming("late/icon.png"), 0) << "waiting is no failure";
}

TEST_F(LateAssets, AScreenOfDoublePicturesWaitsForTheDoubleOneWhereThePlainOneNeverComes) {
  // a page fetches only its screen's resolution: here the "@2x" file alone, and no plain one
  awaited.arrived("late");
  awaited.expect({"late/icon@2x.png"});
  cache->setImageSuffix("@2x");
  SdlImageInfo sizes(root.string(), *decoder);
  double w = 0, h = 0;
  EXPECT_EQ(cache->texture("late/icon.png"), nullptr);
  EXPECT_FALSE(sizes.size("late/icon.png", &w, &h));
  EXPECT_TRUE(decoder->arriving("late/icon.png"));

  bring("icons/plenwick-64.png", "late/icon@2x.png");
  awaited.arrived("late/icon@2x.png");
  const PictureCache::Texture* t = cache->texture("late/icon.png");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->w, 64);
  ASSERT_TRUE(sizes.size("late/icon.png", &w, &h));
  EXPECT_EQ(w, 32) << "the natural size is the plain picture's";
  EXPECT_EQ(failuresNaming("late/icon"), 0);
}

TEST_F(LateAssets, APictureMissingOutsideThePackagesStaysMissingAndIsSaidOnce) {
  EXPECT_FALSE(decoder->arriving("early/icon.png"));
  EXPECT_EQ(cache->texture("early/icon.png"), nullptr);
  bring("icons/plenwick-32.png", "early/icon.png");
  EXPECT_EQ(cache->texture("early/icon.png"), nullptr) << "a missing picture is not read at every draw";
  EXPECT_EQ(failuresNaming("early/icon.png"), 1);
}

TEST_F(LateAssets, APictureStillMissingWhenItsPackageHasArrivedIsMissing) {
  EXPECT_EQ(cache->texture("late/none.png"), nullptr);
  awaited.arrived("late");
  EXPECT_FALSE(decoder->arriving("late/none.png"));
  EXPECT_EQ(cache->texture("late/none.png"), nullptr);
  EXPECT_EQ(failuresNaming("late/none.png"), 1);
}

TEST_F(LateAssets, ATypefaceThatHasNotArrivedDrawsOnceItHas) {
  FontTable table;
  table.faces["Late"] = FontFace{"late/face.ttf"};
  table.defaultFace = "Late";
  SdlTextEngine text(root.string(), table, &awaited);
  EXPECT_EQ(text.measure("Plenwick", {"Late", 24}).width, 0);
  bring("fonts/PTS55F.ttf", "late/face.ttf");
  awaited.arrived("late");
  EXPECT_GT(text.measure("Plenwick", {"Late", 24}).width, 0);
}

}  // namespace
}  // namespace eng
