/*
 * Places a sheet's frames on a grid, row by row, and writes the result as JSON. The renderer and
 * the description work from the same SheetLayout, so the picture and its coordinates agree.
 */
#include "tools/artgen/sheet_layout.h"

#include <algorithm>

namespace artgen {

namespace {
constexpr int kColumns = 7;
constexpr int kGap = 2;

// Escapes only quotes and backslashes, so names must not contain control characters.
std::string jsonString(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}
}  // namespace

SheetLayout layoutSheet(const plenwick::art::SheetInfo& sheet) {
  SheetLayout layout;
  const int n = static_cast<int>(sheet.frames.size());
  const int columns = std::min(n, kColumns);
  // Rounds up: 9 frames in 7 columns give (9 + 6) / 7 = 2 rows.
  const int rows = (n + columns - 1) / columns;
  for (int i = 0; i < n; ++i) {
    const int col = i % columns, row = i / columns;
    layout.frames.push_back(FrameRect{sheet.frames[i], col * (sheet.frameWidth + kGap),
                                      row * (sheet.frameHeight + kGap), sheet.frameWidth, sheet.frameHeight});
  }
  // Gaps lie only between frames, so the one after the last column is taken off: seven frames 160
  // wide need 7 * 162 - 2 = 1132.
  layout.width = columns * (sheet.frameWidth + kGap) - kGap;
  layout.height = rows * (sheet.frameHeight + kGap) - kGap;
  return layout;
}

std::string sheetDescriptionJson(const SheetLayout& layout) {
  std::string out = "{\"sheetContentWidth\": " + std::to_string(layout.width) +
                    ", \"sheetContentHeight\": " + std::to_string(layout.height) + ", \"frames\": [";
  for (std::size_t i = 0; i < layout.frames.size(); ++i) {
    const FrameRect& f = layout.frames[i];
    out += (i ? ",\n  " : "\n  ");
    out += "{\"name\": " + jsonString(f.name) + ", \"x\": " + std::to_string(f.x) + ", \"y\": " +
           std::to_string(f.y) + ", \"width\": " + std::to_string(f.width) + ", \"height\": " +
           std::to_string(f.height) + "}";
  }
  out += "\n]}\n";
  return out;
}

}  // namespace artgen
