#pragma once
// Helpers of the solver's tests: tables laid out card by card, the game screen's model to play
// moves through as drops, every move the model allows (found with the model's own rules), and
// random positions reached by play.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "model/game_session.h"
#include "model/move_rules.h"
#include "model/saved_game.h"
#include "model/tests/fake_settings.h"
#include "solver/solver.h"
#include "solver/winnable_deal.h"

namespace plenwick::solver::testing {

// "AS", "10H", "KD", "2C": rank then suit.
int card(const std::string& text);

struct Layout {
  std::vector<std::vector<std::string>> columns;  // column 1 first, each from the bottom up
  std::vector<std::string> cells;                 // into cells 5, 6, ... in turn
  // Cards home per suit, in the order hearts, diamonds, clubs, spades.
  std::array<int, 4> home{};
};

// The layout on a table; every card not named lies in its foundation, which must then match
// `home` (a test's own mistake otherwise).
model::Table tableOf(const Layout& layout);

// A game screen's model resumed on a table (or built on a seed's deal), to play moves as drops.
class SessionReplay {
 public:
  SessionReplay(const model::Table& table, int columns, bool unlimitedMove = false);
  SessionReplay(std::uint32_t seed, int columns);

  // Drops the move's card on its target; false when the screen's model refuses it or the
  // cards do not come from where the move says.
  bool drop(const SolverMove& move);
  // Drops every move; the number accepted before the first refusal.
  std::size_t dropAll(const std::vector<SolverMove>& moves);
  bool isWon();
  model::GameSession& session() { return *session_; }

 private:
  void configure(int columns, bool unlimitedMove);

  model::testing::FakeSettings settings_;
  std::unique_ptr<model::GameSession> session_;
};

// Every move the model's rules allow on the position: each draggable run of a column onto each
// column, each pile top onto each stash slot, each stash top onto each column.
std::vector<SolverMove> modelMoves(const Position& position);
void playOnTable(model::Table& table, const SolverMove& move);

// A seed's deal after `moves` random moves the model allows (fewer when none is left).
Position playedPosition(std::uint32_t seed, int columns, int moves, std::mt19937& random);

// All cards home, then `offCount` foundation tops taken off and laid out in random order (with
// `lowFirst`, lowest ranks first, so they end up buried): the last `cellCards` into the cells,
// the others into random columns.
Position smallPosition(int columns, int offCount, int cellCards, bool lowFirst, std::mt19937& random);

// Whether the position can be won, by a plain depth-first search of the moves the model
// allows, with no moves home of its own (positions that differ only in the order of columns or
// of cells are one, found by sorting them as text). It shares one rule with the solver, that a card whose every use lies at home
// is not taken back off its foundation (without it the search would drown in cards taken back);
// and a table whose columns are all runs counts as won, since its cards go home lowest first.
// Nothing when it meets more than `maxStates` positions.
std::optional<bool> bruteForceWinnable(const Position& position, std::size_t maxStates);

}  // namespace plenwick::solver::testing
