#include "solver/state_set.h"

#include <algorithm>
#include <array>

namespace plenwick::solver::detail {

namespace {

std::uint64_t mix(std::uint64_t x) {
  x ^= x >> 30;
  x *= 0xBF58476D1CE4E5B9ull;
  x ^= x >> 27;
  x *= 0x94D049BB133111EBull;
  x ^= x >> 31;
  return x;
}

// A random word for each card at each height in a column, two sets for the two halves; and
// each card's share in a cell (none for an empty one).
struct CardWords {
  std::array<std::array<std::uint64_t, 53>, kMaxColumnCards> high{}, low{};
  std::array<std::uint64_t, 53> cellHigh{}, cellLow{};
  CardWords() {
    std::uint64_t seed = 0x243F6A8885A308D3ull;
    for (int k = 0; k < kMaxColumnCards; ++k) {
      for (int card = 0; card <= 52; ++card) {
        high[k][card] = mix(seed += 0x9E3779B97F4A7C15ull);
        low[k][card] = mix(seed += 0x9E3779B97F4A7C15ull);
      }
    }
    for (int card = 1; card <= 52; ++card) {
      cellHigh[card] = mix(high[kMaxColumnCards - 1][card]);
      cellLow[card] = mix(low[kMaxColumnCards - 1][card]);
    }
  }
};

const CardWords kWords;

// A column's share is the sum of its cards' words, each by height, mixed; the shares of the
// columns are added, and a sum does not care about the order of its terms. A cell holds a card
// as a column of one would, at a height no column reaches. The foundations follow from the rest.
Fingerprint finish(const Board& board, const ColumnPrints& prints) {
  Fingerprint print{0x243F6A8885A308D3ull + prints.totalHigh, 0x13198A2E03707344ull + prints.totalLow};
  for (CardByte card : board.cell) {
    print.high += kWords.cellHigh[card];
    print.low += kWords.cellLow[card];
  }
  if (print.high == 0 && print.low == 0) print.low = 1;
  return print;
}

struct Words {
  std::uint64_t high = 0, low = 0;
};

// The words of the column's cards from height `from` up to below `to`, added up.
Words wordsOf(const Board& board, int c, int from, int to) {
  Words words;
  for (int k = from; k < to; ++k) {
    words.high += kWords.high[k][board.column[c][k]];
    words.low += kWords.low[k][board.column[c][k]];
  }
  return words;
}

void mixColumn(const Board& board, int c, ColumnPrints& prints) {
  const bool empty = board.length[c] == 0;
  prints.totalHigh -= prints.mixedHigh[c];
  prints.totalLow -= prints.mixedLow[c];
  prints.mixedHigh[c] = empty ? 0 : mix(prints.high[c]);
  prints.mixedLow[c] = empty ? 0 : mix(prints.low[c]);
  prints.totalHigh += prints.mixedHigh[c];
  prints.totalLow += prints.mixedLow[c];
}

}  // namespace

Fingerprint fingerprintOf(const Board& board) {
  ColumnPrints prints;
  return fingerprintOf(board, prints);
}

Fingerprint fingerprintOf(const Board& board, ColumnPrints& prints) {
  prints = {};
  for (int c = 0; c < board.columns; ++c) {
    const Words words = wordsOf(board, c, 0, board.length[c]);
    prints.high[c] = words.high;
    prints.low[c] = words.low;
    mixColumn(board, c, prints);
  }
  return finish(board, prints);
}

Fingerprint fingerprintFrom(const Board& board, const Board& parent, const ColumnPrints& parentPrints,
                            ColumnPrints& prints) {
  prints = parentPrints;
  for (int c = 0; c < board.columns; ++c) {
    const int was = parent.length[c], now = board.length[c];
    if (was == now && (now == 0 || board.column[c][now - 1] == parent.column[c][now - 1])) continue;
    // the cards below the lower of the two heights stayed where they were
    const int kept = std::min(was, now);
    const Words gone = wordsOf(parent, c, kept, was), added = wordsOf(board, c, kept, now);
    prints.high[c] += added.high - gone.high;
    prints.low[c] += added.low - gone.low;
    mixColumn(board, c, prints);
  }
  return finish(board, prints);
}

bool StateSet::insert(const Fingerprint& print) {
  if ((count_ + 1) * 4 > slots_.size() * 3) grow();
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = print.high & mask;; i = (i + 1) & mask) {
    Fingerprint& slot = slots_[i];
    if (slot == print) return false;
    if (slot.high == 0 && slot.low == 0) {
      slot = print;
      ++count_;
      return true;
    }
  }
}

void StateSet::grow() {
  std::vector<Fingerprint> old(slots_.size() * 2);
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (const Fingerprint& print : old) {
    if (print.high == 0 && print.low == 0) continue;
    std::size_t i = print.high & mask;
    while (slots_[i].high != 0 || slots_[i].low != 0) i = (i + 1) & mask;
    slots_[i] = print;
  }
}

}  // namespace plenwick::solver::detail
