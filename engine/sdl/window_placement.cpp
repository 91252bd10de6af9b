/*
 * Works out the window's opening rectangle from plain numbers and keeps it between runs as a small
 * JSON object. The reader takes back only what the writer's four integer keys can hold, checks it
 * against the present desktop, and returns nothing when the caller must choose another place.
 */
#include "engine/sdl/window_placement.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "base/failure_log.h"
#include "base/small_file.h"

namespace eng {
namespace {
// Far beyond any desktop, and small enough that a place's sums cannot overflow.
constexpr long long kMaxPlace = 1 << 20;
}  // namespace

WindowRect fittedWindow(int wantedWidth, int wantedHeight, const WindowRect& usable, const FrameBorders& frame) {
  const int roomWidth = std::max(1, usable.width - frame.left - frame.right);
  const int roomHeight = std::max(1, usable.height - frame.top - frame.bottom);
  // The tighter side sets one scale for both, so the aspect holds: 1024x2096 wanted on a 1920x1080
  // desktop at (0, 0) with a 32-pixel top border has 1048 of height, scale 0.5, and becomes
  // 512x1048 at (704, 32).
  const double scale = std::min({1.0, double(roomWidth) / wantedWidth, double(roomHeight) / wantedHeight});
  WindowRect r;
  r.width = std::max(1, static_cast<int>(std::floor(wantedWidth * scale)));
  r.height = std::max(1, static_cast<int>(std::floor(wantedHeight * scale)));
  r.x = usable.x + frame.left + (roomWidth - r.width) / 2;
  r.y = usable.y + frame.top + (roomHeight - r.height) / 2;
  return r;
}

std::optional<WindowRect> rememberedWindow(const std::string& path, const WindowRect& usable) {
  // A folder, a FIFO or a huge file of that name is set aside by the reader, said once.
  const std::optional<std::string> text = plenwick::readSmallFile(path);
  if (!text) return std::nullopt;
  // Malformed text gives a discarded value instead of an exception; it is no object, so the loop
  // below refuses it.
  nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  const char* keys[] = {"x", "y", "width", "height"};
  for (const char* k : keys)
    if (!j.is_object() || !j.contains(k) || !j[k].is_number_integer() || std::abs(j[k].get<long long>()) > kMaxPlace) {
      plenwick::logFailure(path, "not a window place; the window opens at its default place");
      return std::nullopt;
    }
  WindowRect r{j["x"].get<int>(), j["y"].get<int>(), j["width"].get<int>(), j["height"].get<int>()};
  const bool fits = r.width >= 1 && r.height >= 1 && r.width <= usable.width && r.height <= usable.height;
  // Strict comparisons: one shared pixel is enough, merely touching edges is not.
  const bool overlaps = r.x < usable.x + usable.width && r.x + r.width > usable.x && r.y < usable.y + usable.height &&
                        r.y + r.height > usable.y;
  if (!fits || !overlaps) return std::nullopt;
  return r;
}

void rememberWindow(const std::string& path, const WindowRect& place) {
  const nlohmann::json j = {{"x", place.x}, {"y", place.y}, {"width", place.width}, {"height", place.height}};
  if (const plenwick::Result<void> written = plenwick::writeFileAtomically(path, j.dump() + "\n"); !written.ok())
    plenwick::logFailure(path, "cannot keep the window's place (" + written.error() + ")");
}

}  // namespace eng
