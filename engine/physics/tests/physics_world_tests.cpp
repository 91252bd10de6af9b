/*
 * Checks the physics world against closed-form motion and contact results, stepping it at a fixed
 * frame and reading positions, rotations and velocities back. A typical test builds its own world,
 * adds boxes with addBody, starts it and drives it through run, then looks at the boxes
 * themselves, since step writes onto them. The caller's shared pointers keep the boxes alive,
 * because the world holds only weak ones. Expected values are in content units, 30 to a metre.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "engine/physics/physics_world.h"

namespace eng {
namespace {

constexpr double kFrame = 1000.0 / 60.0;

// The point (x, y) becomes the body's centre, so a box of height 20 at y 300 spans 290 to 310.
std::shared_ptr<Rect> box(double x, double y, double w, double h) {
  auto r = std::make_shared<Rect>(w, h);
  r->x = x;
  r->y = y;
  return r;
}

void run(PhysicsWorld& world, double ms) {
  // The small margin stops rounding in the summed frames from adding a step: 1000 ms is 60 steps,
  // 500 ms is 30.
  for (double t = 0; t < ms - 1e-9; t += kFrame) world.step(kFrame);
}

TEST(EnginePhysicsWorld, BodyFallsUnderTheDefaultGravity) {
  PhysicsWorld world;
  auto card = box(100, 100, 30, 30);
  ASSERT_TRUE(world.addBody(card, {}));
  world.start();
  // Box2D updates velocity before position, so 60 steps can overshoot the closed formula by a
  // sixtieth, about 2.5 units; the tolerance of 5 covers that.
  run(world, 1000);
  // 9.8 m/s^2 at 30 units a metre: about 147 units in the first second, downwards
  EXPECT_NEAR(card->y, 100 + 0.5 * 9.8 * 30, 5);
  EXPECT_NEAR(card->x, 100, 1e-3);
  EXPECT_NEAR(world.velocity(*card).y, 9.8 * 30, 1);
}

TEST(EnginePhysicsWorld, StoppedWorldHoldsItsBodies) {
  PhysicsWorld world;
  auto card = box(100, 100, 30, 30);
  world.addBody(card, {});
  run(world, 500);
  // Exact equality needs y left unwritten while stopped: 100 / 30 metres has no exact
  // single-precision value, so a round trip would show.
  EXPECT_DOUBLE_EQ(card->y, 100);
  world.start();
  run(world, 500);
  world.stop();
  double y = card->y;
  EXPECT_GT(y, 100);
  run(world, 500);
  EXPECT_DOUBLE_EQ(card->y, y);
}

struct ImpulseCase {
  // Also the test's name suffix, so it must be unique and hold only letters, digits or
  // underscores.
  const char* what;
  double w, h, scale, density;
  double ix, iy;
  double vx, vy;  // content units per second
};

class EnginePhysicsImpulse : public ::testing::TestWithParam<ImpulseCase> {};

TEST_P(EnginePhysicsImpulse, ChangesVelocityByImpulseOverMass) {
  const ImpulseCase& c = GetParam();
  // Without gravity the impulse is the only source of motion, so the velocity stays constant.
  PhysicsWorld world(0);
  auto card = box(400, 500, c.w, c.h);
  card->xScale = card->yScale = c.scale;
  BodyOptions options;
  options.density = c.density;
  world.addBody(card, options);
  // Applied before start: the velocity changes at once, while the position waits for running
  // steps.
  world.applyLinearImpulse(*card, c.ix, c.iy);
  EXPECT_NEAR(world.velocity(*card).x, c.vx, std::fabs(c.vx) * 1e-4 + 1e-6);
  EXPECT_NEAR(world.velocity(*card).y, c.vy, std::fabs(c.vy) * 1e-4 + 1e-6);
  world.start();
  run(world, 1000);
  // Over one second the distance travelled equals the velocity in number, so the same expected
  // values serve again.
  EXPECT_NEAR(card->x, 400 + c.vx, std::fabs(c.vx) * 1e-3 + 1e-3);
  EXPECT_NEAR(card->y, 500 + c.vy, std::fabs(c.vy) * 1e-3 + 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EnginePhysicsImpulse,
    ::testing::Values(
        // one square metre of density 1 weighs 1 kg: 1 N s gives 1 m/s, 30 units/s
        ImpulseCase{"MetreSquare", 30, 30, 1, 1, 1, 0, 30, 0},
        // the scale counts: 4 m x 2 m at density 3 weighs 24 kg; negative y is upwards
        ImpulseCase{"ScaledBoxUpAndLeft", 60, 30, 2, 3, -24, -48, -30, -60},
        // a half-size card: 80 x 125 units at density 3 weighs 33.3 kg
        ImpulseCase{"HalfSizeCard", 160, 250, 0.5, 3, -1100, -1000, -990, -900}),
    [](const auto& testInfo) { return std::string(testInfo.param.what); });

// GoogleTest finds this by argument-dependent lookup, so it must stay in ImpulseCase's namespace;
// otherwise failures print the parameter as raw bytes.
void PrintTo(const ImpulseCase& c, std::ostream* os) { *os << c.what; }

TEST(EnginePhysicsWorld, BodiesThatCollideWithNothingFallThroughAFloor) {
  struct Case {
    bool collidesWithNothing;
    bool restsOnFloor;
  };
  for (const Case& c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.collidesWithNothing);
    PhysicsWorld world;
    auto floor = box(200, 300, 400, 20);
    BodyOptions fixed;
    fixed.isStatic = true;
    world.addBody(floor, fixed);
    auto card = box(200, 200, 30, 30);
    BodyOptions options;
    options.collidesWithNothing = c.collidesWithNothing;
    world.addBody(card, options);
    world.start();
    run(world, 2000);
    // Resting, the card's centre is half the floor's height and half its own above the floor's
    // centre, at 275. Falling freely for 2 s it would travel about 588 units, well past 400.
    if (c.restsOnFloor) EXPECT_NEAR(card->y, 300 - 10 - 15, 2);
    else EXPECT_GT(card->y, 400);
    EXPECT_DOUBLE_EQ(floor->y, 300);
  }
}

TEST(EnginePhysicsWorld, OverlappingBodiesPushApartUnlessTheyCollideWithNothing) {
  for (bool nothing : {false, true}) {
    SCOPED_TRACE(nothing);
    PhysicsWorld world(0);
    auto a = box(100, 100, 30, 30), b = box(110, 100, 30, 30);
    BodyOptions options;
    options.collidesWithNothing = nothing;
    world.addBody(a, options);
    world.addBody(b, options);
    world.start();
    run(world, 500);
    if (nothing) {
      EXPECT_NEAR(a->x, 100, 1e-4);  // metres are single precision
      EXPECT_NEAR(b->x, 110, 1e-4);
    } else {
      // The centres start 10 apart and the boxes would just touch at 30, so passing 20 shows a
      // real push without requiring full separation.
      EXPECT_GT(b->x - a->x, 20);
    }
  }
}

TEST(EnginePhysicsWorld, RotationIsKeptInDegreesAndFollowsTheBody) {
  PhysicsWorld world;
  auto falling = box(1000, 100, 30, 60);  // clear of the floor
  falling->rotation = 20;
  world.addBody(falling, {});
  // a tilted box dropped on a floor tips over and lies flat
  auto floor = box(400, 400, 600, 20);
  BodyOptions fixed;
  fixed.isStatic = true;
  world.addBody(floor, fixed);
  auto tipping = box(400, 300, 30, 60);
  // A box 30 wide and 60 high balances on its corner at atan(30 / 60), about 26.6 degrees; 30 is
  // past that, so it goes over onto its long side.
  tipping->rotation = 30;
  world.addBody(tipping, {});
  world.start();
  run(world, 3000);
  EXPECT_NEAR(falling->rotation, 20, 1e-3);
  double quarterTurns = tipping->rotation / 90;
  // Any multiple of 90 degrees passes, within 0.02 of a quarter turn, or 1.8 degrees.
  EXPECT_NEAR(quarterTurns, std::round(quarterTurns), 0.02);
  EXPECT_GT(std::fabs(tipping->rotation - 30), 10);
}

TEST(EnginePhysicsWorld, RemovedBodiesNoLongerMoveTheirObjects) {
  PhysicsWorld world;
  world.start();
  auto kept = box(100, 100, 30, 30), unbodied = box(200, 100, 30, 30), offDisplay = box(300, 100, 30, 30);
  auto parent = std::make_shared<Group>();
  parent->insert(offDisplay);
  for (auto& o : {kept, unbodied, offDisplay}) world.addBody(o, {});
  {
    auto dropped = box(400, 100, 30, 30);
    world.addBody(dropped, {});
  }
  // The object in the inner scope is already gone, but its entry stays counted until a step drops
  // it.
  EXPECT_EQ(world.bodyCount(), 4u);

  world.removeBody(*unbodied);
  offDisplay->removeSelf();
  run(world, 500);
  // One went through removeBody, and the step dropped the expired object and the one taken off its
  // parent. The kept box never had a parent, so lacking one is not by itself a reason to drop a
  // body.
  EXPECT_EQ(world.bodyCount(), 1u);
  EXPECT_GT(kept->y, 100);
  EXPECT_DOUBLE_EQ(unbodied->y, 100);
  EXPECT_DOUBLE_EQ(offDisplay->y, 100);
  EXPECT_FALSE(world.hasBody(*unbodied));
  world.applyLinearImpulse(*unbodied, 100, 0);  // ignored
  EXPECT_DOUBLE_EQ(world.velocity(*unbodied).x, 0);
}

TEST(EnginePhysicsWorld, ABodyNeedsASizeAndIsMadeOnce) {
  PhysicsWorld world;
  auto flat = box(0, 0, 30, 0);
  EXPECT_FALSE(world.addBody(flat, {}));
  auto card = box(0, 0, 30, 30);
  EXPECT_TRUE(world.addBody(card, {}));
  EXPECT_FALSE(world.addBody(card, {}));
  EXPECT_FALSE(world.addBody(nullptr, {}));
  EXPECT_EQ(world.bodyCount(), 1u);
}

}  // namespace
}  // namespace eng
