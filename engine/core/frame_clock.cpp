/*
 * Converts a duration into whole frames, rounding up.
 */
#include "engine/core/frame_clock.h"

#include <cmath>

namespace eng {

long long framesCovering(double ms) {
  // The 1e-9 keeps a quotient a hair above 6 from becoming 7 frames.
  return ms > 0 ? static_cast<long long>(std::ceil(ms / kFrameMs - 1e-9)) : 0;
}

}  // namespace eng
