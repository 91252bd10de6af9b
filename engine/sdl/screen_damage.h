#pragma once
// What changed on a still screen between two looks: every drawn object's state (its own
// properties, its place in the tree and everything it inherits) is fingerprinted with its
// box on screen; the boxes of the objects that changed, came or went make the damage. A window
// looks only at frames that may have changed nothing (a timer fired, an answer came), so a
// screen at rest is redrawn only where it changed: the clock's text, not the whole table.
#include <optional>
#include <unordered_map>

#include "engine/core/display.h"
#include "engine/core/geometry.h"

namespace eng {

class ScreenDamage {
 public:
  // Forgets the last look: the next `look` knows nothing to compare with.
  void forget() { primed_ = false; }
  // Looks at the tree; returns the content box that changed since the last look (none when
  // nothing did). The first look after `forget` answers an endless box: all of it.
  std::optional<Bounds> look(const Group& root);

 private:
  struct Seen {
    unsigned long long state;
    Bounds box;
  };
  void visit(const DisplayObject& o, unsigned long long inherited, std::unordered_map<const DisplayObject*, Seen>& out) const;
  std::unordered_map<const DisplayObject*, Seen> seen_;
  bool primed_ = false;
};

}  // namespace eng
