#pragma once
// The command line of plenwick-solve.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"

namespace plenwick::solve_tool {

struct Options {
  bool help = false;
  std::optional<std::uint32_t> seed;  // --seed: the game's deal for this seed
  std::optional<int> columns;         // --columns 5..8
  bool unlimitedMove = false;         // --unlimited-move
  std::size_t maxStates = 1000000;    // --cap
  std::string input;                  // a record file, "-" or empty for standard input
  bool quiet = false;                 // --quiet: the verdict and effort, no moves
};

// The options, or the message that says what is wrong with the command line.
Result<Options> parseOptions(const std::vector<std::string>& args);

extern const char* const kUsage;

}  // namespace plenwick::solve_tool
