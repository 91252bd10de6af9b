#pragma once
// The sound effects, synthesised sample by sample and encoded as MP3.
#include <functional>
#include <string>
#include <vector>

namespace artgen {

inline constexpr int kSampleRate = 44100;

using Samples = std::vector<float>;  // mono, -1..1
using SoundSynth = std::function<Samples()>;

// The synthesiser of a sound file of the catalogue ("snd/click.mp3"); empty when there is none.
SoundSynth soundSynth(const std::string& file);

// Mono MP3 at the sample rate; deterministic for the same samples.
std::vector<unsigned char> encodeMp3(const Samples& samples, int sampleRate);

}  // namespace artgen
