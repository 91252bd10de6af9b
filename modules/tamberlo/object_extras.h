#pragma once
// Fields the library's constructors and layouts attach to display objects, kept as the
// engine's typed extension records.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/display.h"
#include "engine/core/easing.h"

namespace plenwick::tamberlo {

// The button protocol's re-entry flag. Constructors of touchable kinds attach it with false;
// texts carry none until something sets it.
struct ButtonFlags {
  bool isLocked = false;
};

// What a text made by the library remembers: its drop shadow and the text it was created with.
struct TextExtras {
  std::shared_ptr<eng::Text> shadow;
  std::string textValue;
};

// One value of a placement record: a number, or (for animated changes) an easing.
struct PlacementValue {
  PlacementValue(double v) : number(v) {}
  PlacementValue(eng::Easing e) : easing(e) {}
  double number = 0;
  std::optional<eng::Easing> easing;
};

// Where an object goes in one screen shape, by key ("xL", "yC", "scale", "alpha", ...).
using Placement = std::map<std::string, PlacementValue>;

// An object's placements by layout name, and whether layout changes must leave it alone.
struct LayoutRecord {
  std::map<std::string, Placement> layouts;
  bool lockLayout = false;
};

// True only when the object carries the flag and it is false: a text that was never pushed
// has no flag, so it never passes this test.
inline bool isUnlocked(const eng::DisplayObject& o) {
  const auto* f = o.findExt<ButtonFlags>();
  return f && !f->isLocked;
}

// The flag's value; nullopt when the object has none.
inline std::optional<bool> lockFlag(const eng::DisplayObject& o) {
  const auto* f = o.findExt<ButtonFlags>();
  return f ? std::optional<bool>(f->isLocked) : std::nullopt;
}

inline void setLocked(eng::DisplayObject& o, bool locked) { o.ext<ButtonFlags>().isLocked = locked; }

// The shadow made by addShadow, or null.
inline std::shared_ptr<eng::Text> shadowOf(const eng::DisplayObject& o) {
  const auto* t = o.findExt<TextExtras>();
  return t ? t->shadow : nullptr;
}

// Locks or unlocks an object against layout changes.
inline void setLockLayout(eng::DisplayObject& o, bool locked) { o.ext<LayoutRecord>().lockLayout = locked; }

inline bool isLayoutLocked(const eng::DisplayObject& o) {
  const auto* r = o.findExt<LayoutRecord>();
  return r && r->lockLayout;
}

}  // namespace plenwick::tamberlo
