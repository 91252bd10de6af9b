/*
 * Drives a ParticleSystem through its public calls and compares the particles, and often their
 * images in the layer, with numbers worked out by hand. Fixed or scripted fractions replace the
 * random draws, so start values are known exactly. Fixture supplies a layer and a system; a test
 * adds types and emitters, fires, advances time by 60 fps frames or by one longer step, and then
 * looks the particles up again. The groups follow a particle's course from burst and looks through
 * motion, shape and rotation to leaving the screen or ending its life.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/particles/particle_system.h"

namespace eng {
namespace {

// Not exact in binary, so a sum of frames can fall a hair short of a round time such as 250 ms;
// the tests that count frames lean on the slack in the system.
constexpr double kFrame = 1000.0 / 60.0;
const Bounds kScreen{0, 0, 768, 1024};

// Every draw returns `v`: 0.5 puts every "x ± variation" on x and every spread on its centre.
RandomFraction always(double v) {
  return [v] { return v; };
}

// The draws in order, then 0.5 for ever.
RandomFraction scripted(std::vector<double> draws) {
  // The position is held through a shared pointer, so copies of the function continue one common
  // sequence instead of each starting over.
  auto next = std::make_shared<std::size_t>(0);
  return [draws = std::move(draws), next] { return *next < draws.size() ? draws[(*next)++] : 0.5; };
}

// Opacity is set to 1 because a ParticleType starts at 0 and would be hidden. A life of 4000 ms
// outlasts the longest motion test, which runs for 3000 ms.
ParticleType plain(const std::string& name) {
  ParticleType t;
  t.name = name;
  t.image = "gfx/" + name + ".png";
  t.imageWidth = 10;
  t.imageHeight = 10;
  t.life = 4000;
  t.alpha = 1;
  return t;
}

struct Fixture {
  // Declared before the system, so the layer is built first and destroyed last; the system's
  // destructor still takes images out of it.
  std::shared_ptr<Group> layer = std::make_shared<Group>();
  ParticleSystem system;
  explicit Fixture(RandomFraction random = always(0.5)) : system(*layer, kScreen, std::move(random)) {}

  // One emitter "e" at (x, y) with one attached type.
  const Particle& single(ParticleType t, double x = 400, double y = 500, double rotation = 0) {
    system.addType(t);
    system.addEmitter("e", x, y, rotation);
    system.attach("e", t.name, 1, 0);
    system.fireOnce("e");
    // The reference points into the particle vector, so it is good only until the next burst or
    // update, which may move or remove the particle.
    return system.particles().back();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) system.update(kFrame);
  }
};

// ---------------------------------------------------------------- bursts

TEST(EngineParticleBursts, EachTypeEmitsItsCountAfterItsDelay) {
  Fixture f;
  for (const char* name : {"stars", "flash", "late", "smoke"}) f.system.addType(plain(name));
  f.system.addEmitter("burst", 400, 500, 180);
  f.system.attach("burst", "stars", 3, 0);
  f.system.attach("burst", "flash", 30, 0);
  f.system.attach("burst", "late", 30, 250);
  f.system.attach("burst", "smoke", 3, 250);

  ASSERT_TRUE(f.system.fireOnce("burst"));
  EXPECT_EQ(f.system.countOf("stars"), 3u);
  EXPECT_EQ(f.system.countOf("flash"), 30u);
  EXPECT_EQ(f.system.countOf("late"), 0u);
  // A delayed attachment waits as one entry whatever its rate: two entries stand for 33 particles
  // to come.
  EXPECT_EQ(f.system.pendingBursts(), 2u);

  f.frames(14);  // 233 ms
  EXPECT_EQ(f.system.particleCount(), 33u);
  f.frames(1);  // 250 ms
  EXPECT_EQ(f.system.countOf("late"), 30u);
  EXPECT_EQ(f.system.countOf("smoke"), 3u);
  EXPECT_EQ(f.system.pendingBursts(), 0u);
  // 33 born at once and 33 after the delay; at 250 ms none has reached the end of its life.
  EXPECT_EQ(f.layer->numChildren(), 66u);
}

TEST(EngineParticleBursts, DelayedPartsStartWhereTheEmitterStoodWhenFired) {
  Fixture f;
  f.system.addType(plain("late"));
  f.system.addEmitter("e", 100, 200, 0);
  f.system.attach("e", "late", 1, 100);
  f.system.fireOnce("e");
  // The pending burst copied the position when it was fired, so this changes later firings only.
  f.system.emitter("e")->x = 600;
  f.system.update(100);
  ASSERT_EQ(f.system.particleCount(), 1u);
  EXPECT_DOUBLE_EQ(f.system.particles()[0].x, 100);
  EXPECT_DOUBLE_EQ(f.system.particles()[0].y, 200);
}

TEST(EngineParticleBursts, EveryFiringIsABurstOfItsOwn) {
  Fixture f;
  f.system.addType(plain("spark"));
  f.system.addEmitter("e", 100, 200, 0);
  f.system.attach("e", "spark", 5, 0);
  f.system.fireOnce("e");
  f.system.fireOnce("e");
  EXPECT_EQ(f.system.particleCount(), 10u);
  // One second is well within the 4000 ms life, so neither ended particles nor a repeated emission
  // could hide behind the count.
  f.frames(60);
  EXPECT_EQ(f.system.particleCount(), 10u);  // a burst does not keep emitting
}

TEST(EngineParticleBursts, UnknownNamesAreRefused) {
  Fixture f;
  f.system.addType(plain("spark"));
  f.system.addEmitter("e", 0, 0, 0);
  EXPECT_FALSE(f.system.attach("e", "nothing", 1, 0));
  EXPECT_FALSE(f.system.attach("nowhere", "spark", 1, 0));
  // Only an unknown emitter makes fireOnce fail; the known one has nothing attached and would
  // return true without emitting.
  EXPECT_FALSE(f.system.fireOnce("nowhere"));
  EXPECT_EQ(f.system.particleCount(), 0u);
}

TEST(EngineParticleBursts, EachParticleIsAPictureOfItsType) {
  Fixture f;
  ParticleType t = plain("spark");
  t.imageWidth = 48, t.imageHeight = 192;
  const Particle& p = f.single(t);
  ASSERT_EQ(f.layer->numChildren(), 1u);
  auto* image = dynamic_cast<Image*>(f.layer->child(0).get());
  ASSERT_NE(image, nullptr);
  // The layer and the particle share one Image, which is how moving the particle moves the
  // picture.
  EXPECT_EQ(image, p.image.get());
  EXPECT_EQ(image->path(), "gfx/spark.png");
  EXPECT_DOUBLE_EQ(image->width(), 48);
  // The size is the type's own; the scale is kept apart in xScale and yScale.
  EXPECT_DOUBLE_EQ(image->height(), 192);
  EXPECT_EQ(image->blend, Blend::Add);
}

TEST(EngineParticleBursts, ClearRemovesParticlesAndPendingBursts) {
  Fixture f;
  f.system.addType(plain("now"));
  f.system.addType(plain("later"));
  f.system.addEmitter("e", 100, 100, 0);
  f.system.attach("e", "now", 4, 0);
  f.system.attach("e", "later", 4, 250);
  f.system.fireOnce("e");
  // This copy of the shared pointer keeps the image alive after clear() has dropped its particle.
  auto first = f.system.particles()[0].image;
  f.system.clear();
  EXPECT_EQ(f.system.particleCount(), 0u);
  EXPECT_EQ(f.layer->numChildren(), 0u);
  EXPECT_TRUE(first->isRemoved());
  // 500 ms is twice the delay, so a pending burst left behind would have appeared by now.
  f.frames(30);
  EXPECT_EQ(f.system.particleCount(), 0u);
}

// ---------------------------------------------------------------- life and looks

struct OpacityCase {
  const char* what;
  double alpha, fadeIn, fadeOut, delay;
  double ageMs, expected;
};

// GoogleTest finds this by argument lookup and prints the text for a failing case.
void PrintTo(const OpacityCase& c, std::ostream* os) { *os << c.what; }

class EngineParticleOpacity : public ::testing::TestWithParam<OpacityCase> {};

TEST_P(EngineParticleOpacity, FollowsFadeInThenFadeOut) {
  const OpacityCase& c = GetParam();
  Fixture f;
  ParticleType t = plain("p");
  // The oldest case is 1800 ms, so no particle ends before it is checked.
  t.life = 10000;
  t.alpha = c.alpha;
  t.fadeIn = c.fadeIn;
  t.fadeOut = c.fadeOut;
  t.fadeOutDelay = c.delay;
  f.single(t);
  f.system.update(c.ageMs);
  ASSERT_EQ(f.system.particleCount(), 1u);
  EXPECT_NEAR(f.system.particles()[0].alpha, c.expected, 1e-9);
  EXPECT_NEAR(f.system.particles()[0].image->alpha, c.expected, 1e-9);
}

// The rise stops at the delay even when it has not reached 1: smoke gets 1.5 x 0.5 = 0.75, then
// loses 0.2 in the next second and stands at 0.55. The spark at 1800 ms would be 1 - 0.85 x 1.3 =
// -0.105 and is held at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, EngineParticleOpacity,
    ::testing::Values(OpacityCase{"rocket fading in", 0, 2, -3, 750, 250, 0.5},
                      OpacityCase{"rocket full before its fade out", 0, 2, -3, 750, 600, 1},
                      OpacityCase{"rocket fading out", 0, 2, -3, 750, 900, 0.55},
                      OpacityCase{"spark at its fade out delay", 0, 2, -0.85, 500, 500, 1},
                      OpacityCase{"spark gone", 0, 2, -0.85, 500, 1800, 0},
                      OpacityCase{"smoke never full", 0, 1.5, -0.2, 500, 500, 0.75},
                      OpacityCase{"smoke thinning", 0, 1.5, -0.2, 500, 1500, 0.55},
                      OpacityCase{"fade in without fade out keeps rising", 0, 1, 0, 0, 700, 0.7},
                      OpacityCase{"opaque start only fades out", 1, 0, -0.5, 1000, 1500, 0.75}),
    [](const auto& testInfo) {
      // Test names may hold only letters, digits and underscores, so the spaces are replaced. The
      // texts must still differ from each other after that, as names have to be unique.
      std::string s = testInfo.param.what;
      for (char& ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return s;
    });

TEST(EngineParticleLife, EndsAfterItsLifeAndLeavesTheLayer) {
  Fixture f;
  ParticleType t = plain("p");
  t.life = 1000;
  f.single(t);
  // Held here so that the image can still be asked about after the particle is gone.
  auto image = f.system.particles()[0].image;
  f.frames(59);  // 983 ms
  EXPECT_EQ(f.system.particleCount(), 1u);
  f.frames(1);  // 1000 ms
  EXPECT_EQ(f.system.particleCount(), 0u);
  EXPECT_TRUE(image->isRemoved());
  EXPECT_EQ(f.layer->numChildren(), 0u);
}

TEST(EngineParticleLife, ScaleGrowsAndColourChangesPerSecond) {
  Fixture f;
  ParticleType t = plain("p");
  t.scale = 0.01;
  t.scaleGrowth = 1.5;
  t.startColor = {1, 0.5, 0};
  t.colorChange = {-0.39, -0.39, -0.39};
  f.single(t);
  // One step of a full second adds each rate once: the scale becomes 0.01 + 1.5 and red 1 - 0.39.
  f.system.update(1000);
  const Particle& p = f.system.particles()[0];
  EXPECT_NEAR(p.scale, 1.51, 1e-9);
  EXPECT_NEAR(p.image->xScale, 1.51, 1e-9);
  EXPECT_NEAR(p.image->yScale, 1.51, 1e-9);
  EXPECT_NEAR(p.color.r, 0.61, 1e-9);
  EXPECT_NEAR(p.color.g, 0.11, 1e-9);
  EXPECT_DOUBLE_EQ(p.color.b, 0);  // kept within 0..1
  // The image stores its fill as float, hence the wider tolerance.
  EXPECT_NEAR(p.image->fill.r, 0.61, 1e-6);
  EXPECT_NEAR(p.image->fill.g, 0.11, 1e-6);
}

// An added particle adds its colour times its opacity: once that is below one level of 255 it
// adds nothing and is hidden for the rest of its life; a picture laid over keeps showing black.
TEST(EngineParticleLife, AnAddedParticleThatFadedToBlackIsHiddenWhileItLives) {
  struct Case {
    Blend blend;
    double afterMs;
    bool visible;
  };
  for (const Case& c : {Case{Blend::Add, 1000, true}, Case{Blend::Add, 1950, true}, Case{Blend::Add, 1995, false},
                        Case{Blend::Add, 2600, false},
                        Case{Blend::Normal, 2600, true}}) {
    SCOPED_TRACE(testing::Message() << int(c.blend) << " at " << c.afterMs);
    Fixture f;
    ParticleType t = plain("p");
    t.blend = c.blend;
    t.startColor = {1, 0.8, 0.5};
    t.colorChange = {-0.5, -0.5, -0.5};  // red times opacity is 1/255 at 1984 ms
    t.alpha = 0.5;
    f.single(t);
    // The step ends 1 ms before the listed time, so the two cases nearest the limit are checked at
    // 1949 and 1994 ms, where red times opacity is 0.01275 and 0.0015 against a limit of about
    // 0.0039.
    f.system.update(c.afterMs - 1);
    ASSERT_EQ(f.system.particleCount(), 1u);
    EXPECT_EQ(f.system.particles()[0].image->isVisible, c.visible);
  }
}

TEST(EngineParticleLife, ChangingATypeLaterKeepsTheStartColourOfLivingParticles) {
  Fixture f;
  ParticleType t = plain("p");
  t.startColor = {1, 0.5, 0};
  f.single(t);
  // Both particles point at this one type; the first copied its colour at birth, so only the
  // second takes the new one. With no colorChange the colours stay exact and can be compared with
  // ==.
  f.system.type("p")->startColor = {0.2, 0.9, 0.7};
  f.system.fireOnce("e");
  f.system.update(kFrame);
  EXPECT_EQ(f.system.particles()[0].color, (Rgb{1, 0.5, 0}));
  EXPECT_EQ(f.system.particles()[1].color, (Rgb{0.2, 0.9, 0.7}));
}

TEST(EngineParticleLife, VariationsSpreadStartValuesEvenly) {
  ParticleType t = plain("p");
  t.scale = 0.45, t.scaleVariation = 0.15;
  t.alpha = 0, t.alphaVariation = 0.25;
  struct Case {
    double draw, scale, alpha;
  };
  // A draw of 0.9 gives a scale of 0.30 + 0.9 x 0.30 = 0.57 and an opacity of -0.25 + 0.9 x 0.5 =
  // 0.2; a draw of 0 gives -0.25, which is held at 0.
  for (const Case& c : {Case{0, 0.30, 0}, Case{0.5, 0.45, 0}, Case{0.9, 0.57, 0.2}}) {
    SCOPED_TRACE(c.draw);
    Fixture f(always(c.draw));
    const Particle& p = f.single(t);
    EXPECT_NEAR(p.scale, c.scale, 1e-9);
    EXPECT_NEAR(p.alpha, c.alpha, 1e-9);  // a negative opacity is none
  }
  ParticleType tiny = plain("tiny");
  tiny.scale = 0.01, tiny.scaleVariation = 0.25;
  Fixture f(always(0));
  // The draw gives 0.01 - 0.25 = -0.24. A negative scale would flip the picture, so it becomes 0,
  // and a scale of 0 hides it.
  EXPECT_DOUBLE_EQ(f.single(tiny).scale, 0);  // never mirrored
  EXPECT_FALSE(f.system.particles()[0].image->isVisible);
}

// ---------------------------------------------------------------- motion

TEST(EngineParticleMotion, FliesAlongItsDirectionAtItsSpeed) {
  struct Case {
    double rotation, dx, dy;
  };
  // Up is negative y, and the rotation goes clockwise in quarter turns.
  for (const Case& c : {Case{0, 0, -100}, Case{90, 100, 0}, Case{180, 0, 100}, Case{270, -100, 0}}) {
    SCOPED_TRACE(c.rotation);
    Fixture f;
    ParticleType t = plain("p");
    t.speed = 100;
    f.single(t, 400, 500, c.rotation);
    // 100 units in any of these directions stays on the screen; a particle that left it would be
    // removed and there would be nothing to read.
    f.system.update(1000);
    EXPECT_NEAR(f.system.particles()[0].x, 400 + c.dx, 1e-9);
    EXPECT_NEAR(f.system.particles()[0].y, 500 + c.dy, 1e-9);
  }
}

TEST(EngineParticleMotion, SlowingParticleStopsAndDoesNotTurnBack) {
  Fixture f;
  ParticleType t = plain("p");
  t.speed = 65;
  t.speedChange = -1;  // 60 units/s^2: at rest after 65/60 s, 65^2/120 units on
  f.single(t, 400, 500, 90);
  f.system.update(500);
  // Still moving: 32.5 units at full speed less 7.5 lost to slowing makes 25.
  EXPECT_NEAR(f.system.particles()[0].x, 400 + 65 * 0.5 - 30 * 0.25, 1e-9);
  f.system.update(1500);
  EXPECT_NEAR(f.system.particles()[0].x, 400 + 65.0 * 65.0 / 120.0, 1e-9);
  // A further second at rest; without the hold on the flight time the formula would bring the
  // particle back.
  f.system.update(1000);
  EXPECT_NEAR(f.system.particles()[0].x, 400 + 65.0 * 65.0 / 120.0, 1e-9);
}

TEST(EngineParticleMotion, WeightPullsDownAndNegativeWeightLifts) {
  for (double weight : {0.06, -0.01}) {
    SCOPED_TRACE(weight);
    Fixture f;
    ParticleType t = plain("p");
    t.weight = weight;
    f.single(t, 400, 500);
    f.system.update(1000);
    // A weight of 0.06 pulls with 216 units/s^2 and so moves it 108 units down in the first
    // second; -0.01 lifts it by 18.
    EXPECT_NEAR(f.system.particles()[0].y, 500 + 0.5 * weight * 3600, 1e-9);
    EXPECT_NEAR(f.system.particles()[0].x, 400, 1e-9);
  }
}

TEST(EngineParticleMotion, FrameLengthDoesNotChangeWhereItIs) {
  ParticleType t = plain("p");
  t.speed = 80, t.speedChange = -0.5, t.weight = 0.08;
  Fixture byFrames, once;
  byFrames.single(t, 400, 500, 60);
  once.single(t, 400, 500, 60);
  // Both runs cover 1500 ms while the flight is still slowing, as rest would come only after 80 /
  // 30 s. The tolerance allows for the rounding of 90 added frame times.
  byFrames.frames(90);
  once.system.update(1500);
  EXPECT_NEAR(byFrames.system.particles()[0].x, once.system.particles()[0].x, 1e-6);
  EXPECT_NEAR(byFrames.system.particles()[0].y, once.system.particles()[0].y, 1e-6);
}

TEST(EngineParticleMotion, NegativeSpeedFliesTheOtherWay) {
  Fixture f(always(0));  // speed 10 - 20 = -10
  ParticleType t = plain("p");
  t.speed = 10, t.speedVariation = 20;
  f.single(t, 400, 500, 0);
  f.system.update(1000);
  // The low draw gives -10 towards 0 degrees, which is flown as 10 towards 180, so y grows.
  EXPECT_NEAR(f.system.particles()[0].y, 510, 1e-9);
}

TEST(EngineParticleMotion, SpreadTurnsTheDirectionWithinTheCone) {
  struct Case {
    double draw, degrees;
  };
  for (const Case& c : {Case{0, -7.5}, Case{0.5, 0}, Case{1, 7.5}}) {
    SCOPED_TRACE(c.draw);
    // A point shape draws nothing, so the scripted value goes to the direction; the draws after it
    // are 0.5 and leave the speed at 100. A draw of 1 reaches the very edge of the cone.
    Fixture f(scripted({c.draw}));
    ParticleType t = plain("p");
    t.directionSpread = 15;
    t.speed = 100;
    f.single(t, 400, 500, 0);
    f.system.update(1000);
    double r = c.degrees * M_PI / 180;
    EXPECT_NEAR(f.system.particles()[0].x, 400 + 100 * std::sin(r), 1e-9);
    EXPECT_NEAR(f.system.particles()[0].y, 500 - 100 * std::cos(r), 1e-9);
  }
}

// ---------------------------------------------------------------- emission shapes

TEST(EngineParticleShapes, SteppedRingPlacesABurstEvenlyAndFliesOutwards) {
  Fixture f;
  ParticleType t = plain("ring");
  // Radius 30 and a step of 12 degrees: 30 particles close the circle once, with the last at 348
  // degrees from the first.
  t.shape = {ShapeKind::Ring, 0, 30, 12};
  t.speed = 10;
  f.system.addType(t);
  f.system.addEmitter("e", 400, 500, 180);
  f.system.attach("e", "ring", 30, 0);
  f.system.fireOnce("e");
  ASSERT_EQ(f.system.particleCount(), 30u);
  f.system.update(1000);
  for (int i = 0; i < 30; ++i) {
    SCOPED_TRACE(i);
    double a = (180 + i * 12) * M_PI / 180;
    const Particle& p = f.system.particles()[static_cast<std::size_t>(i)];
    // Each starts 30 units out and flies 10 more in the second, so the ring has grown to 40. The
    // index matches the order of birth, which the vector keeps.
    EXPECT_NEAR(p.x, 400 + 40 * std::sin(a), 1e-9);
    EXPECT_NEAR(p.y, 500 - 40 * std::cos(a), 1e-9);
  }
}

TEST(EngineParticleShapes, PlainRingStartsAnywhereOnIt) {
  Fixture f(scripted({0.25}));  // a quarter round: to the right
  ParticleType t = plain("ring");
  t.shape = {ShapeKind::Ring, 0, 20, 0};
  // Without a step the first draw picks the angle: 0.25 x 360 = 90 degrees. Position is read at
  // birth, before any update.
  const Particle& p = f.single(t, 400, 500);
  EXPECT_NEAR(p.x, 420, 1e-9);
  EXPECT_NEAR(p.y, 500, 1e-9);
}

TEST(EngineParticleShapes, LineRunsAcrossTheEmitterCentredOnIt) {
  struct Case {
    double draw, rotation, x, y;
  };
  // The draw runs from -100 to 100 along the line of 200. At rotation 0 that axis points right; at
  // 90 it points down, so the far end lies at y 600.
  for (const Case& c : {Case{0, 0, 300, 500}, Case{1, 0, 500, 500}, Case{0.5, 0, 400, 500}, Case{1, 90, 400, 600}}) {
    SCOPED_TRACE(c.draw);
    Fixture f(scripted({c.draw}));
    ParticleType t = plain("line");
    t.shape = {ShapeKind::Line, 200, 0, 0};
    const Particle& p = f.single(t, 400, 500, c.rotation);
    EXPECT_NEAR(p.x, c.x, 1e-9);
    EXPECT_NEAR(p.y, c.y, 1e-9);
  }
}

// ---------------------------------------------------------------- orientation

TEST(EngineParticleOrientation, AlongTheEmitterKeepsItsRotation) {
  Fixture f;
  ParticleType t = plain("p");
  t.orientation = Orientation::AlongEmitter;
  t.directionSpread = 90;
  t.speed = 50;
  f.single(t, 400, 500, 30);
  f.system.update(500);
  // The emitter's 30 degrees were copied at birth; with no rotationChange nothing in the flight
  // turns the picture.
  EXPECT_DOUBLE_EQ(f.system.particles()[0].image->rotation, 30);
}

TEST(EngineParticleOrientation, AlongTheFlightFollowsTheBendingPath) {
  Fixture f;
  ParticleType t = plain("p");
  t.orientation = Orientation::AlongFlight;
  t.speed = 60;
  t.weight = 1.0 / 60;  // 60 units/s^2 downwards
  f.single(t, 400, 500, 90);
  // At birth the velocity is (60, 0), straight right, before the weight has acted.
  EXPECT_NEAR(f.system.particles()[0].rotation, 90, 1e-9);
  f.system.update(1000);  // velocity (60, 60): halfway to straight down
  EXPECT_NEAR(f.system.particles()[0].rotation, 135, 1e-9);
}

TEST(EngineParticleOrientation, RandomStartRotationThenSteadyTurn) {
  Fixture f(always(0.25));
  ParticleType t = plain("smoke");
  t.randomRotation = 360;
  t.rotationChange = 10;
  t.alpha = 0.5, t.alphaVariation = 0;
  f.single(t);
  // 0.25 x 360 gives the start rotation of 90; two seconds at 10 degrees each then make 110. The
  // fixed 0.25 leaves the other values alone, since their variations are 0.
  EXPECT_NEAR(f.system.particles()[0].rotation, 90, 1e-9);
  f.system.update(2000);
  EXPECT_NEAR(f.system.particles()[0].image->rotation, 110, 1e-9);
}

// ---------------------------------------------------------------- off screen

TEST(EngineParticleScreen, RemovedOnceTheWholePictureIsOut) {
  Fixture f;
  ParticleType t = plain("p");
  t.imageWidth = 30, t.imageHeight = 40;  // reaches 25 units from its centre
  t.speed = 100;
  f.single(t, 50, 500, 270);
  // The right edge of its reach is at -24 + 25 = 1, just inside the screen; 20 ms later it is at
  // -1.
  f.system.update(740);  // x = -24: a corner still shows
  EXPECT_EQ(f.system.particleCount(), 1u);
  f.system.update(20);  // x = -26
  EXPECT_EQ(f.system.particleCount(), 0u);
  EXPECT_EQ(f.layer->numChildren(), 0u);
}

TEST(EngineParticleScreen, TypesThatStayAreKeptOffScreen) {
  Fixture f;
  ParticleType t = plain("smoke");
  t.removeOffScreen = false;
  t.weight = -0.01;
  f.single(t, 400, 10);
  // The lift of 36 units/s^2 carries it 162 units up in 3 s, to y = -152, far beyond the 7 units
  // its picture reaches.
  f.system.update(3000);
  ASSERT_EQ(f.system.particleCount(), 1u);
  EXPECT_LT(f.system.particles()[0].y, -100);
}

TEST(EngineParticleScreen, FollowsANewScreen) {
  Fixture f;
  ParticleType t = plain("p");
  f.single(t, 900, 500);
  // At x = 900 the particle is already outside the first screen, but only update checks that, so
  // widening the screen before the first update keeps it.
  f.system.setScreen({0, 0, 1365, 768});
  f.system.update(kFrame);
  EXPECT_EQ(f.system.particleCount(), 1u);
  f.system.setScreen(kScreen);
  f.system.update(kFrame);
  EXPECT_EQ(f.system.particleCount(), 0u);
}

// ---------------------------------------------------------------- end of life

TEST(EngineParticleEnd, ReportsWhereAndHowLargeItEndedAndMayFireEmitters) {
  Fixture f;
  std::vector<ParticleEnd> ends;
  ParticleType rocket = plain("rocket");
  rocket.life = 1000;
  rocket.speed = 100;
  rocket.scale = 0.01;
  rocket.scaleGrowth = 1.5;
  // The callback is stored in the type and captures the fixture and the list by reference; it runs
  // inside update, while both are alive.
  rocket.onEnd = [&](const ParticleEnd& e) {
    ends.push_back(e);
    f.system.emitter("boom")->x = e.x;
    // Moves the burst up by 128 times the final scale of 1.51, which is 193.28 units, so the
    // sparks start at y = 506.72.
    f.system.emitter("boom")->y = e.y - 128 * e.scale;
    f.system.fireOnce("boom");
  };
  f.system.addType(rocket);
  f.system.addType(plain("spark"));
  f.system.addEmitter("launcher", 400, 800, 0);
  f.system.addEmitter("boom", 0, 0, 180);
  f.system.attach("launcher", "rocket", 1, 0);
  f.system.attach("boom", "spark", 3, 0);
  f.system.fireOnce("launcher");

  f.frames(59);
  EXPECT_TRUE(ends.empty());
  f.frames(1);  // 1000 ms
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].type, "rocket");
  EXPECT_NEAR(ends[0].x, 400, 1e-9);
  EXPECT_NEAR(ends[0].y, 700, 1e-9);  // at 1000 ms exactly
  EXPECT_NEAR(ends[0].scale, 1.51, 1e-9);
  EXPECT_EQ(f.system.countOf("rocket"), 0u);
  ASSERT_EQ(f.system.countOf("spark"), 3u);
  // The rocket was removed before the callback ran, so a spark comes first. The sparks were born
  // in this same update and have not aged, so they stand exactly where they were fired.
  EXPECT_NEAR(f.system.particles()[0].y, 700 - 128 * 1.51, 1e-9);
}

TEST(EngineParticleEnd, LeavingTheScreenOrClearingIsNoEnd) {
  Fixture f;
  int ends = 0;
  ParticleType t = plain("p");
  t.life = 500;
  t.speed = 2000;
  t.onEnd = [&](const ParticleEnd&) { ++ends; };
  f.single(t, 400, 500, 90);
  f.system.fireOnce("e");
  // 2000 units/s for 250 ms puts both particles at x = 900, past the edge at 768, with half their
  // life still left.
  f.system.update(250);  // off the right edge
  EXPECT_EQ(f.system.particleCount(), 0u);
  // Now the next particle stays on the screen, so clear() is the only thing that keeps it from
  // living out its life.
  f.system.type("p")->speed = 0;
  f.system.fireOnce("e");
  f.system.clear();
  // Twice the life of 500 ms, so a particle that had survived clear() would have been counted.
  f.system.update(1000);
  EXPECT_EQ(ends, 0);
}

}  // namespace
}  // namespace eng
