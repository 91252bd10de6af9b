// The window's opening place: the asked size fitted to the desktop, or the place kept from the
// last run when it still fits.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/sdl/window_placement.h"

namespace eng {
namespace {

TEST(WindowPlacement, TheAskedSizeShrinksToTheUsableAreaAtItsAspectNeverGrows) {
  struct Case {
    WindowRect usable;
    int width, height;
  };
  const Case cases[] = {
      {{0, 0, 1366, 768}, 552, 736},     // a laptop: under 960 pixels high, so the plain pictures
      {{0, 0, 1920, 1080}, 768, 1024},   // room enough: the asked size
      {{0, 27, 1920, 1053}, 765, 1021},  // a top panel of 27 pixels, and room for the title bar
      {{0, 0, 600, 2000}, 600, 800},     // narrow: the width decides
      {{0, 0, 3840, 2160}, 768, 1024},   // never larger than asked
  };
  for (const Case& c : cases) {
    WindowRect r = fittedWindow(768, 1024, c.usable);
    EXPECT_EQ(r.width, c.width) << c.usable.width << "x" << c.usable.height;
    EXPECT_EQ(r.height, c.height) << c.usable.width << "x" << c.usable.height;
    EXPECT_GE(r.y, c.usable.y);
    EXPECT_LE(r.y + r.height, c.usable.y + c.usable.height);
  }
}

// Once the window manager's frame is known, the whole frame lies inside the usable area, centred.
TEST(WindowPlacement, TheFrameCountsAndLiesInsideTheUsableArea) {
  struct Case {
    WindowRect usable;
    FrameBorders frame;
    int width, height;
  };
  const Case cases[] = {
      {{0, 0, 1366, 768}, kAssumedFrame, 552, 736},   // before the frame is known
      {{0, 0, 1366, 768}, {20, 0, 0, 0}, 561, 748},   // a title bar of 20 pixels
      {{0, 0, 1366, 768}, {24, 1, 4, 1}, 555, 740},   // a title bar and thin edges
      {{0, 27, 1920, 1053}, {30, 2, 2, 2}, 765, 1021},  // a top panel too
      {{0, 0, 1920, 1200}, {24, 1, 4, 1}, 768, 1024},  // room enough: the asked size
  };
  for (const Case& c : cases) {
    const WindowRect r = fittedWindow(768, 1024, c.usable, c.frame);
    const std::string what = std::to_string(c.usable.width) + "x" + std::to_string(c.usable.height) + " frame top " +
                             std::to_string(c.frame.top);
    EXPECT_EQ(r.width, c.width) << what;
    EXPECT_EQ(r.height, c.height) << what;
    const int frameTop = r.y - c.frame.top, frameBottom = r.y + r.height + c.frame.bottom;
    const int frameLeft = r.x - c.frame.left, frameRight = r.x + r.width + c.frame.right;
    EXPECT_GE(frameTop, c.usable.y) << what;
    EXPECT_LE(frameBottom, c.usable.y + c.usable.height) << what;
    EXPECT_GE(frameLeft, c.usable.x) << what;
    EXPECT_LE(frameRight, c.usable.x + c.usable.width) << what;
    EXPECT_LE(std::abs((frameTop - c.usable.y) - (c.usable.y + c.usable.height - frameBottom)), 1) << what << ": centred";
  }
}

struct PlaceFile : ::testing::Test {
  std::filesystem::path path = std::filesystem::temp_directory_path() /
                               ("plenwick-window-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
  void TearDown() override { std::filesystem::remove(path); }
  void write(const std::string& text) { std::ofstream(path) << text; }
};

TEST_F(PlaceFile, AKeptPlaceComesBackWhileItFitsTheDesktop) {
  const WindowRect desktop{0, 0, 1366, 768};
  EXPECT_EQ(rememberedWindow(path.string(), desktop), std::nullopt) << "no file yet";
  rememberWindow(path.string(), {100, 20, 600, 700});
  std::optional<WindowRect> kept = rememberedWindow(path.string(), desktop);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->x, 100);
  EXPECT_EQ(kept->y, 20);
  EXPECT_EQ(kept->width, 600);
  EXPECT_EQ(kept->height, 700);
  // a smaller desktop next time, or the window left on a screen that is gone
  EXPECT_EQ(rememberedWindow(path.string(), {0, 0, 1024, 600}), std::nullopt);
  rememberWindow(path.string(), {3000, 20, 600, 700});
  EXPECT_EQ(rememberedWindow(path.string(), desktop), std::nullopt);
}

TEST_F(PlaceFile, AnUnreadableFileIsPassedOver) {
  for (const char* text : {"", "{", "[]", R"({"x":1,"y":2,"width":"wide","height":3})", R"({"x":1,"y":2})"}) {
    write(text);
    EXPECT_EQ(rememberedWindow(path.string(), {0, 0, 1366, 768}), std::nullopt) << text;
  }
}

// A folder or a FIFO of the file's name: the window opens at its default place (it used to end
// the start with an uncaught exception, or wait forever), and the next run keeps its place.
TEST_F(PlaceFile, AFolderOrAFifoOfTheNameIsSetAsideAndThePlaceIsKeptAgain) {
  const WindowRect desktop{0, 0, 1366, 768};
  for (const auto& make : {std::function<void()>([&] { std::filesystem::create_directories(path / "inside"); }),
                           std::function<void()>([&] { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); })}) {
    make();
    EXPECT_EQ(rememberedWindow(path.string(), desktop), std::nullopt);
    rememberWindow(path.string(), {100, 20, 600, 700});
    EXPECT_TRUE(rememberedWindow(path.string(), desktop)) << "kept in a real file this time";
    std::filesystem::remove(path);
  }
  for (const auto& e : std::filesystem::directory_iterator(path.parent_path()))
    if (e.path().filename().string().starts_with(path.filename().string() + ".damaged-"))
      std::filesystem::remove_all(e.path());
}

}  // namespace
}  // namespace eng
