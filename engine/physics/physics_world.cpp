/*
 * Turns display objects into Box2D boxes and copies the simulated places back onto them. Lengths
 * are converted between content units and metres, and angles between degrees and radians, where
 * values enter or leave Box2D. Each entry pairs a weak reference to an object with its body, so
 * the world does not keep objects alive; step drops entries whose objects are gone before it
 * simulates.
 */
#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

float metres(double units) { return static_cast<float>(units / PhysicsWorld::kUnitsPerMetre); }
double units(float metres) { return metres * PhysicsWorld::kUnitsPerMetre; }

}  // namespace

PhysicsWorld::PhysicsWorld(double gravity)
    : world_(std::make_unique<b2World>(b2Vec2(0, static_cast<float>(gravity)))) {}

// Defined here because the unique_ptr needs the full b2World type, which the header only declares.
PhysicsWorld::~PhysicsWorld() = default;

const PhysicsWorld::Entry* PhysicsWorld::find(const DisplayObject& object) const {
  // a live object only: a new object may take the address of one that is gone
  auto it = std::find_if(bodies_.begin(), bodies_.end(),
                         [&](const Entry& e) { return e.key == &object && !e.object.expired(); });
  return it == bodies_.end() ? nullptr : &*it;
}

bool PhysicsWorld::addBody(const ObjectPtr& object, const BodyOptions& options) {
  if (!object || hasBody(*object)) return false;
  // Mirrored objects have a negative scale, hence the absolute values.
  const double w = std::fabs(object->width() * object->xScale), h = std::fabs(object->height() * object->yScale);
  if (w <= 0 || h <= 0) return false;

  b2BodyDef def;
  def.type = options.isStatic ? b2_staticBody : b2_dynamicBody;
  def.position.Set(metres(object->x), metres(object->y));
  def.angle = static_cast<float>(object->rotation * M_PI / 180.0);
  b2Body* body = world_->CreateBody(&def);

  b2PolygonShape box;
  // SetAsBox takes half sizes: 60 units wide gives metres(30) = 1, a box 2 m across.
  box.SetAsBox(metres(w / 2), metres(h / 2));
  b2FixtureDef fixture;
  fixture.shape = &box;
  fixture.density = static_cast<float>(options.density);
  fixture.friction = static_cast<float>(options.friction);
  fixture.restitution = static_cast<float>(options.bounce);
  if (options.collidesWithNothing) {
    fixture.isSensor = true;
    // An empty mask matches no category, so no contacts are made.
    fixture.filter.maskBits = 0;
  }
  body->CreateFixture(&fixture);
  bodies_.push_back({object, object.get(), body});
  return true;
}

void PhysicsWorld::applyLinearImpulse(const DisplayObject& object, double x, double y) {
  // The final true wakes a sleeping body, which would otherwise ignore the impulse.
  if (const Entry* e = find(object)) e->body->ApplyLinearImpulseToCenter(b2Vec2(float(x), float(y)), true);
}

Point PhysicsWorld::velocity(const DisplayObject& object) const {
  const Entry* e = find(object);
  if (!e) return {};
  b2Vec2 v = e->body->GetLinearVelocity();
  return {units(v.x), units(v.y)};
}

void PhysicsWorld::removeBody(const DisplayObject& object) {
  const Entry* e = find(object);
  if (!e) return;
  world_->DestroyBody(e->body);
  // Erasing invalidates e, so the body is destroyed first.
  bodies_.erase(bodies_.begin() + (e - bodies_.data()));
}

void PhysicsWorld::step(double dtMs) {
  // Runs even while stopped, and leaves only live objects for the write-back below.
  std::erase_if(bodies_, [this](const Entry& e) {
    auto object = e.object.lock();
    if (object && !object->isRemoved()) return false;
    world_->DestroyBody(e.body);
    return true;
  });
  if (!running_ || dtMs <= 0) return;
  world_->Step(static_cast<float>(dtMs / 1000.0), kVelocityIterations, kPositionIterations);
  for (const Entry& e : bodies_) {
    auto object = e.object.lock();
    const b2Vec2& p = e.body->GetPosition();
    object->x = units(p.x);
    object->y = units(p.y);
    object->rotation = e.body->GetAngle() * 180.0 / M_PI;
  }
}

}  // namespace eng
