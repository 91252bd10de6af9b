#pragma once
// The menu's buttons: a picture (with an optional label) that follows the press protocol. A
// release on an unlocked picture locks it, runs the press feedback with the click sound, and
// the action runs when the feedback completes.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/display.h"
#include "context/app_context.h"
#include "engine/core/dump_value.h"

namespace plenwick {

struct MenuButton {
  std::string name;                          // the dump's name: a translation key or the row's name
  std::weak_ptr<eng::DisplayObject> pushed;  // what the feedback scales: the group, or the lone picture
  std::weak_ptr<eng::DisplayObject> face;    // the picture that takes the touch and holds the lock
};

// Carried by a group whose buttons act one at a time (the menu's front): from the release of one
// of them until its action has run, a release on any other gives no feedback and does nothing.
struct PressGate {
  bool pressing = false;
};

// Gives `face` the press protocol; `pushed` is the face itself or the group whose first child it is.
// A `PressGate` on a group above the face makes it wait its turn.
void attachPress(AppContext& app, const std::shared_ptr<eng::DisplayObject>& face,
                 const std::shared_ptr<eng::DisplayObject>& pushed, std::function<void()> action);

// A group at (x, y) in `parent` holding the picture `path` (w x h) and, above it, an embossed
// label that shrinks to leave `margin` of the width free. Returns the button.
MenuButton makeLabelledButton(AppContext& app, eng::Group& parent, const std::string& name, const std::string& path,
                              double x, double y, double w, double h, const std::string& label,
                              const eng::TextStyle& style, double margin, std::function<void()> action);

// Scales a text down, never up, so that it is at most `maxWidth` wide.
void fitWidth(eng::Text& text, double maxWidth);

// name, x, y (its centre in content units) and locked; nothing when the button is gone.
std::optional<eng::DumpValue> dumpButton(const MenuButton& b);

}  // namespace plenwick
