#include "game/solver/search.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <queue>
#include <utility>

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

namespace {

// One search from a root: the states stored so far, their table and the open list, best first.
class BestFirst {
 public:
  BestFirst(const Board& root, const SolveLimits& limits)
      : limits_(limits), columns_(root.columns), unlimited_(root.unlimitedMove) {
    const Key rootKey = root.key();
    nodes_.push_back({rootKey, kNoParent, {}});
    table_.insert(0, hashKey(rootKey));
    open_.push({estimate(root), 0});
  }

  SearchOutcome run() {
    while (!open_.empty()) {
      const std::uint32_t current = open_.top().node;
      open_.pop();
      ++outcome_.effort.statesExpanded;
      if (cancelRequested()) {
        outcome_.cancelled = true;
        break;
      }
      if (const std::optional<Verdict> end = expand(current)) return finish(*end);
    }
    return finish(outcome_.cancelled ? Verdict::unknown : Verdict::notWinnable);
  }

 private:
  // The flag is read only now and then: it is shared with the thread that may set it.
  bool cancelRequested() const {
    return limits_.cancel && outcome_.effort.statesExpanded % kCancelCheckEvery == 0 &&
           limits_.cancel->load(std::memory_order_relaxed);
  }

  // Stores and opens each child of the node that was not seen before. The verdict when the
  // search ends here: a win, or no room for another state.
  std::optional<Verdict> expand(std::uint32_t current) {
    const Board board = Board::fromKey(nodes_[current].key, columns_, unlimited_);
    generateMoves(board, moves_, limits_.takeFromFoundations);
    for (const BoardMove& move : moves_) {
      Board child = board;
      child.apply(move);
      child.autoplay();
      const Key key = child.key();
      const std::uint64_t hash = hashKey(key);
      if (table_.find(key, hash, nodes_) >= 0) continue;
      if (nodes_.size() >= limits_.maxStates) return Verdict::unknown;
      const std::uint32_t index = store(key, hash, current, move);
      if (child.isWon() || child.isSorted()) {
        outcome_.path = pathTo(nodes_, index);
        return Verdict::winnable;
      }
      open_.push({estimate(child) + depths_[index], index});
    }
    return std::nullopt;
  }

  // The new state's node number.
  std::uint32_t store(const Key& key, std::uint64_t hash, std::uint32_t parent, const BoardMove& move) {
    const auto index = static_cast<std::uint32_t>(nodes_.size());
    nodes_.push_back({key, parent, StoredMove{move.card, move.dest, move.targetCard}});
    depths_.push_back(static_cast<std::uint16_t>(std::min(depths_[parent] + 1, 0xFFFF)));
    table_.insert(index, hash);
    return index;
  }

  SearchOutcome finish(Verdict verdict) {
    outcome_.verdict = verdict;
    outcome_.effort.statesStored = nodes_.size();
    outcome_.effort.memoryBytes = nodes_.capacity() * sizeof(Node) + depths_.capacity() * sizeof(std::uint16_t) +
                                  table_.bytes() + open_.size() * sizeof(OpenEntry);
    return std::move(outcome_);
  }

  const SolveLimits& limits_;
  const int columns_;
  const bool unlimited_;
  SearchOutcome outcome_;
  std::vector<Node> nodes_;
  StateTable table_;
  std::priority_queue<OpenEntry> open_;
  std::vector<BoardMove> moves_;
  // Moves from the root. Counting them in the priority a little keeps the search from sinking
  // ever deeper into one hopeless line; it shortens the longest searches most.
  std::vector<std::uint16_t> depths_{0};
};

}  // namespace

SearchOutcome search(const Board& root, const SolveLimits& limits) {
  if (root.isWon() || root.isSorted()) {
    SearchOutcome outcome;
    outcome.verdict = Verdict::winnable;
    return outcome;
  }
  const std::size_t quickShare = std::max<std::size_t>(1, limits.maxStates / 4 * 3);
  SearchOutcome quick = depthFirst(root, quickShare, limits);
  if (quick.verdict != Verdict::unknown || quick.cancelled || quick.effort.statesStored >= limits.maxStates) return quick;
  SolveLimits rest = limits;
  rest.maxStates = limits.maxStates - quick.effort.statesStored;
  SearchOutcome outcome = BestFirst(root, rest).run();
  outcome.effort.statesStored += quick.effort.statesStored;
  outcome.effort.statesExpanded += quick.effort.statesExpanded;
  outcome.effort.memoryBytes = std::max(outcome.effort.memoryBytes, quick.effort.memoryBytes);
  return outcome;
}

}  // namespace plenwick::solver::detail
