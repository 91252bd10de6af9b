/*
 * Computes sound effects as buffers of mono samples at kSampleRate. The Biquad designs turn a
 * frequency and a q into normalised coefficients, and process applies them one sample at a time.
 * cardFlick and tone build single notes, mixAt sums notes into a longer buffer, addRoom appends
 * echoes and finish sets the level. Nothing limits the level before finish, so it belongs at the
 * end.
 */
#include "tools/artgen/synth.h"

#include <algorithm>

namespace artgen::synth {

namespace {
struct Coeffs {
  double w, alpha, cosw;
};
// freq has to lie between 0 and half the sample rate, and q above 0; otherwise alpha is not
// positive and the filter does not settle.
Coeffs coeffs(double freq, double q) {
  const double w = 2 * M_PI * freq / kSampleRate;
  return {w, std::sin(w) / (2 * q), std::cos(w)};
}
}  // namespace

Biquad Biquad::lowpass(double freq, double q) {
  const Coeffs c = coeffs(freq, q);
  const double a0 = 1 + c.alpha;
  Biquad f;
  f.b0_ = (1 - c.cosw) / 2 / a0, f.b1_ = (1 - c.cosw) / a0, f.b2_ = f.b0_;
  f.a1_ = -2 * c.cosw / a0, f.a2_ = (1 - c.alpha) / a0;
  return f;
}

Biquad Biquad::highpass(double freq, double q) {
  const Coeffs c = coeffs(freq, q);
  const double a0 = 1 + c.alpha;
  Biquad f;
  f.b0_ = (1 + c.cosw) / 2 / a0, f.b1_ = -(1 + c.cosw) / a0, f.b2_ = f.b0_;
  f.a1_ = -2 * c.cosw / a0, f.a2_ = (1 - c.alpha) / a0;
  return f;
}

Biquad Biquad::bandpass(double freq, double q) {
  const Coeffs c = coeffs(freq, q);
  const double a0 = 1 + c.alpha;
  Biquad f;
  f.b0_ = c.alpha / a0, f.b1_ = 0, f.b2_ = -c.alpha / a0;
  f.a1_ = -2 * c.cosw / a0, f.a2_ = (1 - c.alpha) / a0;
  return f;
}

double Biquad::process(double x) {
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  // The older values move first; the other order would overwrite x1_ and y1_ before they are
  // passed on.
  x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
  return y;
}

void mixAt(Samples& out, const Samples& note, double start, double gain) {
  const std::size_t at = samplesOf(start);
  if (out.size() < at + note.size()) out.resize(at + note.size(), 0.0f);
  for (std::size_t i = 0; i < note.size(); ++i) out[at + i] += static_cast<float>(note[i] * gain);
}

Samples cardFlick(Random& rnd, double length, double centre, double q, double brightness) {
  Samples s(samplesOf(length));
  Biquad band = Biquad::bandpass(centre, q);
  Biquad high = Biquad::highpass(centre * 2.2, 0.7);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = seconds(i);
    const double env = pluck(t, 0.0015, length / 4);
    // One random draw per sample feeds both filters, so a longer flick also moves rnd further on
    // for whatever uses it next.
    const double n = rnd.range(-1, 1);
    s[i] = static_cast<float>(env * (band.process(n) + brightness * high.process(n)));
  }
  return s;
}

Samples tone(double freq, double length, double attack, double decay, const double* harmonics, int count) {
  Samples s(samplesOf(length));
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = seconds(i);
    double v = 0;
    for (int h = 0; h < count; ++h) {
      const double k = h + 1;
      // Higher harmonics die sooner: a decay of 0.4 s becomes 0.25 s for h = 1.
      v += harmonics[h] * std::sin(2 * M_PI * freq * k * t) * pluck(t, attack, decay / (1 + 0.6 * h));
    }
    s[i] = static_cast<float>(v);
  }
  return s;
}

void addRoom(Samples& s, double wet) {
  const double delays[] = {0.0297, 0.0371, 0.0411, 0.0437};
  const double feedback = 0.55;
  const std::size_t tail = samplesOf(0.35);
  Samples out(s.size() + tail, 0.0f);
  std::copy(s.begin(), s.end(), out.begin());
  Samples dry = out;
  for (double d : delays) {
    const std::size_t n = samplesOf(d);
    Samples line(out.size(), 0.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
      const double back = i >= n ? line[i - n] : 0.0;
      line[i] = static_cast<float>(dry[i] + feedback * back);
    }
    // The difference keeps just the echoes; dry is a separate copy because out changes with each
    // delay.
    for (std::size_t i = 0; i < out.size(); ++i) out[i] += static_cast<float>(wet / 4 * (line[i] - dry[i]));
  }
  s = std::move(out);
}

void finish(Samples& s, double peak) {
  float top = 0;
  for (float v : s) top = std::max(top, std::abs(v));
  const double gain = top > 0 ? peak / top : 1;
  // At most 176 samples, or half of a shorter buffer. A buffer of one sample gives 0, and then
  // neither division below is reached.
  const std::size_t fade = std::min<std::size_t>(samplesOf(0.004), s.size() / 2);
  for (std::size_t i = 0; i < s.size(); ++i) {
    double g = gain;
    if (i < fade) g *= static_cast<double>(i) / fade;
    if (i >= s.size() - fade) g *= static_cast<double>(s.size() - 1 - i) / fade;
    s[i] = static_cast<float>(s[i] * g);
  }
}

}  // namespace artgen::synth
