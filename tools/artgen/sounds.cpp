#include "tools/artgen/sounds.h"

#include <lame/lame.h>

#include <map>
#include <stdexcept>

#include "tools/artgen/synth.h"

namespace artgen {
namespace {

using namespace synth;

// A soft wooden tick: a short resonant knock with a little air on top.
Samples click() {
  Random rnd(11);
  Samples s(samplesOf(0.07));
  Biquad body = Biquad::bandpass(1900, 6);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = seconds(i);
    const double knock = std::sin(2 * M_PI * 1150 * t) * pluck(t, 0.0008, 0.009);
    const double air = body.process(rnd.range(-1, 1)) * pluck(t, 0.0005, 0.005);
    s[i] = static_cast<float>(0.8 * knock + 1.6 * air);
  }
  finish(s, 0.6);
  return s;
}

// A card sliding onto the pile and settling: a short swish that ends in a soft tap.
Samples deal() {
  Random rnd(23);
  Samples s(samplesOf(0.16));
  Biquad swish = Biquad::bandpass(3200, 0.9);
  Biquad tapBody = Biquad::lowpass(900, 0.8);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = seconds(i);
    const double slide = t < 0.09 ? std::sin(M_PI * t / 0.09) : 0.0;
    const double n = rnd.range(-1, 1);
    const double tap = tapBody.process(n) * pluck(t - 0.085, 0.001, 0.012);
    s[i] = static_cast<float>(0.45 * swish.process(n) * slide * slide + 2.2 * tap);
  }
  finish(s, 0.7);
  return s;
}

// A riffle: two halves of the pack flicked together, dozens of cards in under a second, then the
// pack squared with a tap.
Samples shuffle() {
  Random rnd(37);
  Samples s;
  double t = 0.02;
  const int cards = 46;
  for (int i = 0; i < cards; ++i) {
    const double progress = static_cast<double>(i) / cards;
    // Fast in the middle of the riffle, slower at its ends.
    const double gap = 0.026 - 0.012 * std::sin(M_PI * progress) + rnd.range(-0.003, 0.003);
    const double loud = 0.55 + 0.45 * std::sin(M_PI * std::min(1.0, progress * 1.3)) + rnd.range(-0.1, 0.1);
    Samples flick = cardFlick(rnd, 0.03, 2600 + rnd.range(-500, 700), 1.6, 0.35);
    mixAt(s, flick, t, loud);
    t += gap;
  }
  // Squaring the pack: a dull double tap.
  Random tapRnd(41);
  for (double at : {t + 0.1, t + 0.19}) {
    Samples tap(samplesOf(0.06));
    Biquad body = Biquad::lowpass(700, 0.9);
    for (std::size_t i = 0; i < tap.size(); ++i)
      tap[i] = static_cast<float>(body.process(tapRnd.range(-1, 1)) * pluck(seconds(i), 0.001, 0.01));
    mixAt(s, tap, at, 2.5);
  }
  finish(s, 0.7);
  return s;
}

// A small brass-like fanfare: a rising arpeggio into a held major chord.
Samples win() {
  const double brass[] = {1.0, 0.55, 0.38, 0.22, 0.12, 0.06};
  Samples s;
  const double c5 = 523.25, e5 = 659.25, g5 = 783.99, c6 = 1046.5;
  mixAt(s, tone(c5, 0.22, 0.012, 0.16, brass, 6), 0.00, 0.8);
  mixAt(s, tone(e5, 0.22, 0.012, 0.16, brass, 6), 0.14, 0.8);
  mixAt(s, tone(g5, 0.22, 0.012, 0.16, brass, 6), 0.28, 0.8);
  for (double f : {c5, e5, g5, c6}) mixAt(s, tone(f, 1.3, 0.02, 0.55, brass, 6), 0.44, 0.55);
  // A gentle vibrato-free shimmer on top of the chord.
  const double bell[] = {1.0, 0.0, 0.3};
  mixAt(s, tone(c6 * 2, 0.9, 0.004, 0.25, bell, 3), 0.46, 0.15);
  addRoom(s, 0.35);
  finish(s, 0.75);
  return s;
}

