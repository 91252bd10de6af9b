#pragma once
// What the online extras' windows share: a veil that swallows touches, buttons with the press
// protocol, invisible tap areas, fading a window out and away, and the dump of a button.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "context/app_context.h"
#include "engine/core/display.h"
#include "engine/core/dump_value.h"

namespace plenwick::online_windows {

// A black rectangle over the whole screen at `alpha`, in parent, that takes every touch and tap;
// a release on it runs onRelease when one is given.
std::shared_ptr<eng::Rect> addVeil(AppContext& app, eng::Group& parent, double alpha,
                                   std::function<void()> onRelease = {});

// An invisible w x h rectangle centred at (x, y) that still receives touches.
std::shared_ptr<eng::Rect> addTapArea(AppContext& app, eng::Group& parent, double x, double y, double w, double h);

// The press protocol: a release on the unlocked face locks it, pushes `pushed` (the face or its
// group) with the click sound; `action` runs when the feedback completes.
void attachPress(AppContext& app, const std::shared_ptr<eng::DisplayObject>& face,
                 const std::shared_ptr<eng::DisplayObject>& pushed, std::function<void()> action);

// Runs `action` on every "ended" touch of `object` (no feedback).
void onRelease(const std::shared_ptr<eng::DisplayObject>& object, std::function<void()> action);

// Where the window art draws its close cross, from the window's centre: the close areas sit on it.
eng::Point closeCrossOffset(double windowW, double windowH);

// Fades `object` to alpha 0 over ms, then removes it from the screen.
void fadeOutAndRemove(AppContext& app, const std::shared_ptr<eng::DisplayObject>& object, double ms);
// Starts `object` at alpha 0 and fades it in over ms (0: the tween library's default).
void fadeIn(AppContext& app, const std::shared_ptr<eng::DisplayObject>& object, double ms = 0);

// {name, x, y}: the object's centre in content units, for tests to tap; nothing when it is gone.
std::optional<eng::DumpValue> dumpTarget(const std::string& name, const std::weak_ptr<eng::DisplayObject>& object);

}  // namespace plenwick::online_windows
