#pragma once
// Makes the backend the app runs on. This header names no SDL type, so the binary and the
// benchmarks need nothing of SDL to choose and drive a backend.
#include <memory>
#include <string>

#include "base/result.h"
#include "engine/core/font_table.h"
#include "engine/core/platform.h"

namespace eng {

struct PlatformOptions {
  bool headless = false;
  std::string assetRoot;
  FontTable fonts;
  int pixelWidth = 768, pixelHeight = 1024;
  std::string title = "Plenwick";
  // Window only. When the size was not asked for, the window takes the place it had when the
  // last run ended (kept in `placeFile`, when given) or the asked size shrunk to fit the desktop.
  bool fitDesktop = false;
  std::string placeFile;
  // "opengl", "software", or empty: OpenGL where the host has a graphics device, else software.
  std::string renderer;
  std::string iconFile;  // a PNG, relative to the asset root; empty for none
};

// The window backend (real clock) or the headless one (virtual clock, offscreen drawing), or why
// SDL or the window cannot start.
plenwick::Result<std::unique_ptr<Platform>> makePlatform(const PlatformOptions& options);

}  // namespace eng
