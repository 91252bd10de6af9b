#pragma once
// The solver of this patience: for a position of the table it finds a winning sequence of
// moves, proves that none exists, or gives up at its effort cap. Plain logic on the table
// model's rules, no clock and no threads: the same position and cap always give the same answer.
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/pile.h"
#include "model/table.h"

namespace plenwick::solver {

enum class Verdict {
  winnable,     // `moves` win the game
  notWinnable,  // every reachable position was searched: no win
  unknown,      // the effort cap (or a cancel) came first
};

// One move as the player makes it: the run based on `cardIndex` (that card and all on it,
// `count` cards) leaves pile `from` for pile `to`. In the game it is a drop of that card on the
// target pile (a column, a foundation or a cell).
struct SolverMove {
  int cardIndex = 0;
  model::PileRef from;
  model::PileRef to;
  int count = 1;

  bool operator==(const SolverMove&) const = default;
};

// The table and the two settings that change the rules of moving.
struct Position {
  model::Table table;
  int columns = 8;             // columns in play, 5..8
  bool unlimitedMove = false;  // `unlimited_move`: no move limit at all
};

struct SolveLimits {
  // The search stops with `unknown` once it has stored this many distinct positions (its
  // searches with and without take-backs together). The game's cap: at most about 30 MB for
  // one search (the best-first part takes ~100 bytes a position, the depth-first scan 16).
  std::size_t maxStates = 300000;
  // Checked now and then; once true the search stops with `unknown`.
  const std::atomic<bool>* cancel = nullptr;
  // Whether a move may take a card back off its foundation. Without, a loss proves nothing.
  bool takeFromFoundations = true;
};

struct SolveEffort {
  std::size_t statesStored = 0;    // distinct positions met
  std::size_t statesExpanded = 0;  // positions whose moves were tried
  std::size_t memoryBytes = 0;     // the search's stores at their largest
};

struct SolveResult {
  Verdict verdict = Verdict::unknown;
  std::vector<SolverMove> moves;  // only for `winnable`: from the position to the win
  SolveEffort effort;
  bool cancelled = false;
};

// Why the solver cannot take this table, or nothing when it can: every card in a column in
// play or a stash slot, at most one card per cell, each foundation its own suit from the Ace up.
std::optional<std::string> positionProblem(const Position& position);

// Searches the position. A position that positionProblem refuses is `unknown` at no effort.
SolveResult solve(const Position& position, const SolveLimits& limits = {});

// Whether the model's rules accept the move on this table (the cards come from where it says
// and the target takes them), without playing it.
bool isLegalMove(const Position& position, const SolverMove& move);

// "winnable", "not winnable" or "unknown".
std::string verdictText(Verdict verdict);

}  // namespace plenwick::solver
