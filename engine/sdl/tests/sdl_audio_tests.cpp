#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/failure_log.h"
#include "engine/data/tests/temp_dir.h"
#include "engine/sdl/sdl_services.h"

namespace eng {
namespace {

// Every effect the screens load.
const std::vector<std::string> kEffects = {"snd/click.mp3", "snd/deal.mp3",       "snd/shuffle.mp3",
                                           "snd/win.mp3",   "snd/collection.mp3", "snd/fireworks_launch.mp3"};

std::size_t fileBytes(const std::string& path) {
  return std::filesystem::file_size(std::string(PLENWICK_ASSET_DIR) + "/" + path);
}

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

// Silent (no device wanted): nothing is read or decoded, the names are still recorded.
TEST(SdlAudio, SilentReadsAndDecodesNothing) {
  SdlAudio audio(PLENWICK_ASSET_DIR, /*silent=*/true);
  audio.setRecording(true);
  for (const std::string& path : kEffects) audio.play(audio.load(path));
  EXPECT_EQ(audio.compressedBytes(), 0u);
  EXPECT_EQ(audio.decodedBytes(), 0u);
  EXPECT_EQ(audio.played(), kEffects);
}

// No sound device: the effects are recorded, and whatever was read of them before the device
// was known to be missing is let go.
TEST(SdlAudio, WithoutADeviceKeepsNothingOfTheEffects) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", /*overwrite=*/1);
  SdlAudio audio(PLENWICK_ASSET_DIR, /*silent=*/false);
  audio.setRecording(true);
  const int click = audio.load("snd/click.mp3");  // the device may still be opening
  EXPECT_FALSE(audio.waitForDevice());
  EXPECT_EQ(audio.compressedBytes(), 0u);
  audio.play(click);
  audio.play(audio.load("snd/deal.mp3"));
  EXPECT_EQ(audio.compressedBytes(), 0u);
  EXPECT_EQ(audio.decodedBytes(), 0u);
  EXPECT_EQ(audio.played(), (std::vector<std::string>{"snd/click.mp3", "snd/deal.mp3"}));
}

// A real mixer over SDL's dummy driver: it opens without a sound card and plays into nothing.
class SdlAudioOnDummyDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", /*overwrite=*/1);
    plenwick::clearFailureLog();
  }

  SdlAudio& open(const std::string& root = PLENWICK_ASSET_DIR) {
    audio_.emplace(root, /*silent=*/false);
    EXPECT_TRUE(audio_->waitForDevice());
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    EXPECT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0) << "the mixer did not open: " << Mix_GetError();
    audio_->setRecording(true);
    return *audio_;
  }

  // What decoding the file straight from the disk holds, as the mixer opened it.
  static std::size_t referenceDecodedBytes(const std::string& path) {
    Mix_Chunk* chunk = Mix_LoadWAV((std::string(PLENWICK_ASSET_DIR) + "/" + path).c_str());
    EXPECT_NE(chunk, nullptr) << path << ": " << Mix_GetError();
    std::size_t bytes = chunk ? chunk->alen : 0;
    if (chunk) Mix_FreeChunk(chunk);
    return bytes;
  }

  std::optional<SdlAudio> audio_;
};

// A web page's sound waits for the player's first touch: until then no device is open and the
// effects are recorded, silent, their files kept; opened then, they play.
TEST_F(SdlAudioOnDummyDevice, AwaitingATouchIsSilentUntilOpenedAndPlaysAfter) {
  SdlAudio audio(PLENWICK_ASSET_DIR, /*silent=*/false, /*awaitTouch=*/true);
  audio.setRecording(true);
  const int click = audio.load("snd/click.mp3");
  audio.play(click);
  EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0) << "the mixer opened before the touch";
  EXPECT_EQ(audio.decodedBytes(), 0u);
  EXPECT_EQ(audio.compressedBytes(), fileBytes("snd/click.mp3"));

  audio.openOnThisThread();
  EXPECT_TRUE(audio.waitForDevice());
  audio.openOnThisThread();  // a later touch: the device stays as it is
  audio.play(click);
  EXPECT_EQ(audio.decodedBytes(), referenceDecodedBytes("snd/click.mp3"));
  EXPECT_EQ(audio.played(), (std::vector<std::string>{"snd/click.mp3", "snd/click.mp3"}));
}

// No device at the touch: the effects' files are let go, as when the device is missing from the start.
TEST(SdlAudio, AwaitingATouchWithoutADeviceKeepsNothingOnceTouched) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", /*overwrite=*/1);
  SdlAudio audio(PLENWICK_ASSET_DIR, /*silent=*/false, /*awaitTouch=*/true);
  const int click = audio.load("snd/click.mp3");
  EXPECT_EQ(audio.compressedBytes(), fileBytes("snd/click.mp3"));
  audio.openOnThisThread();
  EXPECT_FALSE(audio.waitForDevice());
  audio.play(click);
  EXPECT_EQ(audio.compressedBytes(), 0u);
  EXPECT_EQ(audio.decodedBytes(), 0u);
}

