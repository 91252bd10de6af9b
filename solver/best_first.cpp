#include "solver/best_first.h"

#include <algorithm>
#include <utility>

namespace plenwick::solver::detail {

namespace {

constexpr std::size_t kCancelCheckEvery = 256;

std::vector<StoredMove> pathTo(const std::vector<Node>& nodes, std::uint32_t last) {
  std::vector<StoredMove> path;
  for (std::uint32_t n = last; nodes[n].parent != kNoParent; n = nodes[n].parent) path.push_back(nodes[n].move);
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace

int estimate(const Board& board) {
  int notHome = 52;
  for (std::uint8_t count : board.home) notHome -= count;
  const std::array<bool, 53> next = board.nextHome();
  // Cards lying on a card that must go home before them, how deep the next cards of each
  // suit lie, and cards that do not continue the card under them (each such break is a run
  // that must move on its own).
  int buried = 0;
  int nextDepth = 0;
  int breaks = 0;
  int emptyColumns = 0;
  for (int c = 0; c < board.columns; ++c) {
    int lowest = 99;
    const int n = board.length[c];
    emptyColumns += n == 0;
    for (int k = 0; k < n; ++k) {
      const CardByte card = board.column[c][k];
      const int rank = homeRank(card);
      buried += rank > lowest;
      lowest = std::min(lowest, rank);
      if (next[card]) nextDepth += n - 1 - k;
      breaks += k > 0 && !cardContinues(card, board.column[c][k - 1]);
    }
  }
  const int usedCells = kCells - board.emptyCells();
  return 12 * notHome + 8 * buried + 4 * nextDepth + 4 * breaks + 8 * usedCells - 24 * emptyColumns;
}

BestFirst::BestFirst(const Board& root, const SolveLimits& limits)
    : limits_(limits), columns_(root.columns), unlimited_(root.unlimitedMove) {
  const Key rootKey = root.key();
  // room for all at once: a vector that doubles holds both copies for a moment
  nodes_.reserve(limits.maxStates + 1);
  nodes_.push_back({rootKey, kNoParent, {}});
  table_.insert(0, hashKey(rootKey));
  open_.push({estimate(root), 0});
}

std::optional<Verdict> BestFirst::run(std::size_t pauseAt, std::size_t limit) {
  limit_ = limit;
  while (!open_.empty()) {
    if (nodes_.size() >= pauseAt) return std::nullopt;
    const std::uint32_t current = open_.top().node;
    open_.pop();
    ++outcome_.effort.statesExpanded;
    if (cancelRequested()) {
      outcome_.cancelled = true;
      return Verdict::unknown;
    }
    if (const std::optional<Verdict> end = expand(current)) return end;
  }
  return Verdict::notWinnable;
}

SearchOutcome BestFirst::finish(Verdict verdict) {
  outcome_.verdict = verdict;
  outcome_.effort.statesStored = nodes_.size();
  // the node store is reserved whole, but only the nodes stored take memory
  outcome_.effort.memoryBytes = nodes_.size() * sizeof(Node) + depths_.capacity() * sizeof(std::uint16_t) +
                                table_.bytes() + open_.size() * sizeof(OpenEntry);
  return std::move(outcome_);
}

// The flag is read only now and then: it is shared with the thread that may set it.
bool BestFirst::cancelRequested() const {
  return limits_.cancel && outcome_.effort.statesExpanded % kCancelCheckEvery == 0 &&
         limits_.cancel->load(std::memory_order_relaxed);
}

std::optional<Verdict> BestFirst::expand(std::uint32_t current) {
  const Board board = Board::fromKey(nodes_[current].key, columns_, unlimited_);
  generateMoves(board, moves_, limits_.takeFromFoundations);
  for (const BoardMove& move : moves_) {
    Board child = board;
    child.apply(move);
    child.autoplayAfter(move);
    const Key key = child.key();
    const std::uint64_t hash = hashKey(key);
    if (table_.find(key, hash, nodes_) >= 0) continue;
    if (nodes_.size() >= limit_) return Verdict::unknown;
    const std::uint32_t index = store(key, hash, current, move);
    if (child.isWon() || child.isSorted()) {
      outcome_.path = pathTo(nodes_, index);
      return Verdict::winnable;
    }
    open_.push({estimate(child) + 3 * depths_[index], index});
  }
  return std::nullopt;
}

std::uint32_t BestFirst::store(const Key& key, std::uint64_t hash, std::uint32_t parent, const BoardMove& move) {
  const auto index = static_cast<std::uint32_t>(nodes_.size());
  nodes_.push_back({key, parent, StoredMove{move.card, move.dest, move.targetCard}});
  depths_.push_back(static_cast<std::uint16_t>(std::min(depths_[parent] + 1, 0xFFFF)));
  table_.insert(index, hash);
  return index;
}

}  // namespace plenwick::solver::detail
