// The victory's fireworks: the particle types of the rocket and its three explosions, the
// launcher and the explosion emitters, a rocket's launch with its sound and its burst.
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "screens/game/victory.h"

namespace plenwick {

namespace {

// The burst is placed straight above the end point, whatever the rocket's tilt.
constexpr double kRocketLength = 128;  // explosions burst this far (times the scale) above a rocket's end

const char* const kLauncher = "launcher";
// Emitter names here and type names in the next array go together by index: onRocketEnd() uses one
// n for both.
const char* const kExplosions[3] = {"explosion1", "explosion2", "explosion3"};
const char* const kExplosionTypes[3] = {"Explosion1", "Explosion2", "Explosion3"};
const char* const kStars = "StarsAndSmoke";

// Negative steps, so the three channels darken equally as a particle ages.
constexpr eng::Rgb kFading{-0.39, -0.39, -0.39};

// The fireworks' particle types; the rocket's line runs across 0.3 of the device's width.
std::vector<eng::ParticleType> fireworkTypes(double deviceWidth) {
  using eng::Orientation;
  using eng::ShapeKind;
  // Shared by Explosion1 and Explosion3, so a change here alters both bursts.
  const eng::EmissionShape burstRing30{ShapeKind::Ring, 0, 30, 12};
  // The names are the keys by which kExplosionParts, initFireworks() and onRocketEnd() find a
  // type, so a type renamed here must be renamed there as well.
  return {
      {.name = "Rocket", .image = "gfx_particles/fireworks_rocket.png", .imageWidth = 16, .imageHeight = 128,
       .life = 1000, .speed = 100, .speedVariation = 50, .speedChange = -0.5, .directionSpread = 15, .scale = 0.01,
       .scaleVariation = 0.25, .scaleGrowth = 1.5, .alphaVariation = 0.25, .fadeIn = 2, .fadeOut = -3,
       .fadeOutDelay = 750, .shape = {ShapeKind::Line, 0.3 * deviceWidth}, .orientation = Orientation::AlongEmitter,
       .startColor = {1, 0.5, 0}},
      {.name = kStars, .image = "gfx_particles/fireworks_stars.png", .imageWidth = 384, .imageHeight = 384,
       .life = 4000, .speed = 10, .speedVariation = 20, .speedChange = -0.5, .directionSpread = 360, .scale = 0.45,
       .scaleVariation = 0.15, .scaleGrowth = 0.3, .weight = 0.008, .alphaVariation = 0.25, .fadeIn = 2,
       .fadeOut = -0.3, .fadeOutDelay = 500, .shape = {ShapeKind::Ring, 0, 20}, .randomRotation = 360,
       .colorChange = kFading},
      {.name = "Explosion1", .image = "gfx_particles/fireworks_explosion.png", .imageWidth = 192, .imageHeight = 192,
       .life = 4000, .speed = 65, .speedVariation = 65, .speedChange = -1, .scale = 0.01, .scaleVariation = 0.2,
       .scaleGrowth = 0.65, .weight = 0.06, .alphaVariation = 0.25, .fadeIn = 2, .fadeOut = -0.85,
       .fadeOutDelay = 500, .shape = burstRing30, .colorChange = kFading},
      {.name = "Explosion2", .image = "gfx_particles/sparks1.png", .imageWidth = 384, .imageHeight = 384,
       .life = 4000, .speed = 50, .speedVariation = 65, .speedChange = -1, .scale = 0.01, .scaleVariation = 0.2,
       .scaleGrowth = 0.5, .weight = 0.08, .alphaVariation = 0.25, .fadeIn = 2, .fadeOut = -0.85,
       .fadeOutDelay = 500, .shape = {ShapeKind::Ring, 0, 5, 12}, .colorChange = kFading},
      {.name = "Explosion3", .image = "gfx_particles/fireworks_explosion2.png", .imageWidth = 48,
       .imageHeight = 192, .life = 4000, .speed = 65, .speedVariation = 65, .speedChange = -1, .scale = 0.01,
       .scaleVariation = 0.2, .scaleGrowth = 0.85, .alphaVariation = 0.25, .fadeIn = 2, .fadeOut = -0.85,
       .fadeOutDelay = 500, .shape = burstRing30, .orientation = Orientation::AlongFlight, .colorChange = kFading},
      {.name = "Smoke", .image = "gfx_particles/smoke3.png", .imageWidth = 256, .imageHeight = 256, .life = 6000,
       .scale = 0.25, .scaleVariation = 0.5, .scaleGrowth = 0.05, .weight = -0.01, .fadeIn = 1.5, .fadeOut = -0.2,
       .fadeOutDelay = 500, .shape = {ShapeKind::Ring, 0, 25}, .randomRotation = 360, .rotationChange = 10,
       .startColor = {0.78, 0.72, 0.68}, .removeOffScreen = false},
  };
}

// One particle type fired by an emitter. The delay staggers a burst: the first emitter starts with
// stars and Explosion1 at 0 and adds Explosion3 and smoke at 250.
struct Attachment {
  const char* type;
  int rate;
  double delay;
};

// What each explosion emitter bursts into, in order.
const std::vector<Attachment> kExplosionParts[3] = {
    {{kStars, 3, 0}, {"Explosion1", 30, 0}, {"Explosion3", 30, 250}, {"Smoke", 3, 250}},
    {{kStars, 3, 0}, {"Explosion2", 30, 0}, {"Smoke", 3, 250}},
    {{kStars, 3, 0}, {"Explosion3", 30, 0}, {"Explosion2", 30, 250}, {"Smoke", 3, 250}},
};

// Missing settings, a value that is not an integer and any integer but 1 all count as off.
bool soundOn(SettingsPort* settings) {
  if (!settings) return false;
  SettingValue v = settings->get("sound");
  return isInt(v) && asInt(v) == 1;
}

}  // namespace

// Each channel lies between 0.5 and 1, so a colour is never dark: a draw of 0.2 gives 0.6. The
// draws are separate statements to keep their order fixed for a given seed.
eng::Rgb Victory::randomColour() {
  std::uniform_real_distribution<double> fraction(0, 1);
  eng::Rgb c;
  c.r = 0.5 + 0.5 * fraction(random_);
  c.g = 0.5 + 0.5 * fraction(random_);
  c.b = 0.5 + 0.5 * fraction(random_);
  return c;
}

// Has to run before the first rocket: until the types are added, launchRocket() finds no "Rocket"
// and returns. Types are added before the emitters that refer to them by name.
void Victory::initFireworks() {
  const eng::ContentArea& c = app_.rt.content();
  for (eng::ParticleType& t : fireworkTypes(c.width - 2 * c.originX)) {
    // Only the rocket reports its end, which is what sets off an explosion. The callback is set
    // before the type is moved into the particle system.
    if (t.name == "Rocket") t.onEnd = [this](const eng::ParticleEnd& end) { onRocketEnd(end); };
    particles_.addType(std::move(t));
  }
  particles_.addEmitter(kLauncher, c.width * 0.5, c.height * 0.85, 0);
  particles_.attach(kLauncher, "Rocket", 1, 0);
  for (int i = 0; i < 3; ++i) {
    // The middle of the screen is only a starting place; onRocketEnd() moves the emitter to the
    // rocket before it fires.
    particles_.addEmitter(kExplosions[i], c.width * 0.5, c.height * 0.5, 180);
    for (const Attachment& a : kExplosionParts[i]) particles_.attach(kExplosions[i], a.type, a.rate, a.delay);
  }
  particles_.setScreen(screen());
  launchSound_ = app_.rt.audio().load("snd/fireworks_launch.mp3");
}

void Victory::launchRocket() {
  eng::ParticleType* rocket = particles_.type("Rocket");
  if (!rocket) return;
  // The colour belongs to the type, not to one particle, so it is set before the launcher fires.
  rocket->startColor = randomColour();
  particles_.fireOnce(kLauncher);
  ++rockets_;
  // Without a settings module a null pointer is passed on, which soundOn() takes as silence. A
  // negative handle means there is no sound to play.
  if (launchSound_ >= 0 && soundOn(app_.settingsModule ? &app_.settings() : nullptr)) app_.rt.audio().play(launchSound_);
}

void Victory::onRocketEnd(const eng::ParticleEnd& end) {
  // n is kept before the turn moves on, so the emitters fire in the order 0, 1, 2, 0.
  const int n = nextExplosion_;
  nextExplosion_ = (nextExplosion_ + 1) % 3;
  // Stars and the emitter's main type each draw their own colour. Types that are only added later
  // in the burst keep the one from their own last turn: the first emitter leaves Explosion3 as it
  // was.
  for (const char* name : {kStars, kExplosionTypes[n]})
    if (eng::ParticleType* t = particles_.type(name)) t->startColor = randomColour();
  eng::Emitter* e = particles_.emitter(kExplosions[n]);
  if (!e) return;
  e->x = end.x;
  // y grows downwards, so subtracting goes up: a rocket ending at scale 0.5 bursts 64 above its
  // end point.
  e->y = end.y - kRocketLength * end.scale;
  particles_.fireOnce(kExplosions[n]);
  ++explosions_;
}

}  // namespace plenwick
