#include "tools/artgen/sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace artgen {
namespace {

struct SoundCase {
  const char* file;
  double minSeconds, maxSeconds;
};

void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.file; }

class ArtgenSounds : public ::testing::TestWithParam<SoundCase> {};

TEST_P(ArtgenSounds, ShortCleanAndQuietAtTheEnds) {
  const auto& c = GetParam();
  const SoundSynth synth = soundSynth(c.file);
  ASSERT_TRUE(synth);
  const Samples s = synth();
  const double seconds = static_cast<double>(s.size()) / kSampleRate;
  EXPECT_GE(seconds, c.minSeconds);
  EXPECT_LE(seconds, c.maxSeconds);
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::abs(v));
  EXPECT_LE(peak, 0.8f) << "headroom against clipping";
  EXPECT_GE(peak, 0.3f) << "audible";
  // No click where the sound starts or stops.
  EXPECT_LT(std::abs(s.front()), 0.01f);
  EXPECT_LT(std::abs(s.back()), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(All, ArtgenSounds,
                         ::testing::Values(SoundCase{"snd/click.mp3", 0.02, 0.15}, SoundCase{"snd/deal.mp3", 0.05, 0.3},
                                           SoundCase{"snd/shuffle.mp3", 0.6, 2.0}, SoundCase{"snd/win.mp3", 1.0, 3.0},
                                           SoundCase{"snd/collection.mp3", 0.6, 2.5},
                                           SoundCase{"snd/fireworks_launch.mp3", 0.5, 1.5}));

TEST(ArtgenSoundFiles, UnknownFileHasNoSynthesiser) { EXPECT_FALSE(soundSynth("snd/none.mp3")); }

TEST(ArtgenMp3, EncodingIsDeterministicAndFramed) {
  Samples tone(kSampleRate / 2);
  for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f * std::sin(2 * M_PI * 440 * i / kSampleRate);
  const auto a = encodeMp3(tone, kSampleRate);
  const auto b = encodeMp3(tone, kSampleRate);
  EXPECT_EQ(a, b);
  ASSERT_GT(a.size(), 2000u);
  EXPECT_EQ(a[0], 0xFF);
  EXPECT_EQ(a[1] & 0xE0, 0xE0);
  // 128 kbit/s for half a second is about 8 kB, plus the encoder's padding frames.
  EXPECT_LT(a.size(), 16000u);
}

}  // namespace
}  // namespace artgen
