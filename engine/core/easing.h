#pragma once
// Named easing curves: progress 0..1 in, eased value out (0 at 0, 1 at 1).
#include <optional>
#include <string>

namespace eng {

enum class Easing {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

double ease(Easing e, double t);
// Accepts "inOutCubic", "in-out-cubic" and "out-quartic" style names; nullopt when unknown.
std::optional<Easing> easingByName(const std::string& name);
const char* easingName(Easing e);

}  // namespace eng
