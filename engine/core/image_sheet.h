#pragma once
// An image sheet: one picture holding many frames, described by a data file beside it.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"

namespace eng {

struct SheetFrame {
  std::string name;
  double x = 0, y = 0, width = 0, height = 0;  // content units of the plain-resolution picture
};

class ImageSheet {
 public:
  // path: the sheet's file name without resolution suffix and extension ("images/cards/adv").
  ImageSheet(std::string path, std::vector<SheetFrame> frames, double contentW, double contentH);

  using Loaded = plenwick::Result<std::shared_ptr<ImageSheet>>;
  // Reads the description "<path>.json" below assetRoot.
  static Loaded load(const std::string& assetRoot, const std::string& path);
  // Parses a description text.
  static Loaded parse(const std::string& path, const std::string& json);

  const std::string& path() const { return path_; }
  // The picture's file name as the app names it: the path with ".png".
  std::string imageFile() const { return path_ + ".png"; }
  const std::vector<SheetFrame>& frames() const { return frames_; }
  int frameCount() const { return static_cast<int>(frames_.size()); }
  // 1-based frame number; nullptr when out of range.
  const SheetFrame* frame(int number) const;
  // The frame number of a name, or 0 when there is none.
  int getFrameIndex(const std::string& name) const;
  double contentWidth() const { return contentW_; }
  double contentHeight() const { return contentH_; }

 private:
  std::string path_;
  std::vector<SheetFrame> frames_;
  std::map<std::string, int> index_;
  double contentW_, contentH_;
};

}  // namespace eng
