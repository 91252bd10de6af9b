/*
 * Looks up text and screen dumps and derives screen geometry from the runtime's content area;
 * without a translation or a dump the answer is an empty string or null.
 */
#include "app_services/app_context.h"

namespace plenwick {

const std::string& AppContext::text(const std::string& key) const {
  static const std::string none;
  return translation ? (*translation)[key] : none;
}

void AppContext::updateScreenGlobals() {
  const eng::ContentArea& c = rt.content();
  W = screen_width = c.width;
  H = screen_height = c.height;
  center_x = centerX = W / 2;
  center_y = centerY = H / 2;
  left = c.originX;
  top = c.originY;
  right = W - c.originX;
  bottom = H - c.originY;
  deviceW = screenW = W - 2 * c.originX;
  deviceH = screenH = H - 2 * c.originY;
}

nlohmann::json AppContext::screenDump(const std::string& member) const {
  auto it = screenDumps.find(member);
  return it != screenDumps.end() && it->second ? it->second() : nlohmann::json(nullptr);
}

double AppContext::calculateAdaptivePosition(double min, double max) const {
  if (W <= 1024) return min;
  if (W >= 1536) return max;
  // Linear between the two widths: at W = 1280 the share is 256 / 512, halfway from min to max.
  return min + (max - min) * (W - 1024) / 512;
}

}  // namespace plenwick
