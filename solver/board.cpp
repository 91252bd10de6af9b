/*
 * Plays moves on the compact board and turns boards into canonical keys and back. A search applies
 * a move, lets autoplayAfter send the safe cards home, and then looks the result up by key. The
 * key leaves out the foundations, the column count and the move rule: fromKey works out the first
 * from the cards absent and must be given the other two.
 */
#include "solver/board.h"

#include <algorithm>
#include <cstring>

namespace plenwick::solver::detail {

namespace {

int otherSuitOfColour(int suit) { return suit ^ 1; }  // hearts-diamonds, clubs-spades

}  // namespace

// A red Five, rank 5, needs both black suits home up to the Four and the other red suit up to the
// Three.
bool isSafeHome(int card, const std::array<std::uint8_t, kSuits>& home) {
  const int rank = homeRank(card);
  if (rank <= 2) return true;
  const int suit = suitOf(card);
  const int opposite = suit < 2 ? 2 : 0;
  if (std::min(home[opposite], home[opposite + 1]) < rank - 1) return false;
  return rank <= 3 || home[otherSuitOfColour(suit)] >= rank - 2;
}

int Board::emptyColumns() const {
  int count = 0;
  for (int c = 0; c < columns; ++c) count += length[c] == 0;
  return count;
}

int Board::emptyCells() const {
  int count = 0;
  for (CardByte card : cell) count += card == 0;
  return count;
}

int Board::moveLimit() const {
  const int empties = emptyColumns();
  if (unlimitedMove || empties >= 3) return kUnlimited;
  // Two empty cells and one empty column give (2 + 1) << 1 = 6 cards.
  return (emptyCells() + 1) << empties;
}

bool Board::isWon() const {
  for (std::uint8_t count : home) {
    if (count != 13) return false;
  }
  return true;
}

bool Board::isSorted() const {
  for (int c = 0; c < columns; ++c) {
    // An empty column passes as 0 == 0. Cells are not looked at, since a card there is free to go
    // at any time.
    if (runLength(c) != length[c]) return false;
  }
  return true;
}

std::array<bool, 53> Board::nextHome() const {
  std::array<bool, 53> next{};
  for (int suit = 0; suit < kSuits; ++suit) {
    // The Ace has the highest nominal, so an empty foundation waits for nominal 13; with one card
    // home the next is nominal 1, the Two.
    if (home[suit] < 13) next[suit * 13 + (home[suit] == 0 ? 13 : home[suit])] = true;
  }
  return next;
}

CardByte Board::foundationTop(int suit) const {
  const int count = home[suit];
  if (count == 0) return 0;
  const int nominal = count == 1 ? 13 : count - 1;
  return static_cast<CardByte>(suit * 13 + nominal);
}

// Checks no rules: the move must have been generated for this very board, as its indices and count
// are used as they stand. Cards taken off a column stay in the array as stale bytes; only length
// tells which ones count.
void Board::apply(const BoardMove& move) {
  CardByte moved[kMaxColumnCards];
  const int count = move.count;
  switch (move.fromKind) {
    case Where::column: {
      auto& from = column[move.fromIndex];
      std::uint8_t& n = length[move.fromIndex];
      std::memcpy(moved, &from[n - count], static_cast<std::size_t>(count));
      n = static_cast<std::uint8_t>(n - count);
      break;
    }
    case Where::cell:
      moved[0] = cell[move.fromIndex];
      cell[move.fromIndex] = 0;
      break;
    case Where::foundation:
      moved[0] = foundationTop(move.fromIndex);
      --home[move.fromIndex];
      break;
  }
  switch (move.dest) {
    case Dest::onCard:
    case Dest::emptyColumn: {
      std::uint8_t& n = length[move.toIndex];
      std::memcpy(&column[move.toIndex][n], moved, static_cast<std::size_t>(count));
      n = static_cast<std::uint8_t>(n + count);
      break;
    }
    case Dest::cell: cell[move.toIndex] = moved[0]; break;
    case Dest::foundation: ++home[suitOf(moved[0])]; break;
  }
}

int Board::autoplay(std::vector<CardByte>* sent) {
  int count = 0;
  // A card sent home can make one safe in a column already passed, hence another round. Each
  // repeat has sent at least one card, so the loop ends.
  for (bool again = true; again;) {
    again = false;
    for (int c = 0; c < columns; ++c) {
      while (length[c] > 0) {
        const CardByte card = top(c);
        if (!canGoHome(card) || !isSafeHome(card, home)) break;
        --length[c];
        ++home[suitOf(card)];
        ++count;
        if (sent) sent->push_back(card);
        again = true;
      }
    }
    for (CardByte& card : cell) {
      if (card != 0 && canGoHome(card) && isSafeHome(card, home)) {
        ++home[suitOf(card)];
        if (sent) sent->push_back(card);
        card = 0;
        ++count;
        again = true;
      }
    }
  }
  return count;
}

int Board::autoplayAfter(const BoardMove& move) {
  if (move.dest != Dest::foundation) {
    if (move.fromKind != Where::column) return 0;
    const CardByte uncovered = top(move.fromIndex);
    if (uncovered == 0 || !canGoHome(uncovered) || !isSafeHome(uncovered, home)) return 0;
  }
  return autoplay();
}

Key Board::key() const {
  // Room for a whole column array past the key's end: each column is copied whole (a copy
  // of fixed length is cheaper than one of the column's), and what lies past its cards is
  // overwritten by the next column or cleared at the end.
  std::array<std::uint8_t, 64 + kMaxColumnCards> bytes;
  // Sorted in descending order, so cells 0, 17, 3, 0 and 3, 0, 0, 17 both become 17, 3, 0, 0.
  std::array<CardByte, kCells> cells = cell;
  std::sort(cells.begin(), cells.end(), std::greater<>());
  std::memcpy(bytes.data(), cells.data(), kCells);
  // Columns by their bottom card, empty ones last.
  std::array<int, kMaxColumns> order{};
  int used = 0;
  for (int c = 0; c < columns; ++c) {
    if (length[c] == 0) continue;
    int at = used++;
    // Insertion sort; no two columns share a bottom card, so the order is never ambiguous.
    while (at > 0 && column[order[at - 1]][0] > column[c][0]) {
      order[at] = order[at - 1];
      --at;
    }
    order[at] = c;
  }
  std::size_t write = kCells;
  for (int k = 0; k < used; ++k) {
    const int c = order[k];
    std::memcpy(&bytes[write], column[c].data(), kMaxColumnCards);
    write += length[c];
    bytes[write++] = 0;  // the zero after the cards ends the column
  }
  // The buffer starts uninitialised, and leftovers would make equal positions differ. At most 4
  // cells, 52 cards and 8 end marks are written, which is exactly 64 bytes.
  std::memset(&bytes[write], 0, 64 - write);
  Key key;
  std::memcpy(key.data(), bytes.data(), sizeof key);
  return key;
}

// Columns and cells come back in the key's order, not that of the board it was made from, so
// indices do not carry over between the two.
Board Board::fromKey(const Key& key, int columns, bool unlimitedMove) {
  std::array<std::uint8_t, 64> bytes{};
  std::memcpy(bytes.data(), key.data(), bytes.size());
  Board board;
  board.columns = columns;
  board.unlimitedMove = unlimitedMove;
  std::array<int, kSuits> present{};
  for (int i = 0; i < kCells; ++i) {
    board.cell[i] = bytes[i];
    if (bytes[i]) ++present[suitOf(bytes[i])];
  }
  std::size_t read = kCells;
  for (int c = 0; c < columns && read < bytes.size(); ++c) {
    while (read < bytes.size() && bytes[read] != 0) {
      const CardByte card = bytes[read++];
      board.column[c][board.length[c]++] = card;
      ++present[suitOf(card)];
    }
    // Steps over the end mark; in the cleared tail each step reads another zero and leaves an
    // empty column.
    ++read;
  }
  // Whatever is not in play must be home: a suit with 4 cards on the board has 9 on its
  // foundation. This holds only for a full deck of 52.
  for (int s = 0; s < kSuits; ++s) board.home[s] = static_cast<std::uint8_t>(13 - present[s]);
  return board;
}

std::uint64_t hashKey(const Key& key) {
  std::uint64_t hash = 0x9E3779B97F4A7C15ull;
  for (std::uint64_t word : key) {
    hash ^= word;
    hash *= 0xBF58476D1CE4E5B9ull;
    // Multiplying carries changes only towards the high bits; the shift brings them down to the
    // low ones, from which StateTable picks its slot.
    hash ^= hash >> 31;
  }
  return hash;
}

}  // namespace plenwick::solver::detail
