/*
 * Keeps the list of objects that follow the screen's shape and moves them to the placement stored
 * for a layout name. Each object carries its own placements in a LayoutRecord, while this class
 * holds the registration list and the running moves. setLayout places objects at once and
 * changeLayout animates them; both announce themselves with an event, take a forced name or the
 * detected one, and skip objects without a usable placement. Either way, earlier moves of an
 * object are cancelled before new values are applied.
 */
#include "modules/tamberlo/layouts.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "modules/tamberlo/layout_detection.h"
#include "modules/tamberlo/placement.h"

namespace plenwick::tamberlo {

namespace {

constexpr double kDefaultTimeMs = 300;

// Null means leave the object alone: it has no record, is locked, or has no placement under this
// name. The pointer refers into the object's own record.
const Placement* placementFor(const eng::DisplayObject& o, const std::string& name) {
  const auto* record = o.findExt<LayoutRecord>();
  if (!record || record->lockLayout) return nullptr;
  auto it = record->layouts.find(name);
  return it == record->layouts.end() ? nullptr : &it->second;
}

nlohmann::json layoutEvent(const char* name, const std::string& layoutName) {
  return {{"name", name}, {"layoutName", layoutName}};
}

}  // namespace

Layouts::Layouts(eng::Runtime& runtime, eng::EventDispatcher& dispatcher, RandomInt random)
    : runtime_(runtime), dispatcher_(dispatcher), random_(std::move(random)) {}

// Only the registrations go; the placements stay in the objects' records.
void Layouts::clearLayout() { current_.clear(); }

void Layouts::clearLayout(std::vector<std::string> supported) {
  current_.clear();
  supported_ = std::move(supported);
}

std::string Layouts::detectLayout() const {
  const eng::ContentArea& c = runtime_.content();
  return detectLayoutFor(c.width, c.height, runtime_.safeAreaContent().any(), supported_);
}

bool Layouts::isRegistered(const eng::DisplayObject* object) const {
  return std::any_of(current_.begin(), current_.end(), [object](const eng::ObjectPtr& o) { return o.get() == object; });
}

void Layouts::addLayout(const eng::ObjectPtr& object, const std::string& type, Placement params) {
  if (!object) return;
  if (!isRegistered(object.get())) current_.push_back(object);
  auto& record = object->ext<LayoutRecord>();
  // The first placement for a type wins: adding "ipad" twice keeps the earlier one, even after
  // clearLayout. Adding also unlocks the object.
  record.layouts.try_emplace(type, std::move(params));
  record.lockLayout = false;
}

std::string Layouts::layoutName(std::string_view forcedType) const {
  return forcedType.empty() ? detectLayout() : std::string(forcedType);
}

void Layouts::setLayout(std::string_view forcedType, const eng::ObjectPtr& object) {
  std::string name = layoutName(forcedType);
  dispatcher_.dispatchEvent("setLayout", layoutEvent("setLayout", name));
  // Working on a copy keeps the loop valid if current_ changes. A given object that is not
  // registered is not placed, though the event has gone out.
  std::vector<eng::ObjectPtr> targets;
  if (!object) targets = current_;
  else if (isRegistered(object.get())) targets.push_back(object);
  for (const auto& o : targets)
    if (const Placement* p = placementFor(*o, name)) place(*o, *p);
}

void Layouts::place(eng::DisplayObject& object, const Placement& placement) {
  // A move still running would overwrite the values set below.
  stopMoves(object);
  auto shadow = shadowOf(object);
  // The shadow's offset is measured before the text moves: a text at 100 with its shadow at 103,
  // placed at 200, puts the shadow at 203.
  double dx = shadow ? shadow->x - object.x : 0, dy = shadow ? shadow->y - object.y : 0;
  const eng::ContentArea& c = runtime_.content();
  for (const auto& [prop, value] : placementTargets(object, placement, c.width, c.height))
    eng::setProp(object, prop, value);
  if (shadow) {
    shadow->x = object.x + dx;
    shadow->y = object.y + dy;
    shadow->rotation = object.rotation;
    shadow->xScale = object.xScale;
    shadow->yScale = object.yScale;
  }
}

void Layouts::changeLayout(std::string_view forcedType, const TransitionParams& transitionParams) {
  std::string name = layoutName(forcedType);
  dispatcher_.dispatchEvent("changeLayout", layoutEvent("changeLayout", name));
  auto targets = current_;
  for (const auto& o : targets)
    if (const Placement* p = placementFor(*o, name)) animate(o, *p, transitionParams);
}

// A range is rounded to whole numbers and put in order: 400 to 100.6 becomes 101 to 400. Without a
// random source the lower end is used.
double Layouts::draw(const TweenTime& t) {
  if (!t.ranged) return t.low;
  int low = static_cast<int>(std::lround(t.low)), high = static_cast<int>(std::lround(t.high));
  if (high < low) std::swap(low, high);
  return random_ ? random_(low, high) : low;
}

// Timing is settled in three steps, the later one winning: the defaults, the placement's own
// entries, then the caller's overrides.
void Layouts::animate(const eng::ObjectPtr& object, const Placement& placement, const TransitionParams& overrides) {
  eng::TweenParams params;
  params.time = kDefaultTimeMs;
  params.delay = 0;
  params.easing = eng::Easing::InOutCubic;
  // a placement may carry its own timing
  for (const auto& [key, value] : placement) {
    if (key == "time" && !value.easing) params.time = value.number;
    else if (key == "delay" && !value.easing) params.delay = value.number;
    else if (key == "easing" && value.easing) params.easing = *value.easing;
  }
  if (overrides.time) params.time = draw(*overrides.time);
  if (overrides.delay) params.delay = draw(*overrides.delay);
  if (overrides.easing) params.easing = *overrides.easing;
  if (overrides.tag) params.tag = *overrides.tag;
  if (overrides.onStart) params.onStart = overrides.onStart;
  if (overrides.onComplete) params.onComplete = overrides.onComplete;

  stopMoves(*object);
  const eng::ContentArea& c = runtime_.content();
  eng::TweenTargets targets = placementTargets(*object, placement, c.width, c.height);
  if (auto shadow = shadowOf(*object)) {
    double dx = shadow->x - object->x, dy = shadow->y - object->y;
    // The shadow runs to the same targets, with x and y shifted by its present offset, so it keeps
    // its distance throughout the move.
    eng::TweenTargets shadowTargets = targets;
    for (auto& [prop, value] : shadowTargets) {
      if (prop == eng::Prop::X) value += dx;
      if (prop == eng::Prop::Y) value += dy;
    }
    moves_.push_back(runtime_.tweens().to(shadow, std::move(shadowTargets), params));
  }
  moves_.push_back(runtime_.tweens().to(object, std::move(targets), std::move(params)));
}

// Finished handles are dropped first so that the list does not grow. Only moves started by animate
// are known here; other tweens on the object keep running.
void Layouts::stopMoves(const eng::DisplayObject& object) {
  std::erase_if(moves_, [](const eng::TweenHandle& t) { return !t->active(); });
  const auto shadow = shadowOf(object);
  for (const auto& t : moves_)
    if (t->target() == &object || (shadow && t->target() == shadow.get())) runtime_.tweens().cancel(t);
}

// Compares against the detected layout, even if another was forced. An object still on its way
// counts as misplaced, and the break lists each object once.
std::vector<eng::ObjectPtr> Layouts::misplaced() const {
  constexpr double kTolerance = 1e-6;
  const std::string name = detectLayout();
  const eng::ContentArea& c = runtime_.content();
  std::vector<eng::ObjectPtr> out;
  for (const auto& o : current_) {
    const Placement* p = placementFor(*o, name);
    if (!p) continue;
    for (const auto& [prop, value] : placementTargets(*o, *p, c.width, c.height))
      if (std::abs(eng::getProp(*o, prop) - value) > kTolerance) {
        out.push_back(o);
        break;
      }
  }
  return out;
}

void Layouts::unregister(const eng::DisplayObject* object) {
  std::erase_if(current_, [object](const eng::ObjectPtr& o) { return o.get() == object; });
}

// Covers direct children only, not deeper ones. The caller must hold its own reference:
// unregistering may release the list's, and the object is still read afterwards.
void Layouts::removeLayouts(const eng::DisplayObject* object) {
  if (!object) return;
  unregister(object);
  if (object->isGroup())
    for (const auto& child : static_cast<const eng::Group*>(object)->children()) unregister(child.get());
  if (auto shadow = shadowOf(*object)) unregister(shadow.get());
}

}  // namespace plenwick::tamberlo
