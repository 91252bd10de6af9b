/*
 * Checks the easing curves as functions of time and by name, then the tweens that use them to move
 * the properties of objects. The tween tests start tweens on a fake runtime and run its frames, so
 * values can be read at known times. Cancelled tweens and removed objects are checked by what no
 * longer changes or completes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/tests/fake_services.h"

namespace eng {
namespace {

// InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625, and at 0.75 its mirror, 1 - 0.0625 = 0.9375.
// OutBounce is sampled at 1 / 2.75, where its first arc lands on 1.
TEST(Easing, KnownValuesOfEachCurve) {
  struct Case {
    Easing e;
    double t, value;
  } cases[] = {
      {Easing::Linear, 0.25, 0.25},       {Easing::InQuad, 0.5, 0.25},       {Easing::OutQuad, 0.5, 0.75},
      {Easing::InOutQuad, 0.25, 0.125},   {Easing::InCubic, 0.5, 0.125},     {Easing::OutCubic, 0.5, 0.875},
      {Easing::InOutCubic, 0.25, 0.0625}, {Easing::InOutCubic, 0.5, 0.5},    {Easing::InOutCubic, 0.75, 0.9375},
      {Easing::InQuart, 0.5, 0.0625},     {Easing::OutQuart, 0.5, 0.9375},   {Easing::InOutQuart, 0.25, 0.03125},
      {Easing::OutQuint, 0.5, 0.96875},   {Easing::InSine, 1.0 / 3, 1 - std::cos(M_PI / 6)},
      {Easing::OutExpo, 0.5, 1 - std::pow(2, -5)}, {Easing::OutBounce, 1 / 2.75, 1.0},
  };
  for (const auto& c : cases) EXPECT_NEAR(ease(c.e, c.t), c.value, 1e-9) << easingName(c.e) << " at " << c.t;
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Walks the enumerators by number, so one placed after InOutBounce would be left out until this
  // bound is moved.
  for (int i = 0; i <= static_cast<int>(Easing::InOutBounce); ++i) {
    auto e = static_cast<Easing>(i);
    EXPECT_DOUBLE_EQ(ease(e, 0), 0) << easingName(e);
    EXPECT_DOUBLE_EQ(ease(e, 1), 1) << easingName(e);
    // The name has to lead back to the same curve, so two curves cannot share one.
    EXPECT_EQ(easingByName(easingName(e)), e);
  }
}

// Hyphens and camel case both work, and quartic is accepted for Quart. An unknown name gives no
// value rather than a default curve.
TEST(Easing, NamesInEitherSpelling) {
  EXPECT_EQ(easingByName("in-out-cubic"), Easing::InOutCubic);
  EXPECT_EQ(easingByName("out-quartic"), Easing::OutQuart);
  EXPECT_EQ(easingByName("inOutCubic"), Easing::InOutCubic);
  EXPECT_EQ(easingByName("wobbly"), std::nullopt);
}

// The 500 ms count from the end of the delay, so the tween ends at 100 + 500 = 600 ms.
TEST(Tween, ValuesAtFrameTimesWithDelay) {
  testing::Engine e;
  auto r = e.rt.newRect(nullptr, 0, 0, 10, 10);
  bool done = false;
  e.rt.tweens().to(r, {{Prop::X, 100}, {Prop::Alpha, 0}},
                   {.time = 500, .delay = 100, .easing = Easing::Linear, .onComplete = [&](DisplayObject&) { done = true; }});
  e.run(100);
  EXPECT_DOUBLE_EQ(r->x, 0);  // the delay has just ended; the start values are taken now
  e.run(250);                 // 350 ms: half way
  EXPECT_NEAR(r->x, 50, 1e-9);
  EXPECT_NEAR(r->alpha, 0.5, 1e-9);
  EXPECT_FALSE(done);
  e.run(250);                 // 600 ms: the end
  EXPECT_DOUBLE_EQ(r->x, 100);
  EXPECT_DOUBLE_EQ(r->alpha, 0);
  EXPECT_TRUE(done);
}

TEST(Tween, ZeroTimeJumpsAndCancelFormsStopTweens) {
  testing::Engine e;
  auto a = e.rt.newRect(nullptr, 0, 0, 10, 10);
  auto b = e.rt.newRect(nullptr, 0, 0, 10, 10);
  e.rt.tweens().to(a, {{Prop::Y, 40}}, {.time = 0});
  e.rt.step();
  EXPECT_DOUBLE_EQ(a->y, 40);

  auto keep = e.rt.tweens().to(a, {{Prop::X, 100}}, {.time = 100});
  // Both tweens on b run together but only this one carries the tag, so cancelTag leaves X at 0
  // while Y still reaches 100.
  auto stop = e.rt.tweens().to(b, {{Prop::X, 100}}, {.time = 100, .tag = "t"});
  e.rt.tweens().to(b, {{Prop::Y, 100}}, {.time = 100});
  e.rt.tweens().cancelTag("t");
  e.run(200);
  EXPECT_DOUBLE_EQ(a->x, 100);
  EXPECT_DOUBLE_EQ(b->x, 0);
  EXPECT_DOUBLE_EQ(b->y, 100);

  e.rt.tweens().to(a, {{Prop::X, 0}}, {.time = 100});
  // Cancelled before a frame has run, the tween leaves X at the 100 reached above and does not
  // jump to its end value.
  e.rt.tweens().cancelAll(a.get());
  e.run(200);
  EXPECT_DOUBLE_EQ(a->x, 100);
}

TEST(Tween, RemovedObjectsDropTheirTweensWithoutCompletion) {
  testing::Engine e;
  auto r = e.rt.newRect(nullptr, 0, 0, 10, 10);
  bool done = false;
  e.rt.tweens().to(r, {{Prop::X, 100}}, {.time = 100, .onComplete = [&](DisplayObject&) { done = true; }});
  // Removal ends the tween without its completion call, so onComplete cannot be relied on for
  // cleaning up after an object that may be removed.
  r->removeSelf();
  e.run(200);
  EXPECT_FALSE(done);
  EXPECT_EQ(e.rt.tweens().activeCount(), 0u);
}

}  // namespace
}  // namespace eng
