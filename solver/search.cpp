#include "solver/search.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <queue>
#include <utility>

#include "solver/depth_first.h"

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
    if ((count_ + 1) * 4 > slots_.size() * 3) grow();  // at most three quarters full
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

namespace {

// One search from a root: the states stored so far, their table and the open list, best first.
class BestFirst {
 public:
  BestFirst(const Board& root, const SolveLimits& limits)
      : limits_(limits), columns_(root.columns), unlimited_(root.unlimitedMove) {
    const Key rootKey = root.key();
    // room for all at once: a vector that doubles holds both copies for a moment
    nodes_.reserve(limits.maxStates + 1);
    nodes_.push_back({rootKey, kNoParent, {}});
    table_.insert(0, hashKey(rootKey));
    open_.push({estimate(root), 0});
  }

  // Goes on until it has stored `pauseAt` positions (nothing then; it may go a few children
  // beyond), a win, `limit` positions or a cancel (`unknown`), or no position left.
  std::optional<Verdict> run(std::size_t pauseAt, std::size_t limit) {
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

  std::size_t stored() const { return nodes_.size(); }

  SearchOutcome finish(Verdict verdict) {
    outcome_.verdict = verdict;
    outcome_.effort.statesStored = nodes_.size();
    // the node store is reserved whole, but only the nodes stored take memory
    outcome_.effort.memoryBytes = nodes_.size() * sizeof(Node) + depths_.capacity() * sizeof(std::uint16_t) +
                                  table_.bytes() + open_.size() * sizeof(OpenEntry);
    return std::move(outcome_);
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

  // The new state's node number.
  std::uint32_t store(const Key& key, std::uint64_t hash, std::uint32_t parent, const BoardMove& move) {
    const auto index = static_cast<std::uint32_t>(nodes_.size());
    nodes_.push_back({key, parent, StoredMove{move.card, move.dest, move.targetCard}});
    depths_.push_back(static_cast<std::uint16_t>(std::min(depths_[parent] + 1, 0xFFFF)));
    table_.insert(index, hash);
    return index;
  }

  const SolveLimits& limits_;
  const int columns_;
  const bool unlimited_;
  std::size_t limit_ = 0;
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

namespace {

// The depth-first scan runs alone for this many positions: most deals fall to it within a
// few hundred, and a small lost one runs dry.
constexpr std::size_t kFirstTurn = 300;
// Then the best-first search and the scan take turns with the rest of the cap, the best-first
// search for this many new positions, the scan for an eighth of it (a larger share for the
// scan left more of our own deals undecided at the cap: the best-first search decides most
// hard deals, losses too, by running dry).
constexpr std::size_t kDeepSlice = 4096;

SearchOutcome outcomeOf(const DepthFirst& scan, Verdict verdict) {
  SearchOutcome outcome;
  outcome.verdict = verdict;
  if (verdict == Verdict::winnable) outcome.path = scan.path();
  outcome.cancelled = scan.cancelled();
  outcome.effort.statesStored = scan.stored();
  outcome.effort.statesExpanded = scan.expanded();
  outcome.effort.memoryBytes = scan.memoryBytes();
  return outcome;
}

// The deal is hard: the best-first search, slower but surer, takes turns with the scan; either
// may win, or prove the loss by running dry. The scan's few bytes a position let it prove a
// loss in more positions than the best-first search could hold.
SearchOutcome bestFirstAlongside(DepthFirst& scan, bool scanDone, const Board& root, const SolveLimits& limits) {
  const std::size_t cap = limits.maxStates;
  BestFirst best(root, limits);
  std::size_t scanMemory = scan.memoryBytes();
  if (scanDone) scan.releaseMemory();
  // both hold the root: it counts once
  const auto stored = [&] { return scan.stored() + best.stored() - 1; };
  std::optional<Verdict> verdict;
  bool byScan = false;
  while (!verdict && stored() < cap) {
    if (!scanDone) {
      verdict = scan.run(std::min(scan.stored() + kDeepSlice / 8, cap - (best.stored() - 1)));
      scanMemory = std::max(scanMemory, scan.memoryBytes());
      byScan = verdict.has_value();
      // a scan that ran dry after cutting a line for depth proves nothing: the other goes on
      if (verdict == Verdict::unknown && !scan.cancelled()) {
        verdict.reset();
        byScan = false;
        scanDone = true;
        scan.releaseMemory();
      }
      if (verdict) break;
    }
    verdict = best.run(best.stored() + kDeepSlice, cap + 1 - scan.stored());
  }
  SearchOutcome outcome = best.finish(byScan ? Verdict::unknown : verdict.value_or(Verdict::unknown));
  if (byScan) {
    outcome.verdict = verdict.value_or(Verdict::unknown);
    outcome.path = scan.path();
  }
  outcome.effort.statesStored = stored();
  outcome.effort.statesExpanded += scan.expanded();
  outcome.effort.memoryBytes += scanMemory;
  outcome.cancelled = outcome.cancelled || scan.cancelled();
  return outcome;
}

}  // namespace

SearchOutcome search(const Board& root, const SolveLimits& limits) {
  if (root.isWon() || root.isSorted()) {
    SearchOutcome outcome;
    outcome.verdict = Verdict::winnable;
    return outcome;
  }
  DepthFirst scan(root, limits);
  const std::optional<Verdict> verdict = scan.run(std::min(kFirstTurn, limits.maxStates));
  if (verdict && (*verdict != Verdict::unknown || scan.cancelled())) return outcomeOf(scan, *verdict);
  if (scan.stored() >= limits.maxStates) return outcomeOf(scan, Verdict::unknown);
  return bestFirstAlongside(scan, verdict.has_value(), root, limits);
}

}  // namespace plenwick::solver::detail
