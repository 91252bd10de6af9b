// Screenshots are encoded row by row: the same bytes SDL_image wrote, and a stop signal ends a
// long encoding without writing anything.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/stop_signal.h"
#include "engine/sdl/png_file.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A surface whose pixels vary in every channel, alpha too, so that each filter and the colour
// order show.
SDL_Surface* patterned(int w, int h, Uint32 format) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
          SDL_MapRGBA(s->format, Uint8(x * 7 + y), Uint8(x * y), Uint8(255 - y * 3), Uint8(x * 13 ^ y));
  return s;
}

struct PngFile : ::testing::Test {
  fs::path folder = fs::temp_directory_path() / ("plenwick-png-" + std::to_string(getpid()));
  void SetUp() override { fs::create_directories(folder); }
  void TearDown() override { fs::remove_all(folder); }
};

TEST_F(PngFile, HoldsTheBytesSdlImageWrites) {
  for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
    SDL_Surface* s = patterned(301, 67, format);
    std::string error;
    ASSERT_TRUE(savePng(s, (folder / "ours.png").string(), &error)) << error;
    ASSERT_EQ(IMG_SavePNG(s, (folder / "sdl.png").string().c_str()), 0) << SDL_GetError();
    EXPECT_EQ(contents(folder / "ours.png"), contents(folder / "sdl.png")) << SDL_GetPixelFormatName(format);
    SDL_FreeSurface(s);
  }
}

TEST_F(PngFile, AStopSignalEndsTheEncodingAndWritesNothing) {
  // the signal stays for the rest of a process: the encoding runs in a child of its own
  const fs::path file = folder / "stopped.png";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    installStopSignals();
    raise(SIGTERM);
    SDL_Surface* s = patterned(64, 64, SDL_PIXELFORMAT_ARGB8888);
    std::string error;
    const bool saved = savePng(s, file.string(), &error);
    _exit(!saved && error == "stopped by a signal" ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the encoding said it was stopped";
  EXPECT_FALSE(fs::exists(file));
}

}  // namespace
}  // namespace eng
