#pragma once
// The sure but slower search: best first over canonical board states (whole keys, ~100 bytes a
// position), ordered by a guess of the distance to the win plus the moves made so far.
#include <cstdint>
#include <optional>
#include <queue>
#include <vector>

#include "solver/board.h"
#include "solver/search.h"

namespace plenwick::solver::detail {

inline constexpr std::uint32_t kNoParent = 0xFFFFFFFFu;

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

// A guess of how far the board is from a win: higher is farther.
int estimate(const Board& board);

// One search from a root: the states stored so far, their table and the open list, best first.
class BestFirst {
 public:
  BestFirst(const Board& root, const SolveLimits& limits);

  // Goes on until it has stored `pauseAt` positions (nothing then; it may go a few children
  // beyond), a win, `limit` positions or a cancel (`unknown`), or no position left.
  std::optional<Verdict> run(std::size_t pauseAt, std::size_t limit);

  std::size_t stored() const { return nodes_.size(); }

  SearchOutcome finish(Verdict verdict);

 private:
  bool cancelRequested() const;
  // Stores and opens each child of the node that was not seen before. The verdict when the
  // search ends here: a win, or no room for another state.
  std::optional<Verdict> expand(std::uint32_t current);
  // The new state's node number.
  std::uint32_t store(const Key& key, std::uint64_t hash, std::uint32_t parent, const BoardMove& move);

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

}  // namespace plenwick::solver::detail
