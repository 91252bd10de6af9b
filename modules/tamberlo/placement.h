#pragma once
// Turns a placement record into the display properties it sets.
#include <optional>
#include <string>

#include "engine/core/tweens.h"
#include "modules/tamberlo/object_extras.h"

namespace plenwick::tamberlo {

// The engine property with this display name ("x", "alpha", "xScale", ...), or nullopt.
std::optional<eng::Prop> propByName(const std::string& name);

// The property values a placement gives the object on a content area of w × h units:
// anchors from the edges or the centre ("xL", "xC", "xR", "yT", "yC", "yB"), "scale",
// "fitHeight" and "fitWidth" (when 1, measured on the object's unscaled size), and plain
// display properties by name. Other keys ("time", "delay", "easing", unknown names) give nothing.
eng::TweenTargets placementTargets(const eng::DisplayObject& object, const Placement& placement, double w, double h);

}  // namespace plenwick::tamberlo
