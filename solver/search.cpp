#include "solver/search.h"

#include <algorithm>
#include <cstring>
#include <memory>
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

// The first scan runs alone for this many positions, then the racing scans take turns of this
// many new positions each...
constexpr std::size_t kFirstTurn = 2000;
constexpr std::size_t kSlice = 256;
// ...until they have stored this many between them.
constexpr std::size_t kRaceStates = 16000;
// Then the best-first search goes on in turns of this many.
constexpr std::size_t kDeepSlice = 4096;

struct Race {
  std::vector<std::unique_ptr<DepthFirst>> scans;
  std::vector<bool> done;  // ran dry after cutting a line, or cancelled
  std::size_t memory = 0;

  // Every scan holds the root: it counts once.
  std::size_t stored() const {
    std::size_t sum = 1;
    for (const auto& scan : scans) sum += scan->stored() - 1;
    return sum;
  }
  // Lets scan i go on until it has `more` more positions or the cap is reached.
  std::optional<Verdict> turn(std::size_t i, std::size_t more, std::size_t cap) {
    DepthFirst& scan = *scans[i];
    const std::size_t others = stored() - scan.stored();
    if (others + scan.stored() >= cap) return std::nullopt;
    const std::optional<Verdict> verdict = scan.run(std::min(scan.stored() + more, cap - others));
    memory = std::max(memory, memoryNow());
    if (verdict == Verdict::unknown) done[i] = true;
    return verdict;
  }
  std::size_t memoryNow() const {
    std::size_t sum = 0;
    for (const auto& scan : scans) sum += scan->memoryBytes();
    return sum;
  }
};

SearchOutcome outcomeOf(Race& race, std::optional<Verdict> verdict, std::size_t winner) {
  SearchOutcome outcome;
  outcome.verdict = verdict.value_or(Verdict::unknown);
  if (outcome.verdict == Verdict::winnable) outcome.path = race.scans[winner]->path();
  for (const auto& scan : race.scans) {
    outcome.cancelled = outcome.cancelled || scan->cancelled();
    outcome.effort.statesExpanded += scan->expanded();
  }
  outcome.effort.statesStored = race.stored();
  outcome.effort.memoryBytes = race.memory;
  return outcome;
}

// The best-first search and the first depth-first scan still running take turns with the rest
// of the cap, best-first four times as long; either may win, or prove the loss by running dry.
SearchOutcome bestFirstAlongside(Race& race, const Board& root, const SolveLimits& limits) {
  const std::size_t cap = limits.maxStates;
  std::size_t deep = 0;
  while (deep < race.scans.size() && race.done[deep]) ++deep;
  for (std::size_t i = 0; i < race.scans.size(); ++i)
    if (i != deep) race.scans[i]->releaseMemory();
  BestFirst best(root, limits);
  std::size_t bestStored = 0;  // beyond the root, which the race counts
  std::optional<Verdict> verdict;
  bool bestDecided = false;
  while (!verdict && race.stored() + bestStored < cap) {
    if (deep < race.scans.size() && !race.done[deep]) {
      verdict = race.turn(deep, kDeepSlice / 4, cap - bestStored);
      if (verdict == Verdict::unknown && !race.scans[deep]->cancelled()) verdict.reset();
      if (verdict) break;
    }
    verdict = best.run(best.stored() + kDeepSlice, cap + 1 - race.stored());
    bestStored = best.stored() - 1;
    bestDecided = verdict.has_value();
  }
  SearchOutcome fromRace = outcomeOf(race, bestDecided ? std::nullopt : verdict, deep);
  SearchOutcome fromBest = best.finish(bestDecided ? *verdict : Verdict::unknown);
  SearchOutcome& outcome = bestDecided ? fromBest : fromRace;
  outcome.effort.statesStored = fromRace.effort.statesStored + fromBest.effort.statesStored - 1;  // one root
  outcome.effort.statesExpanded = fromRace.effort.statesExpanded + fromBest.effort.statesExpanded;
  outcome.effort.memoryBytes = fromRace.effort.memoryBytes + fromBest.effort.memoryBytes;
  outcome.cancelled = fromRace.cancelled || fromBest.cancelled;
  return std::move(outcome);
}

}  // namespace

SearchOutcome search(const Board& root, const SolveLimits& limits) {
  if (root.isWon() || root.isSorted()) {
    SearchOutcome outcome;
    outcome.verdict = Verdict::winnable;
    return outcome;
  }
  // Depth-first scans that weigh the moves differently race in turns: an easy deal falls to one
  // of them at once, and a small lost one runs dry. Once they have stored kRaceStates between
  // them, the deal is hard, and the best-first search, slower but surer, goes on with the rest
  // of the cap.
  const std::size_t cap = limits.maxStates;
  Race race;
  race.scans.push_back(std::make_unique<DepthFirst>(root, 0, limits));
  race.done.assign(DepthFirst::kVariants, false);
  // the first scan alone first: most deals fall to it within a few hundred positions
  if (const std::optional<Verdict> verdict = race.turn(0, kFirstTurn, cap); verdict && *verdict != Verdict::unknown)
    return outcomeOf(race, verdict, 0);
  if (race.scans[0]->cancelled()) return outcomeOf(race, Verdict::unknown, 0);
  for (int variant = 1; variant < DepthFirst::kVariants; ++variant)
    race.scans.push_back(std::make_unique<DepthFirst>(root, variant, limits));
  while (race.stored() < std::min(cap, kRaceStates)) {
    bool anyRan = false;
    for (std::size_t i = 0; i < race.scans.size(); ++i) {
      if (race.done[i]) continue;
      anyRan = true;
      const std::optional<Verdict> verdict = race.turn(i, kSlice, cap);
      if (verdict && *verdict != Verdict::unknown) return outcomeOf(race, verdict, i);
      if (race.scans[i]->cancelled()) return outcomeOf(race, Verdict::unknown, i);
    }
    if (!anyRan) break;
  }
  if (race.stored() >= cap) return outcomeOf(race, Verdict::unknown, 0);
  return bestFirstAlongside(race, root, limits);
}

}  // namespace plenwick::solver::detail
