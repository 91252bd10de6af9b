#pragma once
// The quick scan: depth first, the moves of each position tried in the order of a cheap guess
// of their worth, a child made only when its turn comes. It runs in slices and goes on where
// the last slice stopped.
#include <optional>
#include <vector>

#include "solver/board.h"
#include "solver/solver.h"
#include "solver/state_set.h"

namespace plenwick::solver::detail {

class DepthFirst {
 public:
  // With a `spread`, each move's worth gets a random amount below it, drawn from `seed`: the
  // same seed, the same order.
  DepthFirst(const Board& root, const SolveLimits& limits, std::uint64_t seed = 0, int spread = 0);

  // Goes on until `budget` positions are stored in all (nothing then), a win, a cancel
  // (`unknown`) or no position left: `notWinnable`, or `unknown` when a line was cut for depth.
  std::optional<Verdict> run(std::size_t budget);

  // After a win: the moves from the root, each followed by the safe moves home.
  const std::vector<StoredMove>& path() const { return path_; }
  // Positions stored, also those whose memory was given back.
  std::size_t stored() const { return released_ + seen_.size(); }
  std::size_t expanded() const { return expanded_; }
  std::size_t memoryBytes() const;
  bool cancelled() const { return cancelled_; }
  // Gives back the memory of a scan that will not run again.
  void releaseMemory();

 private:
  struct Frame {
    Board board;
    ColumnPrints prints;
    std::uint32_t begin = 0, end = 0, next = 0;
    StoredMove via;
  };

  // Lists the moves of the board in the frame at depth_, best first, and goes down to it.
  void open(const StoredMove& via);
  // The frame's best move not yet tried.
  BoardMove takeBest(Frame& frame);
  bool cancelRequested() const;
  std::uint64_t nextRandom();

  const SolveLimits& limits_;
  StateSet seen_;
  std::vector<Frame> frames_;  // the line from the root: the first depth_ of them
  std::size_t depth_ = 0;
  std::vector<BoardMove> moves_;  // the moves of every frame, those tried first in the order tried
  std::vector<std::uint32_t> ranks_;  // each move's rank, lowest tried first
  std::vector<BoardMove> scratch_;
  std::vector<StoredMove> path_;
  std::uint64_t random_ = 0;
  int spread_ = 0;
  std::size_t expanded_ = 0, released_ = 0;
  bool depthCut_ = false, cancelled_ = false;
};

}  // namespace plenwick::solver::detail
