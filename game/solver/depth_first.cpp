// The quick scan: depth first, the moves of each position tried in the order of a cheap guess
// of their worth, a child made only when its turn comes. Most deals fall to the first line it
// follows; a deal it cannot finish within its share goes on to the best-first search.
#include <algorithm>
#include <utility>

#include "game/solver/search.h"
#include "game/solver/state_set.h"

namespace plenwick::solver::detail {

namespace {

// Deeper lines are cut; a scan that cut one proves nothing by running dry.
constexpr std::size_t kMaxDepth = 3000;
constexpr std::size_t kCancelCheckEvery = 1024;

// The number of cards from the top down to the first card that may go home, or -1.
int depthOfNextHome(const Board& board, int column, int below) {
  for (int k = below - 1, depth = 0; k >= 0 && depth < 6; --k, ++depth) {
    if (board.canGoHome(board.column[column][k])) return depth;
  }
  return -1;
}

// A guess of how much good the move does, higher first: cards home, cards freed that go home
// soon, columns and cells emptied; runs that only shift sideways, cards parked in cells and
// cards taken off the foundations last.
int moveWorth(const Board& board, const BoardMove& move) {
  int worth = 0;
  if (move.dest == Dest::foundation) worth += 100;
  switch (move.fromKind) {
    case Where::foundation: return worth - 100;
    case Where::cell: return worth + (move.dest == Dest::onCard ? 40 : 5);
    case Where::column: break;
  }
  const int column = move.fromIndex;
  const int left = board.length[column] - move.count;
  if (left == 0) {
    worth += 30;
  } else if (cardContinues(board.column[column][left], board.column[column][left - 1])) {
    worth -= 40;  // the run stays a run where it was: nothing is uncovered
  } else {
    const int depth = depthOfNextHome(board, column, left);
    if (depth >= 0) worth += 50 - 8 * depth;
  }
  if (move.dest == Dest::cell) worth -= 20;
  if (move.dest == Dest::emptyColumn) worth -= 10;
  if (move.dest == Dest::onCard) worth += 10 + move.count;
  return worth;
}

class DepthFirst {
 public:
  DepthFirst(const Board& root, std::size_t budget, const SolveLimits& limits)
      : budget_(budget), limits_(limits) {
    seen_.insert(fingerprintOf(root));
    push(root, {});
  }

  SearchOutcome run() {
    while (!frames_.empty()) {
      Frame& frame = frames_.back();
      if (frame.next == frame.end) {
        moves_.resize(frame.begin);
        frames_.pop_back();
        continue;
      }
      // the cap counts every position stored; the next one might be new
      if (seen_.size() >= budget_) return finish(Verdict::unknown, {});
      const BoardMove move = moves_[frame.next++];
      Board child = frame.board;
      child.apply(move);
      child.autoplay();
      if (!seen_.insert(fingerprintOf(child))) continue;
      const StoredMove stored{move.card, move.dest, move.targetCard};
      if (child.isWon() || child.isSorted()) return finish(Verdict::winnable, stored);
      if (cancelRequested()) {
        outcome_.cancelled = true;
        return finish(Verdict::unknown, {});
      }
      if (frames_.size() >= kMaxDepth) {
        depthCut_ = true;
        continue;
      }
      push(child, stored);
    }
    return finish(depthCut_ ? Verdict::unknown : Verdict::notWinnable, {});
  }

 private:
  struct Frame {
    Board board;
    std::uint32_t begin = 0, end = 0, next = 0;
    StoredMove via;
  };

  void push(const Board& board, const StoredMove& via) {
    generateMoves(board, scratch_, limits_.takeFromFoundations);
    ranked_.clear();
    for (const BoardMove& move : scratch_) ranked_.push_back({-moveWorth(board, move), move});
    std::stable_sort(ranked_.begin(), ranked_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const auto begin = static_cast<std::uint32_t>(moves_.size());
    for (const auto& entry : ranked_) moves_.push_back(entry.second);
    frames_.push_back({board, begin, static_cast<std::uint32_t>(moves_.size()), begin, via});
    ++outcome_.effort.statesExpanded;
  }

  bool cancelRequested() const {
    return limits_.cancel && seen_.size() % kCancelCheckEvery == 0 && limits_.cancel->load(std::memory_order_relaxed);
  }

  SearchOutcome finish(Verdict verdict, const StoredMove& last) {
    outcome_.verdict = verdict;
    if (verdict == Verdict::winnable) {
      for (std::size_t i = 1; i < frames_.size(); ++i) outcome_.path.push_back(frames_[i].via);
      outcome_.path.push_back(last);
    }
    outcome_.effort.statesStored = seen_.size();
    outcome_.effort.memoryBytes = seen_.bytes() + frames_.capacity() * sizeof(Frame) +
                                  moves_.capacity() * sizeof(BoardMove);
    return std::move(outcome_);
  }

  const std::size_t budget_;
  const SolveLimits& limits_;
  SearchOutcome outcome_;
  StateSet seen_;
  std::vector<Frame> frames_;
  std::vector<BoardMove> moves_;  // the moves of every frame, in the order they are tried
  std::vector<BoardMove> scratch_;
  std::vector<std::pair<int, BoardMove>> ranked_;
  bool depthCut_ = false;
};

}  // namespace

SearchOutcome depthFirst(const Board& root, std::size_t budget, const SolveLimits& limits) {
  return DepthFirst(root, budget, limits).run();
}

}  // namespace plenwick::solver::detail
