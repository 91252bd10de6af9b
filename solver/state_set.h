#pragma once
// The positions a depth-first scan has met, kept as 128-bit fingerprints instead of whole keys:
// 16 bytes a position. The fingerprint does not depend on the order of the columns or of the
// cells, so it needs no canonical key. Two positions share one only by chance (about one in
// 10^25 at a million positions), which could at worst hide a position from the scan.
#include <array>
#include <cstdint>
#include <vector>

#include "solver/board.h"

namespace plenwick::solver::detail {

struct Fingerprint {
  std::uint64_t high = 0, low = 0;
  bool operator==(const Fingerprint&) const = default;
};

// A fingerprint's share of each column, kept by the depth-first scan so that a child's
// fingerprint is worked out from its parent's, anew only where the move changed a column.
struct ColumnPrints {
  std::array<std::uint64_t, kMaxColumns> high{}, low{};  // the sums of the cards' words
  std::array<std::uint64_t, kMaxColumns> mixedHigh{}, mixedLow{};
  std::uint64_t totalHigh = 0, totalLow = 0;  // the mixed shares added up
};

Fingerprint fingerprintOf(const Board& board);
Fingerprint fingerprintOf(const Board& board, ColumnPrints& prints);
// The same fingerprint as fingerprintOf(board), from the parent's: a move and the cards sent
// home after it only take cards off columns' tops and put cards on one column's top.
Fingerprint fingerprintFrom(const Board& board, const Board& parent, const ColumnPrints& parentPrints,
                            ColumnPrints& prints);

class StateSet {
 public:
  StateSet() : slots_(1 << 8) {}

  // Adds the fingerprint; false when it was there already.
  bool insert(const Fingerprint& print);
  std::size_t size() const { return count_; }
  std::size_t bytes() const { return slots_.capacity() * sizeof(Fingerprint); }

 private:
  void grow();

  // A slot whose both words are 0 is free; no fingerprint is made of two zero words.
  std::vector<Fingerprint> slots_;
  std::size_t count_ = 0;
};

}  // namespace plenwick::solver::detail
