#include "engine/sdl/screen_damage.h"

#include <algorithm>
#include <limits>

namespace eng {

namespace {

struct Hasher {
  unsigned long long h;
  void bytes(const void* p, std::size_t n) {
    auto* c = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ c[i]) * 1099511628211ull;
  }
  void num(double v) { bytes(&v, sizeof v); }
  void str(const std::string& s) { bytes(s.data(), s.size()); }
};

// The object's own state, seeded with what it inherits (its group's state and its place there).
unsigned long long ownState(const DisplayObject& o, unsigned long long inherited) {
  Hasher hs{inherited};
  hs.num(static_cast<int>(o.kind()));
  for (double v : {o.x, o.y, o.xScale, o.yScale, o.rotation, o.alpha, o.anchorX, o.anchorY, o.hueAngle,
                   double(o.hueEffect), double(o.fill.r), double(o.fill.g), double(o.fill.b), double(o.fill.a),
                   double(o.strokeColor.r), double(o.strokeColor.g), double(o.strokeColor.b), double(o.strokeColor.a),
                   o.strokeWidth, double(o.blend)})
    hs.num(v);
  // a plain group's size is its children's extent, which they speak for themselves; a
  // container's is its clip
  if (o.kind() != Kind::Group) {
    hs.num(o.width());
    hs.num(o.height());
  }
  hs.str(o.dumpName());
  return hs.h;
}

void grow(std::optional<Bounds>& into, const Bounds& b) {
  if (!into) {
    into = b;
    return;
  }
  into->xMin = std::min(into->xMin, b.xMin), into->yMin = std::min(into->yMin, b.yMin);
  into->xMax = std::max(into->xMax, b.xMax), into->yMax = std::max(into->yMax, b.yMax);
}

}  // namespace

void ScreenDamage::visit(const DisplayObject& o, unsigned long long inherited,
                         std::unordered_map<const DisplayObject*, Seen>& out) const {
  if (!o.isVisible) return;
  const unsigned long long state = ownState(o, inherited);
  if (o.isGroup()) {
    // a group's state (its transform, opacity, clip) and each child's place pass to the child
    constexpr unsigned long long kSpread = 0x9E3779B97F4A7C15ull;
    unsigned long long place = 0;
    for (const auto& c : static_cast<const Group&>(o).children()) visit(*c, state ^ (++place * kSpread), out);
    return;
  }
  out[&o] = Seen{state, o.contentBounds()};
}

std::optional<Bounds> ScreenDamage::look(const Group& root) {
  std::unordered_map<const DisplayObject*, Seen> now;
  visit(root, 1469598103934665603ull, now);
  std::optional<Bounds> damage;
  if (!primed_) {
    constexpr double kEndless = std::numeric_limits<double>::infinity();
    damage = Bounds{-kEndless, -kEndless, kEndless, kEndless};
  } else {
    for (const auto& [object, seen] : now) {
      auto before = seen_.find(object);
      if (before == seen_.end()) {
        grow(damage, seen.box);
      } else if (before->second.state != seen.state) {
        grow(damage, seen.box);
        grow(damage, before->second.box);
      }
    }
    for (const auto& [object, seen] : seen_)
      if (!now.count(object)) grow(damage, seen.box);
  }
  seen_ = std::move(now);
  primed_ = true;
  return damage;
}

}  // namespace eng
