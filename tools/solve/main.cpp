// plenwick-solve: reads a saved game (or deals the game's deal for a seed) and prints the
// solver's verdict, the winning moves and the effort it took.
#include <chrono>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <utility>

#include "model/saved_game.h"
#include "solver/solver.h"
#include "solver/winnable_deal.h"
#include "tools/solve/options.h"

namespace {

using namespace plenwick;

// Both nominal and lair count from 1, hence the minus ones: nominal 1 with lair 1 prints "2H", and
// nominal 13 with lair 4 prints "AS".
std::string cardName(int cardIndex) {
  static const char* const kRanks[] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
  static const char kSuits[] = {'H', 'D', 'C', 'S'};
  const model::Card card = model::makeCard(cardIndex);
  return std::string(kRanks[card.nominal - 1]) + kSuits[card.lair - 1];
}

// Foundations and cells share one pile kind and are told apart by index alone, so the column case
// must be ruled out first. The index is printed as the model numbers it.
std::string pileName(const model::PileRef& pile) {
  if (pile.kind == model::PileKind::stack) return "column " + std::to_string(pile.index);
  if (model::isFoundation(pile.index)) return "foundation " + std::to_string(pile.index);
  return "cell " + std::to_string(pile.index);
}

// Never below 5, the fewest columns the options accept. Cards in columns 1 to 6 give 6; cards in
// column 3 alone give 5. Trailing empty columns are not counted, so a table whose columns 7 and 8
// have been emptied needs --columns 8 to keep them in play.
int highestColumnWithCards(const model::Table& table) {
  int highest = 5;
  for (int i = 1; i <= model::kColumnCount; ++i) {
    if (!table.pile(model::column(i)).empty()) highest = std::max(highest, i);
  }
  return highest;
}

// The position to solve, or the message that says why there is none.
Result<solver::Position> loadPosition(const solve_tool::Options& options) {
  using Loaded = Result<solver::Position>;
  solver::Position position;
  position.unlimitedMove = options.unlimitedMove;
  // With a seed no input is read at all, and the column count must be known before dealing.
  if (options.seed) {
    position.columns = options.columns.value_or(8);
    position.table = solver::dealtTable(*options.seed, position.columns);
    return Loaded::success(std::move(position));
  }
  std::string text;
  if (options.input.empty() || options.input == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), {});
  } else {
    std::ifstream file(options.input, std::ios::binary);
    if (!file) return Loaded::failure("cannot read " + options.input);
    text.assign(std::istreambuf_iterator<char>(file), {});
  }
  // Truncated or otherwise unusable text gives no record, which becomes a message instead of a
  // partly filled table.
  const std::optional<model::SavedGame> record = model::decodeSavedGame(text);
  if (!record) {
    return Loaded::failure(
        "not a saved game: the record must be a JSON object with \"stack\" and \"stash\" (eight lists each), "
        "\"deck\" and \"deckout\", naming each of the 52 cards once");
  }
  position.table = model::tableFromRecord(*record);
  // The table must be filled in first, since without --columns the count is read from it.
  position.columns = options.columns.value_or(highestColumnWithCards(position.table));
  return Loaded::success(std::move(position));
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const auto parsed = solve_tool::parseOptions(args);
  if (!parsed.ok()) {
    std::cerr << "plenwick-solve: " << parsed.error() << "\n\n" << solve_tool::kUsage;
    return 2;
  }
  const solve_tool::Options& options = parsed.value();
  if (options.help) {
    std::cout << solve_tool::kUsage;
    return 0;
  }
  const auto loaded = loadPosition(options);
  if (!loaded.ok()) {
    std::cerr << "plenwick-solve: " << loaded.error() << '\n';
    return 2;
  }
  const solver::Position& position = loaded.value();
  // Checked before the clock starts, so a table the solver cannot take ends with status 2 and no
  // verdict.
  if (const auto problem = solver::positionProblem(position)) {
    std::cerr << "plenwick-solve: cannot solve this table: " << *problem << '\n';
    return 2;
  }
  // A steady clock is not moved by changes to the system time. Only the search is timed, not the
  // loading.
  const auto start = std::chrono::steady_clock::now();
  const solver::SolveResult result = solver::solve(position, {.maxStates = options.maxStates});
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::cout << "verdict: " << solver::verdictText(result.verdict) << '\n';
  if (result.verdict == solver::Verdict::winnable) {
    std::cout << "moves: " << result.moves.size() << '\n';
    if (!options.quiet) {
      int number = 0;
      for (const solver::SolverMove& move : result.moves) {
        std::cout << "  " << ++number << ". " << cardName(move.cardIndex) << ' ' << pileName(move.from) << " -> "
                  << pileName(move.to);
        // One card names the move; the count is added only when several travel together.
        if (move.count > 1) std::cout << " (" << move.count << " cards)";
        std::cout << '\n';
      }
    }
  }
  // A separate stream keeps the fixed three decimals from sticking to std::cout: 12.3456 prints as
  // 12.346.
  std::ostringstream time;
  time.precision(3);
  time << std::fixed << ms;
  std::cout << "effort: " << result.effort.statesStored << " positions stored, " << result.effort.statesExpanded
            << " expanded, " << time.str() << " ms (cap " << options.maxStates << ")\n";
  // Status 0 means the solver ran, whatever it found; a script must read the verdict line.
  return 0;
}
