#include "solver/state_set.h"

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

}  // namespace

Fingerprint fingerprintOf(const Board& board) {
  // Each column and cell is hashed on its own and the hashes are added: a sum does not care
  // about the order of its terms. The foundations follow from the rest.
  Fingerprint print{0x243F6A8885A308D3ull, 0x13198A2E03707344ull};
  for (int c = 0; c < board.columns; ++c) {
    const int n = board.length[c];
    if (n == 0) continue;
    std::uint64_t a = 0x9E3779B97F4A7C15ull, b = 0xC2B2AE3D27D4EB4Full;
    for (int k = 0; k < n; ++k) {
      a = (a ^ board.column[c][k]) * 0x100000001B3ull;
      b = (b + board.column[c][k]) * 0xFF51AFD7ED558CCDull;
    }
    print.high += mix(a);
    print.low += mix(b ^ static_cast<std::uint64_t>(n));
  }
  for (CardByte card : board.cell) {
    if (card == 0) continue;
    print.high += mix(0xA0761D6478BD642Full * card);
    print.low += mix(0xE7037ED1A0B428DBull + card);
  }
  if (print.high == 0 && print.low == 0) print.low = 1;
  return print;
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
