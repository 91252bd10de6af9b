#include "solver/solver.h"

#include <algorithm>

#include "model/move_rules.h"
#include "solver/board.h"
#include "solver/model_replay.h"
#include "solver/search.h"

namespace plenwick::solver {

using model::PileKind;

std::optional<std::string> positionProblem(const Position& position) {
  if (position.columns < 5 || position.columns > model::kColumnCount) return "the columns in play must be 5 to 8";
  const model::Table& table = position.table;
  if (!table.pile(model::deckPile()).empty() || !table.pile(model::deckoutPile()).empty()) {
    return "cards are still in the deck";
  }
  for (int i = position.columns + 1; i <= model::kColumnCount; ++i) {
    if (!table.pile(model::column(i)).empty()) return "column " + std::to_string(i) + " is not in play but holds cards";
  }
  for (int slot = model::kFirstCell; slot <= model::kStashSlotCount; ++slot) {
    if (table.pile(model::stashSlot(slot)).size() > 1) return "cell " + std::to_string(slot) + " holds more than one card";
  }
  for (int slot = 1; slot < model::kFirstCell; ++slot) {
    const std::vector<int>& cards = table.pile(model::stashSlot(slot));
    const int suit = model::suitOfFoundationSlot(slot);
    for (std::size_t k = 0; k < cards.size(); ++k) {
      const model::Card& card = table.card(cards[k]);
      const int expected = k == 0 ? model::kAce : static_cast<int>(k);
      if (card.lair != suit || card.nominal != expected) {
        return "foundation " + std::to_string(slot) + " is not built up from the Ace of its suit";
      }
    }
  }
  return std::nullopt;
}

std::string verdictText(Verdict verdict) {
  switch (verdict) {
    case Verdict::winnable: return "winnable";
    case Verdict::notWinnable: return "not winnable";
    case Verdict::unknown: break;
  }
  return "unknown";
}

namespace {

bool takesFromAFoundation(const std::vector<SolverMove>& moves) {
  return std::any_of(moves.begin(), moves.end(), [](const SolverMove& m) {
    return m.from.kind == PileKind::stash && model::isFoundation(m.from.index);
  });
}

// The share of the cap for the first search, the one without take-backs.
constexpr std::size_t kKeepFirstShare = 16;

void addEffort(SolveEffort& effort, const SolveEffort& earlier) {
  effort.statesStored += earlier.statesStored;
  effort.statesExpanded += earlier.statesExpanded;
  // one search after the other: the largest is what the solve needed at once
  effort.memoryBytes = std::max(effort.memoryBytes, earlier.memoryBytes);
}

SolveResult searchOnce(const Position& position, const SolveLimits& limits) {
  SolveResult result;
  ModelReplay replay(position);
  detail::Board root = boardOf(position);
  root.autoplay();
  const detail::SearchOutcome outcome = detail::search(root, limits);
  result.effort = outcome.effort;
  result.cancelled = outcome.cancelled;
  if (outcome.verdict != Verdict::winnable) {
    result.verdict = outcome.verdict;
    return result;
  }
  std::optional<std::vector<SolverMove>> moves = replay.replay(outcome.path);
  // A path that the model would not take is a fault of the search; never claim that win.
  if (!moves) return result;
  result.verdict = Verdict::winnable;
  result.moves = std::move(*moves);
  return result;
}

}  // namespace

SolveResult solve(const Position& position, const SolveLimits& limits) {
  if (positionProblem(position)) return {};
  if (!limits.takeFromFoundations) return searchOnce(position, limits);
  // A win that takes cards back off the foundations is right but looks wrong to a player who
  // follows it, and most deals are won without: a short search that leaves them there first,
  // then the whole search with the rest of the cap.
  SolveLimits keep = limits;
  keep.takeFromFoundations = false;
  keep.maxStates = limits.maxStates / kKeepFirstShare;
  SolveResult kept;
  if (keep.maxStates > 0) {
    kept = searchOnce(position, keep);
    if (kept.verdict == Verdict::winnable || kept.cancelled) return kept;
  }
  SolveLimits rest = limits;
  rest.maxStates = limits.maxStates - kept.effort.statesStored;
  SolveResult result = searchOnce(position, rest);
  addEffort(result.effort, kept.effort);
  // The short search stopped at its cap before it could say whether such a win exists: look
  // for one with what is left of the cap.
  if (result.verdict == Verdict::winnable && kept.verdict == Verdict::unknown && takesFromAFoundation(result.moves) &&
      result.effort.statesStored < limits.maxStates) {
    keep.maxStates = limits.maxStates - result.effort.statesStored;
    SolveResult again = searchOnce(position, keep);
    addEffort(again.effort, result.effort);
    if (again.verdict == Verdict::winnable) return again;
    result.effort = again.effort;
  }
  return result;
}

}  // namespace plenwick::solver
