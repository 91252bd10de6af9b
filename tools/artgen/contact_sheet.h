#pragma once
// One picture that shows every generated picture with its name, for reviewing the art.
#include <filesystem>
#include <string>

#include "tools/artgen/art_registry.h"

namespace artgen {

struct ContactSheetOptions {
  std::string filter;     // only names containing this, when not empty
  double zoom = 1.0;      // 1: thumbnails; larger values show the pictures bigger
  int scale = 1;          // resolution the pictures are drawn at (1 or 2)
  int threads = 1;
};

void writeContactSheet(const ArtRegistry& registry, const std::filesystem::path& file,
                       const ContactSheetOptions& options);

}  // namespace artgen
