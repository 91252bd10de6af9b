#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "base/failure_log.h"
#include "engine/sdl/picture_cache.h"
#include "engine/sdl/picture_decoder.h"

namespace eng {
namespace {

// One of each kind the loader meets: a PNG with alpha (its bytes swapped in place), a PNG
// without (converted), a JPEG (converted).
const char* const kPictures[] = {"icons/plenwick-32.png", "images/collection/blk-mask.png", "images/bg1.jpg"};

std::vector<Uint32> pixelsOf(SDL_Surface* s) {
  std::vector<Uint32> out;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    out.insert(out.end(), row, row + s->w);
  }
  return out;
}

// Counts the pictures the worker finished, so a test can wait for them.
struct ReadyCount {
  std::mutex mutex;
  std::condition_variable changed;
  int count = 0;
  void add() {
    std::lock_guard<std::mutex> lock(mutex);
    ++count;
    changed.notify_all();
  }
  int seen() {
    std::lock_guard<std::mutex> lock(mutex);
    return count;
  }
  bool waitFor(int n) {
    std::unique_lock<std::mutex> lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(30), [&] { return count >= n; });
  }
};

TEST(PictureDecoding, GivesThePixelsOfAPlainConversionToArgb) {
  for (const char* file : kPictures) {
    SCOPED_TRACE(file);
    const std::string path = std::string(PLENWICK_ASSET_DIR) + "/" + file;
    SurfacePtr raw(IMG_Load(path.c_str()));
    ASSERT_TRUE(raw);
    SurfacePtr expected(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    plenwick::Result<SurfacePtr> result = decodePicture(path);
    ASSERT_TRUE(result.ok()) << result.error();
    const SurfacePtr decoded = std::move(result).value();
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->format->format, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_EQ(decoded->w, expected->w);
    ASSERT_EQ(decoded->h, expected->h);
    EXPECT_TRUE(pixelsOf(decoded.get()) == pixelsOf(expected.get()));
  }
}

// A cache drawing into a software target, with the shared decoder or its own.
struct ReadAhead : ::testing::Test {
  // the loaders start here, as the session starts them, before any worker reads
  int loaders = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  ReadyCount ready;
  PictureDecoder decoder{PLENWICK_ASSET_DIR, [this] { ready.add(); }};

  struct Target {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 48, 48, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<PictureCache> cache = std::make_unique<PictureCache>(renderer, PLENWICK_ASSET_DIR);
    ~Target() {
      cache.reset();
      SDL_DestroyRenderer(renderer);
      SDL_FreeSurface(surface);
    }
    // Draws the picture over the whole target and returns the target's pixels; empty when the
    // picture gave no texture.
    std::vector<Uint32> draw(const std::string& file) {
      SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
      SDL_RenderClear(renderer);
      const PictureCache::Texture* t = cache->texture(file);
      if (!t) return {};
      SDL_SetTextureBlendMode(t->tex, SDL_BLENDMODE_BLEND);
      SDL_RenderCopy(renderer, t->tex, nullptr, nullptr);
      SDL_RenderFlush(renderer);
      return pixelsOf(surface);
    }
  };
};

TEST_F(ReadAhead, APictureDrawsTheSameHowEverItWasRead) {
  for (const char* file : kPictures) {
    SCOPED_TRACE(file);
    Target inline_;
    const std::vector<Uint32> expected = inline_.draw(file);
    ASSERT_FALSE(expected.empty());
    {
      // asked for at once: still queued or being decoded on the worker
      Target drawer;
      drawer.cache->setDecoder(&decoder);
      decoder.prefetch({file});
      EXPECT_EQ(drawer.draw(file), expected) << "taken while the worker read it";
    }
    {
      Target drawer;
      drawer.cache->setDecoder(&decoder);
      const int before = ready.seen();
      decoder.prefetch({file});
      ASSERT_TRUE(ready.waitFor(before + 1));
      drawer.cache->uploadReady();
      EXPECT_EQ(drawer.draw(file), expected) << "uploaded before its first draw";
    }
  }
}

TEST_F(ReadAhead, AnUnreadablePictureDrawsNothingAndIsLoggedOnce) {
  plenwick::clearFailureLog();
  const std::string file = "images/no-such-picture.png";
  Target drawer, other;
  drawer.cache->setDecoder(&decoder);
  decoder.prefetch({file});
  ASSERT_TRUE(ready.waitFor(1));
  drawer.cache->uploadReady();
  EXPECT_TRUE(drawer.draw(file).empty());
  EXPECT_TRUE(drawer.draw(file).empty());
  EXPECT_TRUE(other.draw(file).empty()) << "read on the drawing thread this time";
  int said = 0;
  for (const auto& entry : plenwick::loggedFailures()) said += entry.where.find("no-such-picture") != std::string::npos;
  EXPECT_EQ(said, 1);
}

TEST_F(ReadAhead, PicturesReadForASceneThatEndedAreStillThere) {
  Target drawer;
  drawer.cache->setDecoder(&decoder);
  decoder.prefetch({"icons/plenwick-32.png", "icons/plenwick-64.png"});
  drawer.cache->sceneEnded();
  drawer.cache->sceneEnded();
  const PictureCache::Texture* small = drawer.cache->texture("icons/plenwick-32.png");
  const PictureCache::Texture* large = drawer.cache->texture("icons/plenwick-64.png");
  ASSERT_TRUE(small && large);
  EXPECT_EQ(small->w, 32);
  EXPECT_EQ(large->w, 64);
}

TEST_F(ReadAhead, OnlyWhatTheDrawerLacksIsReadAhead) {
  Target drawer;
  drawer.cache->setDecoder(&decoder);
  ASSERT_TRUE(drawer.cache->texture("icons/plenwick-16.png"));
  // the worker reads one picture ahead of the uploads: had it taken the one already drawn,
  // that would be the one waiting
  decoder.prefetch({"icons/plenwick-16.png", "icons/plenwick-48.png"});
  ASSERT_TRUE(ready.waitFor(1));
  auto readAhead = decoder.takeReady();
  ASSERT_EQ(readAhead.size(), 1u);
  EXPECT_EQ(readAhead[0].first, "icons/plenwick-48.png");
}

TEST(PictureDecoderLifetime, EndsWithPicturesQueuedReadingAndReadyAndKeepsNone) {
  // the sanitizer build reports a picture left behind; a worker that never stops hangs here
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  {
    PictureDecoder decoder(PLENWICK_ASSET_DIR);
    PictureCache cache(renderer, PLENWICK_ASSET_DIR);
    cache.setDecoder(&decoder);
    decoder.prefetch({"images/bg1.jpg", "images/bg2.jpg", "icons/plenwick-256.png", "icons/plenwick-128.png"});
    cache.setDecoder(nullptr);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace eng
