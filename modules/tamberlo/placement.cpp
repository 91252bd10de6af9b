/*
 * Translates a placement's keys into property values in the map's key order, without touching the
 * object. Anchored keys are measured from the content area, fit keys derive a scale from the
 * object's size, and remaining keys are looked up among the display properties.
 */
#include "modules/tamberlo/placement.h"

namespace plenwick::tamberlo {

namespace {

// A plain property name works as a placement key only if its property is listed here.
constexpr eng::Prop kProps[] = {eng::Prop::X,        eng::Prop::Y,     eng::Prop::XScale,
                                eng::Prop::YScale,   eng::Prop::Rotation, eng::Prop::Alpha,
                                eng::Prop::HueAngle, eng::Prop::Width, eng::Prop::Height};

void addScale(eng::TweenTargets& out, double s) {
  out.emplace_back(eng::Prop::XScale, s);
  out.emplace_back(eng::Prop::YScale, s);
}

}  // namespace

std::optional<eng::Prop> propByName(const std::string& name) {
  for (eng::Prop p : kProps)
    if (name == eng::propName(p)) return p;
  return std::nullopt;
}

eng::TweenTargets placementTargets(const eng::DisplayObject& object, const Placement& placement, double w, double h) {
  eng::TweenTargets out;
  for (const auto& [key, value] : placement) {
    if (value.easing) continue;
    double v = value.number;
    // On a width of 1024, xC of -100 gives 412 and xR of 20 gives 1004, so a positive xR or yB
    // moves inwards.
    if (key == "xL") out.emplace_back(eng::Prop::X, v);
    else if (key == "xC") out.emplace_back(eng::Prop::X, w / 2 + v);
    else if (key == "xR") out.emplace_back(eng::Prop::X, w - v);
    else if (key == "yT") out.emplace_back(eng::Prop::Y, v);
    else if (key == "yC") out.emplace_back(eng::Prop::Y, h / 2 + v);
    else if (key == "yB") out.emplace_back(eng::Prop::Y, h - v);
    else if (key == "scale") addScale(out, v);
    else if (key == "fitHeight") {
      // an object without height cannot be fitted; leave its scale alone
      if (v == 1 && object.height() > 0) addScale(out, h / object.height());
    } else if (key == "fitWidth") {
      if (v == 1 && object.width() > 0) addScale(out, w / object.width());
    } else if (auto prop = propByName(key)) {
      out.emplace_back(*prop, v);
    }
  }
  return out;
}

}  // namespace plenwick::tamberlo
