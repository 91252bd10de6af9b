#include "engine/sdl/screen_damage.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <unordered_map>

namespace eng {

namespace {

constexpr unsigned long long kSpread = 0x9E3779B97F4A7C15ull;
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// FNV's step a word at a time (every frame hashes every object's few dozen fields): each step is
// one-to-one, so two states that differ in one field never hash alike.
struct Hasher {
  unsigned long long h;
  void word(unsigned long long w) { h = (h ^ w) * 1099511628211ull; }
  void bytes(const void* p, std::size_t n) {
    auto* c = static_cast<const unsigned char*>(p);
    for (; n >= sizeof(unsigned long long); n -= sizeof(unsigned long long), c += sizeof(unsigned long long)) {
      unsigned long long w;
      std::memcpy(&w, c, sizeof w);
      word(w);
    }
    for (std::size_t i = 0; i < n; ++i) word(c[i]);
  }
  void num(double v) {
    unsigned long long w;
    std::memcpy(&w, &v, sizeof w);
    word(w);
  }
  void str(const std::string& s) {
    num(double(s.size()));
    bytes(s.data(), s.size());
  }
};

// What only some kinds have: a text's style, a line's points, a corner's radius, a mask.
void kindState(const DisplayObject& o, Hasher& hs) {
  switch (o.kind()) {
    case Kind::Text: {
      auto& t = static_cast<const Text&>(o);
      hs.str(t.style().font);
      for (double v : {t.style().size, t.style().wrapWidth, double(t.style().align), double(t.embossed())}) hs.num(v);
      return;
    }
    case Kind::Line:
      for (const Point& p : static_cast<const Line&>(o).points) hs.num(p.x), hs.num(p.y);
      return;
    case Kind::RoundedRect: hs.num(static_cast<const RoundedRect&>(o).cornerRadius); return;
    case Kind::Group:
    case Kind::Container:
      if (const auto& m = static_cast<const Group&>(o).mask) {
        hs.str(m->picture);
        for (double v : {m->width, m->height, m->x, m->y}) hs.num(v);
      }
      return;
    default: return;
  }
}

// The object's own state, seeded with what it inherits (its group's state).
unsigned long long ownState(const DisplayObject& o, unsigned long long inherited) {
  Hasher hs{inherited};
  hs.num(static_cast<int>(o.kind()));
  for (double v : {o.x, o.y, o.xScale, o.yScale, o.rotation, o.alpha, o.anchorX, o.anchorY, o.hueAngle,
                   double(o.hueEffect), double(o.fill.r), double(o.fill.g), double(o.fill.b), double(o.fill.a),
                   double(o.strokeColor.r), double(o.strokeColor.g), double(o.strokeColor.b), double(o.strokeColor.a),
                   o.strokeWidth, double(o.blend), double(o.hasFill)})
    hs.num(v);
  // a plain group's size is its children's extent, which they speak for themselves; a
  // container's is its clip
  if (o.kind() != Kind::Group) {
    hs.num(o.width());
    hs.num(o.height());
  }
  hs.str(o.dumpName());
  kindState(o, hs);
  return hs.h;
}

// The box an object draws into on screen; a stroke reaches half its width past the outline.
Bounds drawnBox(const DisplayObject& o) {
  Bounds b = o.localBox();
  const double reach = o.isGroup() ? 0 : o.strokeWidth / 2;
  return o.contentTransform().mapBox(b.xMin - reach, b.yMin - reach, b.xMax + reach, b.yMax + reach);
}

// A shape all black (fill and stroke) leaves black as it was at any opacity and in any blend.
bool allBlack(const DisplayObject& o) {
  const bool shape = o.kind() == Kind::Rect || o.kind() == Kind::RoundedRect || o.kind() == Kind::Circle ||
                     o.kind() == Kind::Line;
  const auto black = [](const Color& c) { return c.r == 0 && c.g == 0 && c.b == 0; };
  return shape && (!o.hasFill || black(o.fill)) && (o.strokeWidth <= 0 || black(o.strokeColor));
}

void unite(std::optional<Bounds>& into, const Bounds& b) {
  if (!into) {
    into = b;
    return;
  }
  into->xMin = std::min(into->xMin, b.xMin), into->yMin = std::min(into->yMin, b.yMin);
  into->xMax = std::max(into->xMax, b.xMax), into->yMax = std::max(into->yMax, b.yMax);
}

std::optional<Bounds> overlap(const Bounds& a, const std::optional<Bounds>& b) {
  if (!b) return std::nullopt;
  const Bounds r{std::max(a.xMin, b->xMin), std::max(a.yMin, b->yMin), std::min(a.xMax, b->xMax),
                 std::min(a.yMax, b->yMax)};
  if (r.xMax <= r.xMin || r.yMax <= r.yMin) return std::nullopt;
  return r;
}

// Where each unit's change can show (Unit::shows).
void findWhereChangesShow(std::vector<ScreenDamage::Unit>& units) {
  std::optional<Bounds> drawn;  // around everything the units so far drew that is not black
  for (ScreenDamage::Unit& u : units) {
    // a unit with no area draws nothing (a stroke or an antialiased edge gives its box an area)
    if (u.blank || u.box.xMax <= u.box.xMin || u.box.yMax <= u.box.yMin) continue;
    u.shows = allBlack(*u.object) ? overlap(u.box, drawn) : std::optional<Bounds>(u.box);
    if (u.shows) unite(drawn, *u.shows);
  }
}

void grow(std::optional<Bounds>& into, std::vector<Bounds>& boxes, const std::optional<Bounds>& shows) {
  if (!shows) return;
  const Bounds& b = *shows;
  boxes.push_back(b);
  if (!into) {
    into = b;
    return;
  }
  into->xMin = std::min(into->xMin, b.xMin), into->yMin = std::min(into->yMin, b.yMin);
  into->xMax = std::max(into->xMax, b.xMax), into->yMax = std::max(into->yMax, b.yMax);
}

// Of units found again as they were, given as (place now, place before) in the order they are
// drawn now, the ones to take as moved in the drawing order: all but a longest run whose places
// before rise too. Two units that swapped their order have one of them among these, so a redraw
// of these units' boxes before and after draws every overlap of two such units anew.
std::vector<std::size_t> movedInOrder(const std::vector<std::pair<std::size_t, std::size_t>>& units) {
  std::vector<std::size_t> tails;            // tails[k]: the unit ending the best rising run of k + 1
  std::vector<std::size_t> previous(units.size(), kNone);
  for (std::size_t i = 0; i < units.size(); ++i) {
    auto at = std::lower_bound(tails.begin(), tails.end(), units[i].second,
                               [&](std::size_t t, std::size_t place) { return units[t].second < place; });
    if (at != tails.begin()) previous[i] = *(at - 1);
    if (at == tails.end()) tails.push_back(i);
    else *at = i;
  }
  std::vector<bool> inRun(units.size(), false);
  for (std::size_t i = tails.empty() ? kNone : tails.back(); i != kNone; i = previous[i]) inRun[i] = true;
  std::vector<std::size_t> moved;
  for (std::size_t i = 0; i < units.size(); ++i)
    if (!inRun[i]) moved.push_back(i);
  return moved;
}

}  // namespace

unsigned long long childrenState(const Group& g) {
  std::vector<ScreenDamage::Unit> units;
  for (const auto& c : g.children()) ScreenDamage::visitUnits(*c, 1469598103934665603ull, units);
  // folded in drawing order: the same children in another order make another picture
  Hasher folded{kSpread};
  for (const auto& u : units) folded.bytes(&u.state, sizeof u.state);
  return folded.h;
}

void ScreenDamage::visitUnits(const DisplayObject& o, unsigned long long inherited, std::vector<Unit>& out) {
  if (!drawsSomething(o)) return;
  const unsigned long long state = ownState(o, inherited);
  if (!o.isGroup()) {
    out.push_back(Unit{&o, state, drawnBox(o)});
    return;
  }
  // a group's state (its transform, opacity, clip) passes to the child; the child's place in the
  // drawing order is no part of its state, so that a unit put in below others changes nothing
  // of theirs (look() finds the units whose order changed)
  const auto& g = static_cast<const Group&>(o);
  const std::size_t first = out.size();
  for (const auto& c : g.children()) visitUnits(*c, state, out);
  if (!isOneUnit(g)) return;
  // one unit: its children's states folded into its own
  Hasher folded{state};
  for (std::size_t i = first; i < out.size(); ++i) folded.bytes(&out[i].state, sizeof out[i].state);
  out.resize(first);
  out.push_back(Unit{&o, folded.h, drawnBox(o)});
}

std::optional<Bounds> ScreenDamage::look(const Group& root, unsigned long long seed) {
  std::vector<Unit> now;
  now.reserve(units_.size());
  // the stage itself is drawn as a plain list of its children
  for (const auto& c : root.children()) visitUnits(*c, 1469598103934665603ull ^ seed, now);
  // black shapes at the very bottom (an intro's backdrop) draw over the black a frame starts
  // from: however they change, nothing shows
  constexpr unsigned long long kBlank = 0x42;
  for (Unit& u : now) {
    if (!allBlack(*u.object)) break;
    u.state = kBlank;
    u.blank = true;
  }
  findWhereChangesShow(now);
  std::optional<Bounds> damage;
  boxes_.clear();
  still_ = 0;
  if (!primed_) {
    constexpr double kEndless = std::numeric_limits<double>::infinity();
    damage = Bounds{-kEndless, -kEndless, kEndless, kEndless};
    boxes_.push_back(*damage);
  } else {
    while (still_ < now.size() && still_ < units_.size() && now[still_].object == units_[still_].object &&
           now[still_].state == units_[still_].state)
      ++still_;
    // while the units are the same objects in the same places (nearly always), they are
    // compared in place; past the first that moved, came or went, by object
    std::size_t same = still_;
    for (; same < now.size() && same < units_.size() && now[same].object == units_[same].object; ++same)
      if (now[same].state != units_[same].state) {
        grow(damage, boxes_, now[same].shows);
        grow(damage, boxes_, units_[same].shows);
      }
    std::unordered_map<const DisplayObject*, std::size_t> before;
    before.reserve(units_.size() - same);
    for (std::size_t i = same; i < units_.size(); ++i) before.emplace(units_[i].object, i);
    std::vector<std::pair<std::size_t, std::size_t>> kept;  // (now, before) of the units as they were
    for (std::size_t i = same; i < now.size(); ++i) {
      const Unit& u = now[i];
      auto was = before.find(u.object);
      if (was == before.end()) {
        grow(damage, boxes_, u.shows);
        continue;
      }
      const Unit& old = units_[was->second];
      if (old.state != u.state) {
        grow(damage, boxes_, u.shows);
        grow(damage, boxes_, old.shows);
      } else {
        kept.emplace_back(i, was->second);
      }
      before.erase(was);
    }
    for (std::size_t k : movedInOrder(kept)) {
      grow(damage, boxes_, now[kept[k].first].shows);
      grow(damage, boxes_, units_[kept[k].second].shows);
    }
    for (const auto& [object, gone] : before) grow(damage, boxes_, units_[gone].shows);
  }
  units_ = std::move(now);
  primed_ = true;
  return damage;
}

}  // namespace eng
