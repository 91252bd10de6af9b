#pragma once
// A picture of a game in progress, drawn from the generated art, to judge how the cards read on
// the table at the size the game shows them.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/artgen/art_registry.h"

namespace artgen {

struct TablePreview {
  std::string prefix;  // face design: "", "maya", "usa", "huge", "china", "style"
  int back = 13;       // back design 1..67
  int background = 1;  // 1..22
  bool landscape = false;
  int overlay = 0;     // 0 none, 1 the first overlay at full strength, 2 both
};

// The named card sequences side by side at `scale` pixels per unit, for close inspection.
void writeCardStrip(const ArtRegistry& registry, const std::filesystem::path& file,
                    const std::vector<std::string>& sequences, int scale);

void writeTablePreview(const ArtRegistry& registry, const std::filesystem::path& file, const TablePreview& preview);

}  // namespace artgen
