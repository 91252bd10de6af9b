#pragma once
// Makes the backend the app runs on. This header names no SDL type, so the binary and the
// benchmarks need nothing of SDL to choose and drive a backend.
#include <memory>
#include <string>

#include "engine/core/font_table.h"
#include "engine/core/platform.h"

namespace eng {

struct PlatformOptions {
  bool headless = false;
  std::string assetRoot;
  FontTable fonts;
  int pixelWidth = 768, pixelHeight = 1024;
  std::string title = "Plenwick";
};

// The window backend (real clock) or the headless one (virtual clock, offscreen drawing);
// null, with `error` saying why, when SDL or the window cannot start.
std::unique_ptr<Platform> makePlatform(const PlatformOptions& options, std::string* error);

}  // namespace eng
