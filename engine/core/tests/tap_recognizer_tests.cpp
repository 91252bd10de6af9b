/*
 * Checks which touches count as taps and how quick, near taps add up to double and triple taps.
 * counts() feeds a sequence of touches to one TapRecognizer and collects what ended() returns,
 * where 0 means no tap.
 */
#include <gtest/gtest.h>

#include "engine/core/tap_recognizer.h"

namespace eng {
namespace {

struct Touch {
  double x0, y0, x1, y1;  // where it begins and ends
  double at, lasting;     // when it begins, and for how long (ms)
};

// The counts a sequence of touches gives, one a touch (0: not a tap).
std::vector<int> counts(const std::vector<Touch>& touches) {
  // One recognizer serves the whole sequence, because a count depends on the tap before it.
  TapRecognizer taps;
  std::vector<int> out;
  for (const auto& t : touches) {
    taps.began(t.x0, t.y0, t.at);
    out.push_back(taps.ended(t.x1, t.y1, t.at + t.lasting));
  }
  return out;
}

TEST(TapRecognizer, CountsQuickNearTapsAndNothingElse) {
  // Rows are built from the default thresholds, so they still sit on the limits when those change.
  TapThresholds limits;
  struct Case {
    const char* name;
    std::vector<Touch> touches;
    std::vector<int> expected;
  } cases[] = {
      {"a double tap", {{10, 10, 10, 10, 0, 50}, {12, 12, 12, 12, 150, 50}}, {1, 2}},
      {"three in a row", {{0, 0, 0, 0, 0, 10}, {0, 0, 0, 0, 100, 10}, {0, 0, 0, 0, 200, 10}}, {1, 2, 3}},
      {"wandering within the slop", {{0, 0, limits.slop, 0, 0, 50}}, {1}},
      {"a drag is no tap", {{0, 0, limits.slop + 1, 0, 0, 50}}, {0}},
      {"the gap just long enough", {{0, 0, 0, 0, 0, 50}, {0, 0, 0, 0, 50 + limits.multiTapMs - 50, 50}}, {1, 2}},
      {"too slow a second tap", {{0, 0, 0, 0, 0, 50}, {0, 0, 0, 0, 50 + limits.multiTapMs, 50}}, {1, 1}},
      {"too far a second tap", {{0, 0, 0, 0, 0, 10}, {limits.multiTapDistance + 1, 0, limits.multiTapDistance + 1, 0, 100, 10}},
       {1, 1}},
  };
  // In the "just long enough" row the second tap ends exactly multiTapMs after the first ended and
  // still counts 2. In the "too slow" row it ends 50 ms later and the count restarts at 1.
  for (const auto& c : cases) EXPECT_EQ(counts(c.touches), c.expected) << c.name;
}

TEST(TapRecognizer, ACancelledTouchOrAnEndWithoutABeginningIsNoTap) {
  TapRecognizer taps;
  EXPECT_EQ(taps.ended(0, 0, 0), 0);
  taps.began(0, 0, 0);
  taps.cancelled();
  EXPECT_EQ(taps.ended(0, 0, 10), 0);
}

}  // namespace
}  // namespace eng
