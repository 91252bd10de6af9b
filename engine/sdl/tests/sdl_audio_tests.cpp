#include <gtest/gtest.h>

#include "engine/sdl/sdl_services.h"

namespace eng {
namespace {

// A game played by hand keeps no list of its sounds; a recorded run lists each one played.
TEST(SdlAudio, KeepsThePlayedNamesOnlyWhileRecording) {
  SdlAudio audio(PLENWICK_ASSET_DIR, /*silent=*/true);
  int click = audio.load("snd/click.mp3");
  for (int i = 0; i < 1000; ++i) audio.play(click);
  EXPECT_TRUE(audio.played().empty());
  audio.setRecording(true);
  audio.play(click);
  audio.play(-1);  // no such effect: nothing played
  EXPECT_EQ(audio.played(), std::vector<std::string>{"snd/click.mp3"});
}

}  // namespace
}  // namespace eng
