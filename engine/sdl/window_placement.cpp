#include "engine/sdl/window_placement.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "base/failure_log.h"

namespace eng {

WindowRect fittedWindow(int wantedWidth, int wantedHeight, const WindowRect& usable, const FrameBorders& frame) {
  const int roomWidth = std::max(1, usable.width - frame.left - frame.right);
  const int roomHeight = std::max(1, usable.height - frame.top - frame.bottom);
  const double scale = std::min({1.0, double(roomWidth) / wantedWidth, double(roomHeight) / wantedHeight});
  WindowRect r;
  r.width = std::max(1, static_cast<int>(std::floor(wantedWidth * scale)));
  r.height = std::max(1, static_cast<int>(std::floor(wantedHeight * scale)));
  r.x = usable.x + frame.left + (roomWidth - r.width) / 2;
  r.y = usable.y + frame.top + (roomHeight - r.height) / 2;
  return r;
}

std::optional<WindowRect> rememberedWindow(const std::string& path, const WindowRect& usable) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  const char* keys[] = {"x", "y", "width", "height"};
  for (const char* k : keys)
    if (!j.is_object() || !j.contains(k) || !j[k].is_number_integer()) {
      plenwick::logFailure(path, "not a window place; the window opens at its default place");
      return std::nullopt;
    }
  WindowRect r{j["x"].get<int>(), j["y"].get<int>(), j["width"].get<int>(), j["height"].get<int>()};
  const bool fits = r.width >= 1 && r.height >= 1 && r.width <= usable.width && r.height <= usable.height;
  const bool overlaps = r.x < usable.x + usable.width && r.x + r.width > usable.x && r.y < usable.y + usable.height &&
                        r.y + r.height > usable.y;
  if (!fits || !overlaps) return std::nullopt;
  return r;
}

void rememberWindow(const std::string& path, const WindowRect& place) {
  const nlohmann::json j = {{"x", place.x}, {"y", place.y}, {"width", place.width}, {"height", place.height}};
  std::ofstream out(path, std::ios::trunc);
  out << j.dump() << "\n";
  if (!out) plenwick::logFailure(path, "cannot keep the window's place");
}

}  // namespace eng