TEST_F(SdlAudioOnDummyDevice, LoadingKeepsTheFilesCompressed) {
  SdlAudio& audio = open();
  std::size_t files = 0;
  for (const std::string& path : kEffects) {
    EXPECT_GE(audio.load(path), 0) << path;
    files += fileBytes(path);
  }
  EXPECT_EQ(audio.compressedBytes(), files);
  EXPECT_EQ(audio.decodedBytes(), 0u);
}

// Each effect in turn: its first play decodes it and it alone; later plays reuse the decoded sound.
class FirstPlayOfEachEffect : public SdlAudioOnDummyDevice, public ::testing::WithParamInterface<std::string> {};

TEST_P(FirstPlayOfEachEffect, DecodesThatEffectOnceAndNoOther) {
  const std::string& effect = GetParam();
  SdlAudio& audio = open();
  int handle = -1;
  for (const std::string& path : kEffects) {
    int h = audio.load(path);
    if (path == effect) handle = h;
  }
  std::size_t allFiles = audio.compressedBytes();

  audio.play(handle);
  std::size_t decoded = audio.decodedBytes();
  EXPECT_EQ(decoded, referenceDecodedBytes(effect));
  EXPECT_EQ(audio.compressedBytes(), allFiles - fileBytes(effect));  // its bytes went, the others stay

  audio.play(handle);
  audio.play(handle);
  EXPECT_EQ(audio.decodedBytes(), decoded);
  EXPECT_EQ(audio.compressedBytes(), allFiles - fileBytes(effect));
  EXPECT_EQ(audio.played(), std::vector<std::string>(3, effect));
  EXPECT_TRUE(plenwick::loggedFailures().empty());
}

INSTANTIATE_TEST_SUITE_P(Effects, FirstPlayOfEachEffect, ::testing::ValuesIn(kEffects),
                         [](const ::testing::TestParamInfo<std::string>& testInfo) {
                           std::string name = std::filesystem::path(testInfo.param).stem().string();
                           std::erase(name, '_');
                           return name;
                         });

// The menu and the settings screen each load the click: one copy of the file, one decode.
TEST_F(SdlAudioOnDummyDevice, APathLoadedTwiceSharesOneSound) {
  SdlAudio& audio = open();
  int menuClick = audio.load("snd/click.mp3");
  int deal = audio.load("snd/deal.mp3");
  int settingsClick = audio.load("snd/click.mp3");
  EXPECT_EQ(audio.compressedBytes(), fileBytes("snd/click.mp3") + fileBytes("snd/deal.mp3"));

  audio.play(menuClick);
  audio.play(settingsClick);
  EXPECT_EQ(audio.decodedBytes(), referenceDecodedBytes("snd/click.mp3"));
  EXPECT_EQ(audio.compressedBytes(), fileBytes("snd/deal.mp3"));
  audio.play(deal);
  EXPECT_EQ(audio.played(), (std::vector<std::string>{"snd/click.mp3", "snd/click.mp3", "snd/deal.mp3"}));
}

// A file that cannot be read or decoded: a handle all the same (its name is recorded), silence,
// one line in the failure log however often it is played, and the good effects still play.
struct UnusableFile {
  const char* name;
  std::function<void(const std::filesystem::path&)> make;  // puts the bad file at that path
};

class UnusableEffect : public SdlAudioOnDummyDevice, public ::testing::WithParamInterface<UnusableFile> {};

TEST_P(UnusableEffect, StaysSilentAndIsLoggedOnce) {
  testing::TempDir root;
  std::filesystem::create_directories(root / "snd");
  GetParam().make(root / "snd/bad.mp3");
  std::filesystem::copy_file(std::string(PLENWICK_ASSET_DIR) + "/snd/click.mp3", root / "snd/click.mp3");
  SdlAudio& audio = open(root.path().string());

  int bad = audio.load("snd/bad.mp3");
  int click = audio.load("snd/click.mp3");
  EXPECT_GE(bad, 0);
  for (int i = 0; i < 3; ++i) audio.play(bad);
  EXPECT_EQ(audio.compressedBytes(), fileBytes("snd/click.mp3"));  // nothing of the bad file is kept
  EXPECT_EQ(audio.decodedBytes(), 0u);
  audio.play(click);
  EXPECT_EQ(audio.decodedBytes(), referenceDecodedBytes("snd/click.mp3"));

  std::vector<plenwick::FailureEntry> failures = plenwick::loggedFailures();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].where, "snd/bad.mp3");
  EXPECT_EQ(audio.played(), (std::vector<std::string>{"snd/bad.mp3", "snd/bad.mp3", "snd/bad.mp3", "snd/click.mp3"}));
}

void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnusableEffect,
    ::testing::Values(
        UnusableFile{"Missing", [](const std::filesystem::path&) {}},
        UnusableFile{"Garbage",
                     [](const std::filesystem::path& p) { writeBytes(p, "not a sound \x01\x02\x03 at all"); }},
        UnusableFile{"Empty", [](const std::filesystem::path& p) { writeBytes(p, ""); }},
        // an MP3's first bytes and then nothing: looks like a sound until it is decoded
        UnusableFile{"CutShort",
                     [](const std::filesystem::path& p) { writeBytes(p, std::string("ID3\x03\x00\x00", 6)); }},
        UnusableFile{"AFolder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }}),
    [](const ::testing::TestParamInfo<UnusableFile>& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace eng