// A bright chime for a card going into the collection: bell notes rising, with sparkle.
Samples collection() {
  const double bell[] = {1.0, 0.0, 0.42, 0.0, 0.18, 0.0, 0.08};
  Samples s;
  const double notes[] = {783.99, 1046.5, 1318.5, 1568.0};
  for (int i = 0; i < 4; ++i) mixAt(s, tone(notes[i], 0.9, 0.003, 0.3, bell, 7), 0.09 * i, 0.6);
  Random rnd(53);
  for (int i = 0; i < 9; ++i) {
    const double sparkle[] = {1.0};
    mixAt(s, tone(rnd.range(2500, 4200), 0.18, 0.002, 0.05, sparkle, 1), 0.3 + 0.05 * i, 0.12);
  }
  addRoom(s, 0.4);
  finish(s, 0.7);
  return s;
}

// A rocket leaving: a rising hiss that thins out as it climbs.
Samples fireworksLaunch() {
  Random rnd(67);
  const double length = 1.0;
  Samples s(samplesOf(length));
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = seconds(i);
    const double env = std::min(1.0, t / 0.05) * std::exp(-t / 0.45);
    s[i] = static_cast<float>(env * rnd.range(-1, 1));
  }
  // Sweep the band through the hiss in short blocks so the pitch seems to rise.
  Samples out(s.size());
  const std::size_t block = samplesOf(0.002);
  Biquad band = Biquad::bandpass(700, 2.5);
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (i % block == 0) {
      const double t = seconds(i);
      band.retune(Biquad::bandpass(700 + 3800 * std::pow(t / length, 0.8), 2.5));
    }
    out[i] = static_cast<float>(band.process(s[i]));
  }
  finish(out, 0.6);
  return out;
}

}  // namespace

SoundSynth soundSynth(const std::string& file) {
  static const std::map<std::string, Samples (*)()> synths = {
      {"snd/click.mp3", click},
      {"snd/deal.mp3", deal},
      {"snd/shuffle.mp3", shuffle},
      {"snd/win.mp3", win},
      {"snd/collection.mp3", collection},
      {"snd/fireworks_launch.mp3", fireworksLaunch},
  };
  auto it = synths.find(file);
  if (it == synths.end()) return {};
  return it->second;
}

std::vector<unsigned char> encodeMp3(const Samples& samples, int sampleRate) {
  lame_global_flags* gf = lame_init();
  if (!gf) throw std::runtime_error("lame_init failed");
  lame_set_in_samplerate(gf, sampleRate);
  lame_set_out_samplerate(gf, sampleRate);
  lame_set_num_channels(gf, 1);
  lame_set_mode(gf, MONO);
  lame_set_brate(gf, 128);
  lame_set_quality(gf, 2);
  lame_set_bWriteVbrTag(gf, 1);  // the Info frame carries the encoder delay for gapless decoders
  if (lame_init_params(gf) < 0) {
    lame_close(gf);
    throw std::runtime_error("lame_init_params failed");
  }
  std::vector<short> pcm(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i)
    pcm[i] = static_cast<short>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
  std::vector<unsigned char> out(pcm.size() * 5 / 4 + 7200 + 16384);
  int n = lame_encode_buffer(gf, pcm.data(), nullptr, static_cast<int>(pcm.size()), out.data(),
                             static_cast<int>(out.size()));
  if (n < 0) {
    lame_close(gf);
    throw std::runtime_error("lame_encode_buffer failed");
  }
  const int flushed = lame_encode_flush(gf, out.data() + n, static_cast<int>(out.size()) - n);
  if (flushed < 0) {
    lame_close(gf);
    throw std::runtime_error("lame_encode_flush failed");
  }
  out.resize(static_cast<std::size_t>(n + flushed));
  // The first frame was written as a placeholder for the Info frame; fill it in now.
  unsigned char tag[4096];
  const std::size_t tagSize = lame_get_lametag_frame(gf, tag, sizeof tag);
  if (tagSize > 0 && tagSize <= out.size()) std::copy(tag, tag + tagSize, out.begin());
  lame_close(gf);
  return out;
}

}  // namespace artgen
