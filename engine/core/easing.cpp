/*
 * Evaluates easing curves and converts between curves and their names. Most families are written
 * once as an "in" curve; the "out" form is that curve mirrored as 1 - in(1 - t), and inOut joins
 * the two at half scale. Bounce goes the other way and starts from its "out" form. Name lookup
 * reduces both the request and the table entries to one spelling before comparing.
 */
#include "engine/core/easing.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace eng {

namespace {
// Four parabolas with their low points at 0, 0.75, 0.9375 and 0.984375. As n equals d squared,
// neighbouring arcs meet at exactly 1, so changing one constant alone makes the curve jump. For t
// = 0.5 the second arc applies: (0.5 - 1.5 / 2.75) squared times 7.5625 is 0.015625, giving
// 0.765625.
double outBounce(double t) {
  const double n = 7.5625, d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) { t -= 1.5 / d; return n * t * t + 0.75; }
  if (t < 2.5 / d) { t -= 2.25 / d; return n * t * t + 0.9375; }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}
// in-out from an "in" curve: first half accelerates, second half mirrors it
template <class F>
double inOut(F in, double t) {
  // With a quadratic curve, t = 0.25 gives 0.25 / 2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
  return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}
double inPow(double t, int p) { return std::pow(t, p); }
double outPow(double t, int p) { return 1 - std::pow(1 - t, p); }
constexpr double kBack = 1.70158;
// Dips below zero before rising: t = 0.5 gives about -0.088. Callers must accept results outside
// 0..1.
double inBack(double t) { return t * t * ((kBack + 1) * t - kBack); }
double inElastic(double t) {
  // At 0 the formula would leave about -0.0005, so the ends are pinned.
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * (2 * M_PI / 3));
}
// The power alone would give 2^-10, about 0.001, at t = 0.
double inExpo(double t) { return t <= 0 ? 0 : std::pow(2, 10 * t - 10); }
// Needs t no greater than 1, or the root is of a negative number; ease clamps before calling.
double inCirc(double t) { return 1 - std::sqrt(1 - t * t); }
double inSine(double t) { return 1 - std::cos(t * M_PI / 2); }
}  // namespace

double ease(Easing e, double t) {
  t = std::clamp(t, 0.0, 1.0);
  // Returning the ends directly makes them exact for every curve, free of rounding.
  if (t == 0 || t == 1) return t;
  // Fixes the exponent, since inOut expects a curve taking progress alone.
  auto pw = [](int p) { return [p](double u) { return inPow(u, p); }; };
  switch (e) {
    case Easing::Linear: return t;
    case Easing::InQuad: return inPow(t, 2);
    case Easing::OutQuad: return outPow(t, 2);
    case Easing::InOutQuad: return inOut(pw(2), t);
    case Easing::InCubic: return inPow(t, 3);
    case Easing::OutCubic: return outPow(t, 3);
    case Easing::InOutCubic: return inOut(pw(3), t);
    case Easing::InQuart: return inPow(t, 4);
    case Easing::OutQuart: return outPow(t, 4);
    case Easing::InOutQuart: return inOut(pw(4), t);
    case Easing::InQuint: return inPow(t, 5);
    case Easing::OutQuint: return outPow(t, 5);
    case Easing::InOutQuint: return inOut(pw(5), t);
    case Easing::InSine: return inSine(t);
    case Easing::OutSine: return 1 - inSine(1 - t);
    case Easing::InOutSine: return inOut(inSine, t);
    case Easing::InExpo: return inExpo(t);
    case Easing::OutExpo: return 1 - inExpo(1 - t);
    case Easing::InOutExpo: return inOut(inExpo, t);
    case Easing::InCirc: return inCirc(t);
    case Easing::OutCirc: return 1 - inCirc(1 - t);
    case Easing::InOutCirc: return inOut(inCirc, t);
    case Easing::InBack: return inBack(t);
    // The mirrored dip becomes an overshoot: t = 0.5 gives about 1.088.
    case Easing::OutBack: return 1 - inBack(1 - t);
    case Easing::InOutBack: return inOut(inBack, t);
    case Easing::InElastic: return inElastic(t);
    case Easing::OutElastic: return 1 - inElastic(1 - t);
    case Easing::InOutElastic: return inOut(inElastic, t);
    case Easing::InBounce: return 1 - outBounce(1 - t);
    case Easing::OutBounce: return outBounce(t);
    case Easing::InOutBounce: return inOut([](double u) { return 1 - outBounce(1 - u); }, t);
  }
  // A value outside the enum behaves as linear.
  return t;
}

namespace {
struct Named {
  const char* name;
  Easing e;
};
// Serves both directions of lookup. A curve left out here can't be found by name, and easingName
// would report it as "linear".
constexpr Named kNames[] = {
    {"linear", Easing::Linear},         {"inQuad", Easing::InQuad},         {"outQuad", Easing::OutQuad},
    {"inOutQuad", Easing::InOutQuad},   {"inCubic", Easing::InCubic},       {"outCubic", Easing::OutCubic},
    {"inOutCubic", Easing::InOutCubic}, {"inQuart", Easing::InQuart},       {"outQuart", Easing::OutQuart},
    {"inOutQuart", Easing::InOutQuart}, {"inQuint", Easing::InQuint},       {"outQuint", Easing::OutQuint},
    {"inOutQuint", Easing::InOutQuint}, {"inSine", Easing::InSine},         {"outSine", Easing::OutSine},
    {"inOutSine", Easing::InOutSine},   {"inExpo", Easing::InExpo},         {"outExpo", Easing::OutExpo},
    {"inOutExpo", Easing::InOutExpo},   {"inCirc", Easing::InCirc},         {"outCirc", Easing::OutCirc},
    {"inOutCirc", Easing::InOutCirc},   {"inBack", Easing::InBack},         {"outBack", Easing::OutBack},
    {"inOutBack", Easing::InOutBack},   {"inElastic", Easing::InElastic},   {"outElastic", Easing::OutElastic},
    {"inOutElastic", Easing::InOutElastic}, {"inBounce", Easing::InBounce}, {"outBounce", Easing::OutBounce},
    {"inOutBounce", Easing::InOutBounce},
};

// "in-out-cubic" -> "inoutcubic", "out-quartic" -> "outquart", "inOutCubic" -> "inoutcubic"
std::string normalise(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != '-' && c != '_' && c != ' ') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Runs after separators and capitals are gone, so "Out_Quintic" is already "outquintic" and
  // becomes "outquint". Only the first occurrence of each long word is replaced.
  for (auto [longName, shortName] : {std::pair{"quartic", "quart"}, {"quintic", "quint"}, {"quadratic", "quad"},
                                     {"cubical", "cubic"}, {"exponential", "expo"}, {"circular", "circ"}}) {
    auto pos = out.find(longName);
    if (pos != std::string::npos) out.replace(pos, std::string(longName).size(), shortName);
  }
  return out;
}
}  // namespace

std::optional<Easing> easingByName(const std::string& name) {
  std::string n = normalise(name);
  // The table holds camel case, so its names need the same reduction; they are rebuilt on each
  // call until one matches.
  for (const auto& k : kNames)
    if (normalise(k.name) == n) return k.e;
  return std::nullopt;
}

const char* easingName(Easing e) {
  for (const auto& k : kNames)
    if (k.e == e) return k.name;
  return "linear";
}

}  // namespace eng
