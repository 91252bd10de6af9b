/*
 * Counts a touch as a tap if it ends near its start, and chains taps close in time and place.
 */
#include "engine/core/tap_recognizer.h"

#include <cmath>

namespace eng {

void TapRecognizer::began(double x, double y, double) {
  touching_ = true;
  startX_ = x, startY_ = y;
}

int TapRecognizer::ended(double x, double y, double now) {
  if (!touching_) return 0;
  touching_ = false;
  if (std::hypot(x - startX_, y - startY_) > limits_.slop) return 0;
  // Taps ending at 1000 and 1300, 10 units apart, count 1, then 2.
  bool continues = now - lastTime_ <= limits_.multiTapMs && std::hypot(x - lastX_, y - lastY_) <= limits_.multiTapDistance;
  count_ = continues ? count_ + 1 : 1;
  lastX_ = x, lastY_ = y, lastTime_ = now;
  return count_;
}

}  // namespace eng
