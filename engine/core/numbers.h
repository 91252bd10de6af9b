#pragma once
// Reading numbers from typed text (options, automation commands): the whole text must be one
// finite number, so "12px", "1e999" and "nan" are refused.
#include <cmath>
#include <string>

namespace eng {

inline bool parseFinite(const std::string& text, double* out) {
  try {
    std::size_t used = 0;
    double v = std::stod(text, &used);
    if (used != text.size() || !std::isfinite(v)) return false;
    *out = v;
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace eng
