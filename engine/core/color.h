#pragma once
// Colours as fractions from 0 to 1.
namespace eng {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

}  // namespace eng
