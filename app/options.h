#pragma once
// The game binary's command line.
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"
#include "engine/core/device.h"

namespace plenwick {

struct Options {
  bool headless = false;
  bool help = false, version = false;
  std::string script;             // file of automation commands
  bool control = false;           // commands from standard input
  std::optional<std::string> documents, caches, temp, assets;
  std::optional<std::string> deviceId;
  std::optional<double> now;      // seconds since the epoch at the start of the clock
  bool sizeGiven = false;         // --size: the window opens at exactly that size
  std::string renderer;           // --renderer: "opengl", "software", or empty for the host's choice
  eng::DeviceFacts device;        // filled from the options over the defaults
  // the game service's hosts for this run (over the build's), and a push token for a device
  // that has a push service
  std::optional<std::string> serviceHost, syncHost, pushToken;
  std::optional<std::string> gamePlayer;  // the platform game service's signed-in player
};

// The options, or one line naming the bad option.
Result<Options> parseOptions(const std::vector<std::string>& args, const eng::DeviceFacts& defaults);
std::string helpText();

}  // namespace plenwick
