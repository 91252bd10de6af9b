/*
 * Turns bursts into particles and works out their state from start values and age. fireOnce emits
 * a burst at once or queues it; emit draws the start values, puts an image into the layer and
 * calls place for the first picture. update ages the particles, places or removes them, then emits
 * the queued bursts that are due and runs the end callbacks last, when no list is being walked any
 * more. Particles and queued bursts hold plain pointers into types_, so a type must not be erased
 * while they exist.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace eng {

namespace {

constexpr double kFramesPerSecond = 60;
// Bursts and lives that are due within this many ms of a frame count as due in it, so that
// 15 frames of 1000/60 ms reach 250 ms.
constexpr double kDueSlack = 1e-6;

double radians(double degrees) { return degrees * M_PI / 180.0; }

// The unit vector of a direction: 0 degrees up, clockwise on screen (y grows downwards).
Point heading(double degrees) {
  double r = radians(degrees);
  return {std::sin(r), -std::cos(r)};
}

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// An added picture adds its colour times its opacity to what lies under it: below one level
// of 255 in every channel it adds nothing that shows (an explosion's stars have faded to black
// a second or more before their lives end).
constexpr double kLeastAddedLevel = 1.0 / 255;
bool addsNothing(const ParticleType& t, const Rgb& c, double alpha) {
  return t.blend == Blend::Add && std::max({c.r, c.g, c.b}) * alpha < kLeastAddedLevel;
}

double opacityAt(const ParticleType& t, double alpha0, double ageMs) {
  // without a fade out the fade in never stops
  const double fadeOutStart = t.fadeOut != 0 ? t.fadeOutDelay : std::numeric_limits<double>::infinity();
  // With alpha0 0, fadeIn 2, fadeOut -3 and a delay of 750 ms, an age of 900 ms gives 1.5 here, 1
  // after the cap and 1 - 3 x 0.15 = 0.55 at the end.
  double a = alpha0 + t.fadeIn * std::min(ageMs, fadeOutStart) / 1000.0;
  // Capped before the fade out, or the surplus of 0.5 in that example would keep the particle
  // opaque for part of its fade.
  a = std::min(a, 1.0);
  if (ageMs > fadeOutStart) a += t.fadeOut * (ageMs - fadeOutStart) / 1000.0;
  return clamp01(a);
}

}  // namespace

ParticleSystem::ParticleSystem(Group& layer, Bounds screen, RandomFraction random)
    : layer_(layer), screen_(screen), random_(std::move(random)) {}

// The layer is not owned here, so the images have to be taken out of it explicitly.
ParticleSystem::~ParticleSystem() { clear(); }

ParticleType& ParticleSystem::addType(ParticleType type) {
  std::string name = type.name;
  // Replacing a type assigns into its existing map node, so pointers held by living particles and
  // pending bursts stay valid and see the new values.
  return types_[name] = std::move(type);
}

ParticleType* ParticleSystem::type(const std::string& name) {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : &it->second;
}

Emitter& ParticleSystem::addEmitter(const std::string& name, double x, double y, double rotation) {
  Emitter& e = emitters_[name];
  // Reusing a name also drops the emitter's earlier attachments.
  e = Emitter{x, y, rotation, {}};
  return e;
}

Emitter* ParticleSystem::emitter(const std::string& name) {
  auto it = emitters_.find(name);
  return it == emitters_.end() ? nullptr : &it->second;
}

bool ParticleSystem::attach(const std::string& emitterName, const std::string& typeName, int rate, double delayMs) {
  Emitter* e = emitter(emitterName);
  if (!e || !type(typeName)) return false;
  e->attachments.push_back({typeName, rate, delayMs});
  return true;
}

bool ParticleSystem::fireOnce(const std::string& emitterName) {
  Emitter* e = emitter(emitterName);
  if (!e) return false;
  for (const Emitter::Attachment& a : e->attachments) {
    const ParticleType* t = type(a.type);
    // The name is looked up at each firing. A rate of 0 or less leaves neither particles nor a
    // pending burst.
    if (!t || a.rate <= 0) continue;
    if (a.delay <= kDueSlack) emit(*t, a.rate, e->x, e->y, e->rotation);
    else pending_.push_back({t, a.rate, a.delay, e->x, e->y, e->rotation});
  }
  return true;
}

// The draws come in a fixed order: shape, direction, speed, scale, opacity, then the random
// rotation if the type has one. Changing that order changes what a seeded run looks like.
void ParticleSystem::emit(const ParticleType& t, int count, double x, double y, double rotation) {
  for (int i = 0; i < count; ++i) {
    Particle p;
    p.type = &t;
    double base = rotation;
    Point offset;
    switch (t.shape.kind) {
      case ShapeKind::Point: break;
      case ShapeKind::Line: {
        // across the emitter's direction: its "right" axis
        double along = between(-t.shape.length / 2, t.shape.length / 2);
        double r = radians(rotation);
        offset = {std::cos(r) * along, std::sin(r) * along};
        break;
      }
      case ShapeKind::Ring: {
        // A step of 12 puts the particles at rotation + 0, 12, 24 and so on without a draw;
        // without a step the angle is drawn from the full circle and the emitter's rotation plays
        // no part.
        base = t.shape.stepDegrees > 0 ? rotation + i * t.shape.stepDegrees : between(0, 360);
        Point out = heading(base);
        offset = {out.x * t.shape.radius, out.y * t.shape.radius};
        break;
      }
    }
    p.x0 = x + offset.x;
    p.y0 = y + offset.y;
    p.direction = base + between(-t.directionSpread / 2, t.directionSpread / 2);
    p.speed0 = between(t.speed - t.speedVariation, t.speed + t.speedVariation);
    // place divides by the deceleration to find when the flight stops, which needs a speed of at
    // least 0. So -10 towards 0 degrees becomes 10 towards 180.
    if (p.speed0 < 0) {
      p.speed0 = -p.speed0;
      p.direction += 180;
    }
    p.scale0 = std::max(0.0, between(t.scale - t.scaleVariation, t.scale + t.scaleVariation));
    p.alpha0 = clamp01(between(t.alpha - t.alphaVariation, t.alpha + t.alphaVariation));
    const double turn = t.randomRotation > 0 ? between(0, t.randomRotation) : 0;
    p.rotation0 = (t.orientation == Orientation::AlongEmitter ? rotation : 0) + turn;
    p.color0 = t.startColor;

    p.image = std::make_shared<Image>(t.image, t.imageWidth, t.imageHeight);
    p.image->blend = t.blend;
    layer_.insert(p.image);
    place(p);
    particles_.push_back(std::move(p));
  }
}

void ParticleSystem::place(Particle& p) const {
  const ParticleType& t = *p.type;
  const double s = p.age / 1000.0;

  // along the flight: constant change of speed, stopping at rest when it slows
  const double accel = t.speedChange * kFramesPerSecond;
  double moving = s;
  // The speed reaches 0 after speed0 / -accel seconds: 65 units/s slowed by 60 units/s^2 rests
  // after 1.083 s, and the time used for the flight is held there.
  if (accel < 0) moving = std::min(s, p.speed0 / -accel);
  const double travelled = p.speed0 * moving + 0.5 * accel * moving * moving;
  const double speedNow = p.speed0 + accel * moving;
  // downwards: the weight's constant pull
  const double gravity = t.weight * kFramesPerSecond * kFramesPerSecond;
  const Point dir = heading(p.direction);
  p.x = p.x0 + dir.x * travelled;
  // The pull uses the full age s, not moving, so a particle whose own flight has stopped still
  // falls or rises.
  p.y = p.y0 + dir.y * travelled + 0.5 * gravity * s * s;

  p.scale = std::max(0.0, p.scale0 + t.scaleGrowth * s);
  p.alpha = opacityAt(t, p.alpha0, p.age);
  p.color = {clamp01(p.color0.r + t.colorChange.r * s), clamp01(p.color0.g + t.colorChange.g * s),
             clamp01(p.color0.b + t.colorChange.b * s)};

  double turn = 0;
  if (t.orientation == Orientation::AlongFlight) {
    const double vx = dir.x * speedNow, vy = dir.y * speedNow + gravity * s;
    // The swapped arguments match heading: a velocity of (60, 60), right and down, gives 135
    // degrees. Near zero velocity has no angle, so the start direction is used.
    turn = std::hypot(vx, vy) > 1e-9 ? std::atan2(vx, -vy) * 180.0 / M_PI : p.direction;
  }
  p.rotation = turn + p.rotation0 + t.rotationChange * s;

  Image& img = *p.image;
  img.x = p.x;
  img.y = p.y;
  img.xScale = img.yScale = p.scale;
  img.rotation = p.rotation;
  img.alpha = p.alpha;
  img.fill = {static_cast<float>(p.color.r), static_cast<float>(p.color.g), static_cast<float>(p.color.b), 1};
  // Hiding does not end the particle; it goes on ageing and can still reach onEnd.
  img.isVisible = p.alpha > 0 && p.scale > 0 && !addsNothing(t, p.color, p.alpha);
}

bool ParticleSystem::offScreen(const Particle& p) const {
  // Half the diagonal covers the picture at any rotation: 30 x 40 at scale 1 reaches 25 units.
  const double reach = 0.5 * p.scale * std::hypot(p.type->imageWidth, p.type->imageHeight);
  return p.x + reach < screen_.xMin || p.x - reach > screen_.xMax || p.y + reach < screen_.yMin ||
         p.y - reach > screen_.yMax;
}

void ParticleSystem::update(double dtMs) {
  // The end values are copied because the particles are gone, and the vector may have grown, by
  // the time the callbacks run.
  std::vector<std::pair<const ParticleType*, ParticleEnd>> ended;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < particles_.size(); ++i) {
    Particle& p = particles_[i];
    p.age += dtMs;
    bool gone = false;
    if (p.age >= p.type->life - kDueSlack) {
      p.age = p.type->life;  // report where the life ran out, whatever the frame's length
      place(p);
      ended.push_back({p.type, {p.type->name, p.x, p.y, p.scale, p.rotation}});
      gone = true;
    } else {
      place(p);
      gone = p.type->removeOffScreen && offScreen(p);
    }
    // Survivors slide down over the gaps in their old order; kept stays behind i once one is
    // removed, and a particle is not moved onto itself.
    if (gone) p.image->removeSelf();
    else if (kept != i) particles_[kept++] = std::move(p);
    else ++kept;
  }
  particles_.resize(kept);

  std::vector<Pending> due;
  std::erase_if(pending_, [&](Pending& b) {
    b.remaining -= dtMs;
    if (b.remaining > kDueSlack) return false;
    due.push_back(b);
    return true;
  });
  // Emitted after the ageing loop, so these particles start at age 0 even if their delay ran out
  // early in a long frame.
  for (const Pending& b : due) emit(*b.type, b.count, b.x, b.y, b.rotation);

  for (auto& [type, end] : ended) {
    auto callback = type->onEnd;  // the callback may replace its own type
    if (callback) callback(end);
  }
}

// Types and emitters stay, so the system can be fired again afterwards.
void ParticleSystem::clear() {
  for (Particle& p : particles_) p.image->removeSelf();
  particles_.clear();
  pending_.clear();
}

std::size_t ParticleSystem::countOf(const std::string& typeName) const {
  return static_cast<std::size_t>(std::count_if(particles_.begin(), particles_.end(),
                                                [&](const Particle& p) { return p.type->name == typeName; }));
}

}  // namespace eng
