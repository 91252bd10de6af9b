#pragma once
// Where the frames of a sheet stand in its picture, and the description written beside it.
#include <string>
#include <vector>

#include "card_art/card_sheets.h"

namespace artgen {

struct FrameRect {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;  // content units
};

struct SheetLayout {
  int width = 0, height = 0;  // content size of the whole sheet
  std::vector<FrameRect> frames;
};

// Frames in rows of at most seven, in frame-number order, two units apart so that scaling
// never blends a neighbour's edge into a frame.
SheetLayout layoutSheet(const plenwick::art::SheetInfo& sheet);

// {"sheetContentWidth": W, "sheetContentHeight": H, "frames": [{"name": ..., "x": ..., ...}, ...]}
std::string sheetDescriptionJson(const SheetLayout& layout);

}  // namespace artgen
