#include "game/solver/search.h"

#include <algorithm>
#include <cstring>
#include <queue>

namespace plenwick::solver::detail {

namespace {

constexpr std::uint32_t kNoParent = 0xFFFFFFFFu;
constexpr std::size_t kCancelCheckEvery = 256;

struct Node {
  Key key;
  std::uint32_t parent = kNoParent;
  StoredMove move;
};

// Open addressing over node numbers; a slot holds the node number + 1, 0 when free.
class StateTable {
 public:
  StateTable() : slots_(1 << 12), hashes_(1 << 12) {}

  // The node with this key, or -1.
  long find(const Key& key, std::uint64_t hash, const std::vector<Node>& nodes) const {
    for (std::size_t i = hash & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
      if (slots_[i] == 0) return -1;
      if (hashes_[i] == hash && nodes[slots_[i] - 1].key == key) return static_cast<long>(slots_[i] - 1);
    }
  }

  void insert(std::uint32_t node, std::uint64_t hash) {
    if ((count_ + 1) * 2 > slots_.size()) grow();
    place(node, hash);
    ++count_;
  }

  std::size_t bytes() const { return slots_.capacity() * (sizeof(std::uint32_t) + sizeof(std::uint64_t)); }

 private:
  void place(std::uint32_t node, std::uint64_t hash) {
    std::size_t i = hash & (slots_.size() - 1);
    while (slots_[i] != 0) i = (i + 1) & (slots_.size() - 1);
    slots_[i] = node + 1;
    hashes_[i] = hash;
  }

  void grow() {
    std::vector<std::uint32_t> oldSlots(slots_.size() * 2);
    std::vector<std::uint64_t> oldHashes(hashes_.size() * 2);
    oldSlots.swap(slots_);
    oldHashes.swap(hashes_);
    for (std::size_t i = 0; i < oldSlots.size(); ++i) {
      if (oldSlots[i] != 0) place(oldSlots[i] - 1, oldHashes[i]);
    }
  }

  std::vector<std::uint32_t> slots_;
  std::vector<std::uint64_t> hashes_;
  std::size_t count_ = 0;
};

struct OpenEntry {
  int priority = 0;
  std::uint32_t node = 0;
  // std::priority_queue puts the greatest first: the lowest priority, then the newest node,
  // which goes on along the line just taken.
  bool operator<(const OpenEntry& other) const {
    if (priority != other.priority) return priority > other.priority;
    return node < other.node;
  }
};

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
  // Cards lying on a card that must go home before them, and how deep the next cards of
  // each suit lie.
  int buried = 0;
  int nextDepth = 0;
  for (int c = 0; c < board.columns; ++c) {
    int lowest = 99;
    const int n = board.length[c];
    for (int k = 0; k < n; ++k) {
      const CardByte card = board.column[c][k];
      const int rank = homeRank(card);
      if (rank > lowest) ++buried;
      lowest = std::min(lowest, rank);
      if (board.canGoHome(card)) nextDepth += n - 1 - k;
    }
  }
  const int usedCells = kCells - board.emptyCells();
  const int emptyColumns = board.emptyColumns();
  return 6 * notHome + 4 * buried + 2 * nextDepth + 2 * usedCells - 12 * emptyColumns;
}

SearchOutcome search(const Board& root, const SolveLimits& limits) {
  SearchOutcome outcome;
  if (root.isWon() || root.isSorted()) {
    outcome.verdict = Verdict::winnable;
    return outcome;
  }
  std::vector<Node> nodes;
  StateTable table;
  std::priority_queue<OpenEntry> open;
  const Key rootKey = root.key();
  nodes.push_back({rootKey, kNoParent, {}});
  table.insert(0, hashKey(rootKey));
  open.push({estimate(root), 0});
  std::vector<BoardMove> moves;
  // Moves from the root. Counting them in the priority a little keeps the search from sinking
  // ever deeper into one hopeless line; it shortens the longest searches most.
  std::vector<std::uint16_t> depths{0};
  const auto finish = [&](Verdict verdict) {
    outcome.verdict = verdict;
    outcome.effort.statesStored = nodes.size();
    outcome.effort.memoryBytes =
        nodes.capacity() * sizeof(Node) + depths.capacity() * sizeof(std::uint16_t) + table.bytes() +
        open.size() * sizeof(OpenEntry);
    return outcome;
  };
  const int columns = root.columns;
  const bool unlimited = root.unlimitedMove;

  while (!open.empty()) {
    const std::uint32_t current = open.top().node;
    open.pop();
    ++outcome.effort.statesExpanded;
    if (limits.cancel && outcome.effort.statesExpanded % kCancelCheckEvery == 0 &&
        limits.cancel->load(std::memory_order_relaxed)) {
      outcome.cancelled = true;
      break;
    }
    const Board board = Board::fromKey(nodes[current].key, columns, unlimited);
    generateMoves(board, moves);
    for (const BoardMove& move : moves) {
      Board child = board;
      child.apply(move);
      child.autoplay();
      const StoredMove stored{move.card, move.dest, move.targetCard};
      const Key key = child.key();
      const std::uint64_t hash = hashKey(key);
      if (table.find(key, hash, nodes) >= 0) continue;
      if (nodes.size() >= limits.maxStates) return finish(Verdict::unknown);
      const auto index = static_cast<std::uint32_t>(nodes.size());
      nodes.push_back({key, current, stored});
      depths.push_back(static_cast<std::uint16_t>(std::min(depths[current] + 1, 0xFFFF)));
      table.insert(index, hash);
      if (child.isWon() || child.isSorted()) {
        outcome.path = pathTo(nodes, index);
        return finish(Verdict::winnable);
      }
      open.push({estimate(child) + depths[index], index});
    }
  }
  return finish(outcome.cancelled ? Verdict::unknown : Verdict::notWinnable);
}

}  // namespace plenwick::solver::detail
