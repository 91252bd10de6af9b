#pragma once
// Asset files that are on their way: a web page downloads the assets in packages, and the first
// screen is drawn before the later ones arrive. A picture or a typeface under an awaited path
// that cannot be read yet has not arrived, which is not the same as missing: its cache keeps no
// answer for it and reads it again once it is here. Read by the picture reader's worker too.
#include <mutex>
#include <string>
#include <vector>

namespace eng {

class AwaitedAssets {
 public:
  // Asset paths as drawn ("images/cards", "fonts/big.ttc"): a folder stands for all below it.
  void expect(const std::vector<std::string>& paths);
  // What lies under `path` is here now (or will not come): from now on it is read as any other.
  void arrived(const std::string& path);
  // Whether `file` (an asset path) lies under a path still awaited.
  bool awaits(const std::string& file) const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> paths_;
};

}  // namespace eng
