#pragma once
// Building blocks of the sound effects: oscillators, noise, filters and envelopes.
#include <cmath>
#include <cstddef>

#include "tools/artgen/random.h"
#include "tools/artgen/sounds.h"

namespace artgen::synth {

inline double seconds(std::size_t i) { return static_cast<double>(i) / kSampleRate; }
inline std::size_t samplesOf(double s) { return static_cast<std::size_t>(s * kSampleRate); }

// A second-order filter (bilinear-transform designs).
class Biquad {
 public:
  static Biquad lowpass(double freq, double q);
  static Biquad highpass(double freq, double q);
  static Biquad bandpass(double freq, double q);
  double process(double x);
  // Changes the response but keeps the filter's memory, for sweeps without clicks.
  void retune(const Biquad& other) {
    b0_ = other.b0_, b1_ = other.b1_, b2_ = other.b2_, a1_ = other.a1_, a2_ = other.a2_;
  }

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Attack then exponential decay; time in seconds since the note began.
inline double pluck(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// Adds `note` into `out` at `start` seconds, growing out as needed.
void mixAt(Samples& out, const Samples& note, double start, double gain = 1.0);

// A short burst of filtered noise: the flick of one card.
Samples cardFlick(Random& rnd, double length, double centre, double q, double brightness);

// A tone with harmonics that fade faster than the fundamental.
Samples tone(double freq, double length, double attack, double decay, const double* harmonics, int count);

// A soft room: a few feedback delays mixed under the dry sound.
void addRoom(Samples& s, double wet);

// Scales to the peak level and fades both ends by a few milliseconds.
void finish(Samples& s, double peak);

}  // namespace artgen::synth
