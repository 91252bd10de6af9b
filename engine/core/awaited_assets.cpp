/*
 * Keeps a list of awaited paths and matches files against it at folder boundaries, with one mutex
 * held through each public call so that threads can share the list.
 */
#include "engine/core/awaited_assets.h"

#include <algorithm>

namespace eng {

namespace {

// `file` is `path` itself or lies in the folder `path`.
bool under(const std::string& file, const std::string& path) {
  // The slash test keeps "images/cards2/a.png" from counting as under "images/cards".
  return file.compare(0, path.size(), path) == 0 && (file.size() == path.size() || file[path.size()] == '/');
}

}  // namespace

void AwaitedAssets::expect(const std::vector<std::string>& paths) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const std::string& path : paths)
    if (!path.empty() && std::find(paths_.begin(), paths_.end(), path) == paths_.end()) paths_.push_back(path);
}

void AwaitedAssets::arrived(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Drops entries at or below `path`; a wider entry such as "images" outlives the arrival of
  // "images/cards".
  std::erase_if(paths_, [&](const std::string& p) { return under(p, path); });
}

bool AwaitedAssets::awaits(const std::string& file) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::any_of(paths_.begin(), paths_.end(), [&](const std::string& p) { return under(file, p); });
}

}  // namespace eng
