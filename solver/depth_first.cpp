#include <algorithm>
#include <utility>

#include "solver/depth_first.h"

namespace plenwick::solver::detail {

namespace {

// Deeper lines are cut; a scan that cut one proves nothing by running dry.
constexpr std::size_t kMaxDepth = 3000;
constexpr std::size_t kCancelCheckEvery = 1024;
// Above any move's worth, so that the sort key is never negative.
constexpr int kWorthBias = 1000;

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

}  // namespace

DepthFirst::DepthFirst(const Board& root, const SolveLimits& limits, std::uint64_t seed, int spread)
    : limits_(limits), random_(seed * 0x9E3779B97F4A7C15ull + 1), spread_(spread) {
  // most deals are won within this depth: no regrowing of the frames (a board each) on the way
  frames_.reserve(128);
  moves_.reserve(2048);
  ranks_.reserve(2048);
  frames_.emplace_back();
  frames_[0].board = root;
  seen_.insert(fingerprintOf(root, frames_[0].prints));
  open({});
}

std::optional<Verdict> DepthFirst::run(std::size_t budget) {
  while (depth_ > 0) {
    Frame& frame = frames_[depth_ - 1];
    if (frame.next == frame.end) {
      moves_.resize(frame.begin);
      ranks_.resize(frame.begin);
      --depth_;
      continue;
    }
    // the cap counts every position stored; the next one might be new
    if (stored() >= budget) return std::nullopt;
    const BoardMove move = takeBest(frame);
    // the child is made in its frame's place: a frame is only made once per depth
    if (depth_ == frames_.size()) frames_.emplace_back();
    const Frame& parent = frames_[depth_ - 1];
    Frame& child = frames_[depth_];
    child.board = parent.board;
    child.board.apply(move);
    child.board.autoplayAfter(move);
    if (!seen_.insert(fingerprintFrom(child.board, parent.board, parent.prints, child.prints))) continue;
    const StoredMove stored{move.card, move.dest, move.targetCard};
    if (child.board.isWon() || child.board.isSorted()) {
      for (std::size_t i = 1; i < depth_; ++i) path_.push_back(frames_[i].via);
      path_.push_back(stored);
      return Verdict::winnable;
    }
    if (cancelRequested()) {
      cancelled_ = true;
      return Verdict::unknown;
    }
    if (depth_ >= kMaxDepth) {
      depthCut_ = true;
      continue;
    }
    open(stored);
  }
  return depthCut_ ? Verdict::unknown : Verdict::notWinnable;
}

void DepthFirst::open(const StoredMove& via) {
  Frame& frame = frames_[depth_++];
  const Board& board = frame.board;
  generateMoves(board, scratch_, limits_.takeFromFoundations);
  frame.begin = frame.next = static_cast<std::uint32_t>(moves_.size());
  moves_.insert(moves_.end(), scratch_.begin(), scratch_.end());
  frame.end = static_cast<std::uint32_t>(moves_.size());
  // Rank: the worth, highest first, then the generator's order, in one word each.
  for (std::size_t i = 0; i < scratch_.size(); ++i) {
    int worth = moveWorth(board, scratch_[i]);
    if (spread_ > 0) worth += static_cast<int>(nextRandom() % static_cast<std::uint64_t>(spread_));
    ranks_.push_back(static_cast<std::uint32_t>(kWorthBias - worth) << 16 | static_cast<std::uint32_t>(i));
  }
  frame.via = via;
  ++expanded_;
}

BoardMove DepthFirst::takeBest(Frame& frame) {
  // Picked one at a time rather than all sorted at once: most frames on a winning line try
  // only a few of their moves.
  std::uint32_t best = frame.next;
  for (std::uint32_t i = frame.next + 1; i < frame.end; ++i) {
    if (ranks_[i] < ranks_[best]) best = i;
  }
  std::swap(moves_[best], moves_[frame.next]);
  std::swap(ranks_[best], ranks_[frame.next]);
  return moves_[frame.next++];
}

std::uint64_t DepthFirst::nextRandom() {
  // xorshift: cheap, and the same seed gives the same order on every machine
  random_ ^= random_ << 13;
  random_ ^= random_ >> 7;
  random_ ^= random_ << 17;
  return random_;
}

bool DepthFirst::cancelRequested() const {
  return limits_.cancel && seen_.size() % kCancelCheckEvery == 0 && limits_.cancel->load(std::memory_order_relaxed);
}

void DepthFirst::releaseMemory() {
  released_ += seen_.size();
  seen_ = StateSet();
  frames_ = {};
  depth_ = 0;
  moves_ = {};
  ranks_ = {};
}

std::size_t DepthFirst::memoryBytes() const {
  return seen_.bytes() + frames_.capacity() * sizeof(Frame) + moves_.capacity() * sizeof(BoardMove) +
         ranks_.capacity() * sizeof(std::uint32_t);
}

}  // namespace plenwick::solver::detail
