#pragma once
// What changed on the screen between two looks. The tree is seen as its drawing units in the
// order they are drawn: every drawn object that is not a group, and a masked group as one unit
// (its children are drawn once per strip of the mask). Each unit's state (its own properties,
// its place in the tree and everything it inherits) is fingerprinted with its box on screen.
// Two answers come of comparing with the last look: the box of the units that changed, came
// or went (a still screen is redrawn only there: the clock's text, not the whole table), and
// how many units at the bottom are as they were (those can be drawn once and kept while what
// lies above them moves).
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/display.h"
#include "engine/core/geometry.h"

namespace eng {

// Whether the renderer draws the object at all; the walk of the units and the drawing agree on it.
inline bool drawsSomething(const DisplayObject& o) { return o.isVisible && o.alpha > 0; }
// A group drawn as one unit rather than child by child: a masked group, a group kept as a
// picture. A group's opacity is not one: it fades each child on its own, as the display tree's
// alpha always has.
inline bool isOneUnit(const Group& g) { return g.mask.has_value() || g.keptAsPicture; }
// The state of a group's children as drawn within it, whatever the group's own place: what a
// picture kept of them depends on.
unsigned long long childrenState(const Group& g);
// How far past its box a unit may draw, in pixels: antialiased edges and glyphs that reach
// past their box.
constexpr int kDrawnMarginPixels = 4;

class ScreenDamage {
 public:
  struct Unit {
    const DisplayObject* object;
    unsigned long long state;
    Bounds box;
    bool blank = false;          // it draws black on the black a frame starts from: nothing shows
    // Where a change of it can show: its box, or for a black shape the part of it over what the
    // units below drew (over the black a frame starts from it changes nothing); none when nowhere (a box without area).
    std::optional<Bounds> shows;
  };
  // Forgets the last look: the next `look` knows nothing to compare with.
  void forget() { primed_ = false; }
  // Looks at the tree; returns the content box that changed since the last look (none when
  // nothing did). The first look after `forget` answers an endless box: all of it.
  // `seed` stands for what the whole drawing depends on besides the tree (the content area).
  std::optional<Bounds> look(const Group& root, unsigned long long seed = 0);
  // The boxes that make up that damage, one for each unit that changed, came or went (a moved
  // unit gives the box it left and the box it entered); empty when nothing changed.
  const std::vector<Bounds>& boxes() const { return boxes_; }
  // The units of the last look, bottom first.
  const std::vector<Unit>& units() const { return units_; }
  // How many units at the bottom of the last look are the same as at the look before (none
  // after `forget`).
  std::size_t stillUnits() const { return still_; }

 private:
  friend unsigned long long childrenState(const Group& g);
  static void visitUnits(const DisplayObject& o, unsigned long long inherited, std::vector<Unit>& out);
  std::vector<Unit> units_;
  std::vector<Bounds> boxes_;
  std::size_t still_ = 0;
  bool primed_ = false;
};

}  // namespace eng
