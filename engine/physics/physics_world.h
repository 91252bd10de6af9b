#pragma once
// A 2D physics world over Box2D whose bodies drive display objects: each step writes the
// bodies' places and turns back onto their objects.
//
// Units. 30 content units make one metre; y grows downwards as on screen, and rotation is in
// degrees, clockwise. A body is a box of the object's size times its scale, centred on the
// object's position; its mass is the density times the box's area in square metres. Impulses
// are in kg·m/s (newton seconds), so an impulse of m on a body of mass m adds 1 m/s, that is
// 30 content units per second.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/display.h"
#include "engine/core/geometry.h"

class b2World;
class b2Body;

namespace eng {

struct BodyOptions {
  double density = 1;
  double friction = 0.3;
  double bounce = 0;                 // restitution
  bool collidesWithNothing = false;  // a sensor that meets no other body
  bool isStatic = false;             // never moves (a floor, a wall)
};

class PhysicsWorld {
 public:
  static constexpr double kUnitsPerMetre = 30;
  static constexpr double kEarthGravity = 9.8;  // m/s^2, downwards

  explicit PhysicsWorld(double gravity = kEarthGravity);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // A stopped world keeps its bodies but does not move them.
  void start() { running_ = true; }
  void stop() { running_ = false; }
  bool running() const { return running_; }

  // Makes the object a body where it stands (its x, y and rotation in its parent's
  // coordinates). False when it already is one or has no size.
  bool addBody(const ObjectPtr& object, const BodyOptions& options);
  bool hasBody(const DisplayObject& object) const { return find(object) != nullptr; }
  // Pushes the body at its centre; nothing for an object without a body.
  void applyLinearImpulse(const DisplayObject& object, double x, double y);
  // Content units per second; zero for an object without a body.
  Point velocity(const DisplayObject& object) const;
  void removeBody(const DisplayObject& object);

  // Advances the simulation by dtMs while running and writes x, y and rotation back onto the
  // objects. Bodies whose objects were removed from the display are dropped.
  void step(double dtMs);
  std::size_t bodyCount() const { return bodies_.size(); }

 private:
  struct Entry {
    std::weak_ptr<DisplayObject> object;
    const DisplayObject* key;
    b2Body* body;
  };
  const Entry* find(const DisplayObject& object) const;

  std::unique_ptr<b2World> world_;
  std::vector<Entry> bodies_;
  bool running_ = false;
};

}  // namespace eng
