#pragma once
// Where a picture's file lies: a path relative to the asset tree, or an absolute path for a file
// outside it (a picture the app downloaded into its caches folder).
#include <string>

namespace eng {

inline std::string assetFile(const std::string& assetRoot, const std::string& file) {
  return !file.empty() && file[0] == '/' ? file : assetRoot + "/" + file;
}

}  // namespace eng
