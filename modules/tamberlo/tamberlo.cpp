/*
 * Wires the library's parts to one runtime, forwards orientation changes until destruction, and
 * builds the seeded source of random numbers.
 */
#include "modules/tamberlo/tamberlo.h"

#include <random>
#include <nlohmann/json.hpp>

namespace plenwick::tamberlo {

Tamberlo::Tamberlo(eng::Runtime& runtime, RandomInt random)
    : runtime_(runtime),
      timers_(runtime.timers()),
      layouts_(runtime, dispatcher_, std::move(random)),
      display_(runtime, layouts_),
      press_(runtime.tweens(), timers_) {
  orientationListener_ = runtime_.addOrientationListener([this](const std::string& type) {
    dispatcher_.dispatchEvent("orientationChanged", {{"name", "orientationChanged"}, {"type", type}});
  });
}

Tamberlo::~Tamberlo() { runtime_.removeListener(orientationListener_); }

RandomInt seededRandom(unsigned seed) {
  // The engine is shared because copying a std::function copies its target: all copies then
  // continue one sequence instead of each repeating it.
  auto engine = std::make_shared<std::mt19937>(seed);
  return [engine](int low, int high) { return std::uniform_int_distribution<int>(low, high)(*engine); };
}

}  // namespace plenwick::tamberlo
