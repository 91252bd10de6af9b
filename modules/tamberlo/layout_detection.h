#pragma once
// Which of the app's screen shapes ("ipad", "widescreen_vert", ...) a content area is.
#include <string>
#include <vector>

namespace plenwick::tamberlo {

// The layout for a content area of width w and height h, chosen among `supported`;
// `notch` is whether any safe-area inset is non-zero. Ratios are truncated to three
// decimals before the bands are compared. Without a matching supported band the answer
// is the first supported name, or "widescreen" when none is supported.
std::string detectLayoutFor(double w, double h, bool notch, const std::vector<std::string>& supported);

// w ÷ h truncated to whole thousandths (1.3349 gives 1334).
long long ratioThousandths(double w, double h);

}  // namespace plenwick::tamberlo
