/*
 * Turns the arguments of plenwick-solve into Options, or into a failure whose text says what is
 * wrong. parseOptions goes through them once from left to right and returns at the first wrong
 * one, using numberOf for the values of --seed, --columns and --cap. Whether a seed and a record
 * were both given is checked after the loop, because they may come in either order.
 */
#include "tools/solve/options.h"

#include <charconv>
#include <utility>

namespace plenwick::solve_tool {

// The ranges and the default cap are written out here by hand, so they have to change together
// with the checks in parseOptions and with Options::maxStates.
const char* const kUsage =
    "usage: plenwick-solve [options] [RECORD]\n"
    "       plenwick-solve [options] --seed N --columns C\n"
    "\n"
    "Solves a position of the game and prints the verdict (winnable, not winnable or unknown),\n"
    "the winning moves and the effort.\n"
    "\n"
    "RECORD is a saved game (the JSON text kept under lastGame) in a file; without it, or with\n"
    "\"-\", the record is read from standard input.\n"
    "\n"
    "  --seed N          solve the game's own deal for random seed N instead of a record\n"
    "  --columns C       columns in play, 5 to 8 (a record: the highest column holding cards,\n"
    "                    at least 5; a seed: 8)\n"
    "  --unlimited-move  play with the unlimited_move setting on (no move limit)\n"
    "  --cap N           stop with \"unknown\" after N distinct positions (default 1000000)\n"
    "  --quiet           print the verdict and the effort only\n"
    "  --help            show this text\n";

namespace {

// Gives nothing unless the whole text is a number that fits the type. For "12a" from_chars reads
// 12 and stops at the "a", so the end check refuses it; an empty text, a leading space or a plus
// sign is refused too.
template <typename Number>
std::optional<Number> numberOf(const std::string& text) {
  Number value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

Result<Options> parseOptions(const std::vector<std::string>& args) {
  using Parsed = Result<Options>;
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--help" || arg == "-h") {
      // The loop goes on after --help, so a wrong argument later in the line still makes the parse
      // fail.
      options.help = true;
    } else if (arg == "--unlimited-move") {
      options.unlimitedMove = true;
    } else if (arg == "--quiet") {
      options.quiet = true;
    } else if (arg == "--seed" || arg == "--columns" || arg == "--cap") {
      if (!hasValue) return Parsed::failure(arg + " needs a value");
      // Stepping i here keeps the loop from reading the value as an argument of its own. The next
      // word is taken whatever it looks like, so "--seed --quiet" fails as a bad number.
      const std::string& value = args[++i];
      if (arg == "--seed") {
        options.seed = numberOf<std::uint32_t>(value);
        if (!options.seed)
          return Parsed::failure("--seed takes a whole number from 0 to 4294967295, not \"" + value + "\"");
      } else if (arg == "--columns") {
        options.columns = numberOf<int>(value);
        if (!options.columns || *options.columns < 5 || *options.columns > 8) {
          return Parsed::failure("--columns takes 5, 6, 7 or 8, not \"" + value + "\"");
        }
      } else {
        const std::optional<std::size_t> cap = numberOf<std::size_t>(value);
        if (!cap || *cap == 0)
          return Parsed::failure("--cap takes a positive whole number, not \"" + value + "\"");
        options.maxStates = *cap;
      }
    } else if (arg.size() > 1 && arg[0] == '-') {
      // A lone "-" does not get here because of the size test; it becomes the input and stands for
      // standard input.
      return Parsed::failure("unknown option " + arg);
    } else if (!options.input.empty()) {
      return Parsed::failure("only one record may be given");
    } else {
      options.input = arg;
    }
  }
  if (options.seed && !options.input.empty()) return Parsed::failure("give either --seed or a record, not both");
  return Parsed::success(std::move(options));
}

}  // namespace plenwick::solve_tool
