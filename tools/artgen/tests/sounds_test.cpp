/*
 * Tests the synthesised sound effects as raw samples, and the MP3 encoder separately on a plain
 * tone. The parameterised cases check length, peak level and quiet ends. The character tests look
 * at structure: they count onsets in a peak envelope for the shuffle and weigh single frequencies
 * against each other for the fanfare.
 */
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
  // An unknown file yields a synth that tests false, so stop before calling it.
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
  // An MPEG audio frame opens with eleven set bits, 0xFF plus the top three of the next byte, so
  // the stream must start with a frame and not with a tag.
  EXPECT_EQ(a[0], 0xFF);
  EXPECT_EQ(a[1] & 0xE0, 0xE0);
  // 128 kbit/s for half a second is about 8 kB, plus the encoder's padding frames.
  EXPECT_LT(a.size(), 16000u);
}

}  // namespace
}  // namespace artgen

namespace artgen {
namespace {

// Energy of one frequency in a stretch of samples (the Goertzel filter).
double toneEnergy(const Samples& s, double freq, double from, double to) {
  // Needs to greater than from, since b - a divides the result; a stretch reaching past the end of
  // the sound is cut short by the loop.
  const std::size_t a = static_cast<std::size_t>(from * kSampleRate), b = static_cast<std::size_t>(to * kSampleRate);
  const double k = 2 * std::cos(2 * M_PI * freq / kSampleRate);
  double s1 = 0, s2 = 0;
  for (std::size_t i = a; i < b && i < s.size(); ++i) {
    const double s0 = s[i] + k * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  // Squared magnitude from the last two states, so the tone's phase hardly matters. For a steady
  // tone it still grows with the length of the stretch, so compare equal stretches only.
  return (s1 * s1 + s2 * s2 - k * s1 * s2) / double(b - a);
}

TEST(ArtgenSoundCharacter, TheShuffleIsARiffleOfManyCards) {
  const Samples s = soundSynth("snd/shuffle.mp3")();
  // Count the flicks: rises of the 2 ms envelope above half of the loudest.
  const std::size_t window = kSampleRate / 500;
  std::vector<float> env;
  for (std::size_t i = 0; i + window <= s.size(); i += window) {
    float peak = 0;
    for (std::size_t j = i; j < i + window; ++j) peak = std::max(peak, std::abs(s[j]));
    env.push_back(peak);
  }
  const float top = *std::max_element(env.begin(), env.end());
  int onsets = 0;
  // Only a step from low to high counts, so a loud stretch adds one onset however long it lasts.
  for (std::size_t i = 1; i < env.size(); ++i)
    if (env[i] > 0.3f * top && env[i - 1] <= 0.3f * top) ++onsets;
  EXPECT_GE(onsets, 25);
}

TEST(ArtgenSoundCharacter, TheWinFanfareRisesThroughTheMajorChord) {
  const Samples s = soundSynth("snd/win.mp3")();
  // The first note is C, the second E, the third G; the held chord carries all three.
  EXPECT_GT(toneEnergy(s, 523.25, 0.02, 0.13), 10 * toneEnergy(s, 659.25, 0.02, 0.13));
  // Compared with 415.3 Hz rather than the first note, so ringing left over from that note does
  // not enter. A stretch of 0.11 s separates tones about 9 Hz apart, far finer than the distances
  // used here.
  EXPECT_GT(toneEnergy(s, 659.25, 0.16, 0.27), 10 * toneEnergy(s, 415.3, 0.16, 0.27));
  EXPECT_GT(toneEnergy(s, 783.99, 0.30, 0.41), 10 * toneEnergy(s, 700.0, 0.30, 0.41));
  for (double f : {523.25, 659.25, 783.99}) EXPECT_GT(toneEnergy(s, f, 0.6, 1.0), 10 * toneEnergy(s, 600.0, 0.6, 1.0)) << f;
}

}  // namespace
}  // namespace artgen
