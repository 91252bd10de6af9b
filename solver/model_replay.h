#pragma once
// The bridge between the search's board and the table model: the board of a position, and
// the search's moves played out on a copy of the model's table with the model's own rules,
// as moves the player could make (with every safe card sent home listed as its own move).
#include <optional>
#include <vector>

#include "solver/board.h"
#include "solver/solver.h"

namespace plenwick::solver {

// The position as the search's board; the position must pass positionProblem.
detail::Board boardOf(const Position& position);

class ModelReplay {
 public:
  explicit ModelReplay(Position position) : position_(std::move(position)), board_(boardOf(position_)) {}

  // Plays the safe cards home, then each move followed by the safe cards home, then every
  // card home once the columns are sorted. Nothing when a move is one the model refuses or
  // the table is not won at the end.
  std::optional<std::vector<SolverMove>> replay(const std::vector<detail::StoredMove>& path);

  // Plays one move if the model accepts it; the move's `from` and `count` must match the table.
  bool play(const SolverMove& move);

  const model::Table& table() const { return position_.table; }

 private:
  std::optional<SolverMove> resolve(const detail::StoredMove& move) const;
  // Plays home the cards that the search's board sends there (the safe ones, or all that
  // can go); false when the model refuses one.
  bool sendHome(bool safeOnly);

  // Plays the move, which the model took, on the board too.
  void mirror(const SolverMove& move);

  Position position_;
  detail::Board board_;  // the table as the search's board, kept in step
  std::vector<SolverMove> played_;
  std::vector<detail::CardByte> sent_;  // sendHome's cards, kept to save an allocation per move
};

}  // namespace plenwick::solver
