/*
 * Checks that a position can be searched, then solves it in two stages: a search on the compact
 * board finds a path, and a replay on the table model turns that path into playable moves. A win
 * is reported only when both succeed, while a loss comes straight from the search.
 */
#include "game/solver/solver.h"

#include "game/model/move_rules.h"
#include "game/solver/board.h"
#include "game/solver/model_replay.h"
#include "game/solver/search.h"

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
      // The Ace has a nominal of its own; above it the nominal equals the place in the pile
      // counted from 0, so the second card must have 1 and the thirteenth 12.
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

SolveResult solve(const Position& position, const SolveLimits& limits) {
  SolveResult result;
  if (positionProblem(position)) return result;
  ModelReplay replay(position);
  detail::Board root = boardOf(position);
  // The search needs a root whose safe cards are already home. The replay opens with those same
  // moves, so the path fits both.
  root.autoplay();
  const detail::SearchOutcome outcome = detail::search(root, limits);
  // Copied before the verdict is examined, so losses, cancelled searches and refused replays
  // report their effort too.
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

}  // namespace plenwick::solver
