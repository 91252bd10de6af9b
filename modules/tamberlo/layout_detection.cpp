#include "modules/tamberlo/layout_detection.h"

#include <algorithm>
#include <cmath>

namespace plenwick::tamberlo {

namespace {

struct Band {
  long long low, high;  // thousandths, both ends included
  const char* name;
  bool needsNotch;
};

// First match wins; the order settles the overlaps (a notched 2.15 is "iphonex", not "ultrawide").
constexpr long long kOpen = 1'000'000'000;
constexpr Band kBands[] = {
    {1320, 1340, "ipad", false},
    {740, 760, "ipad_vert", false},
    {2100, 2200, "iphonex", true},
    {450, 470, "iphonex_vert", true},
    {1920, 2200, "ultrawide", false},
    {450, 520, "ultrawide_vert", false},
    {1400, 1600, "iphone4", false},
    {660, 670, "iphone4_vert", false},
    {1400, 1600, "ipad", false},
    {660, 670, "ipad_vert", false},
    {1000, kOpen, "widescreen", false},
    {-kOpen, 999, "widescreen_vert", false},
};

}  // namespace

long long ratioThousandths(double w, double h) {
  if (h <= 0) return 0;
  // The small allowance keeps a ratio like 1.341 that floating point computes as
  // 1.3409999... from truncating to 1.340.
  return static_cast<long long>(std::floor(w / h * 1000.0 + 1e-7));
}

std::string detectLayoutFor(double w, double h, bool notch, const std::vector<std::string>& supported) {
  long long ratio = ratioThousandths(w, h);
  for (const Band& band : kBands) {
    if (ratio < band.low || ratio > band.high) continue;
    if (band.needsNotch && !notch) continue;
    if (std::find(supported.begin(), supported.end(), band.name) == supported.end()) continue;
    return band.name;
  }
  return supported.empty() ? "widescreen" : supported.front();
}

}  // namespace plenwick::tamberlo
