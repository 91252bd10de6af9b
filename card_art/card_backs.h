#pragma once
// The card back chosen by the setting `back`.
#include <cstdint>
#include <functional>
#include <string>

namespace plenwick::art {

// A whole number from lo to hi, both included.
using RandomInt = std::function<std::int64_t(std::int64_t lo, std::int64_t hi)>;

// 1..67: "back<n>"; 101..152: the collected rare card "rare<n-100>"; 0: a random design
// "back<1..67>" drawn from `random`. Any other value names no picture and is treated like 0, so
// a stray stored value still shows a back.
std::string backSequenceName(std::int64_t back, const RandomInt& random);

}  // namespace plenwick::art
