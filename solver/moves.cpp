// Move generation of the search's board, in a fixed order so that the search is repeatable.
#include <algorithm>

#include "solver/board.h"

namespace plenwick::solver::detail {

namespace {

// The cards that may lie on each card, as bits by card byte (none on an empty place).
constexpr auto kTakes = [] {
  std::array<std::uint64_t, 53> takes{};
  for (int lower = 1; lower <= 52; ++lower) {
    for (int upper = 1; upper <= 52; ++upper) {
      if (kContinues[upper][lower]) takes[lower] |= std::uint64_t{1} << upper;
    }
  }
  return takes;
}();

// What the generator asks of every column, worked out once per board.
struct Tops {
  std::array<CardByte, kMaxColumns> card{};
  std::array<std::uint8_t, kMaxColumns> run{};
  // Per column, the cards that may go on its top, as bits by card byte; and all of them.
  std::array<std::uint64_t, kMaxColumns> takes{};
  std::uint64_t takenAnywhere = 0;
  int emptyColumn = -1;
  int emptyCell = -1;
};

Tops topsOf(const Board& board) {
  Tops tops;
  for (int c = 0; c < board.columns; ++c) {
    tops.card[c] = board.top(c);
    tops.run[c] = static_cast<std::uint8_t>(board.runLength(c));
    tops.takes[c] = kTakes[tops.card[c]];
    tops.takenAnywhere |= tops.takes[c];
    if (board.length[c] == 0 && tops.emptyColumn < 0) tops.emptyColumn = c;
  }
  for (int i = 0; i < kCells && tops.emptyCell < 0; ++i) {
    if (board.cell[i] == 0) tops.emptyCell = i;
  }
  return tops;
}

// A single card (from a cell or a foundation) onto every column top it continues and into the
// first empty column.
void singleCardToColumns(const Board& board, const Tops& tops, Where fromKind, int fromIndex, CardByte card,
                         std::vector<BoardMove>& out) {
  for (int t = 0; tops.takenAnywhere >> card & 1 && t < board.columns; ++t) {
    if (tops.takes[t] >> card & 1) {
      out.push_back({fromKind, static_cast<std::uint8_t>(fromIndex), Dest::onCard,
                     static_cast<std::uint8_t>(t), 1, card, tops.card[t]});
    }
  }
  if (tops.emptyColumn >= 0) {
    out.push_back({fromKind, static_cast<std::uint8_t>(fromIndex), Dest::emptyColumn,
                   static_cast<std::uint8_t>(tops.emptyColumn), 1, card, 0});
  }
}

void columnMoves(const Board& board, const Tops& tops, int s, int limit, std::vector<BoardMove>& out) {
  const int n = board.length[s];
  const CardByte top = tops.card[s];
  const auto from = static_cast<std::uint8_t>(s);
  if (board.canGoHome(top)) {
    out.push_back({Where::column, from, Dest::foundation, static_cast<std::uint8_t>(suitOf(top)), 1, top, 0});
  }
  const int run = std::min<int>(tops.run[s], limit);
  // Along the run each card may go on at most the two tops that take it: find those first,
  // then list the moves by target column.
  std::array<std::uint8_t, kMaxColumns> depthOnto{};
  bool anyOnto = false;
  for (int depth = 1; depth <= run; ++depth) {
    const CardByte base = board.column[s][n - depth];
    if (!(tops.takenAnywhere >> base & 1)) continue;
    for (int t = 0; t < board.columns; ++t) {
      if (tops.takes[t] >> base & 1) {
        depthOnto[t] = static_cast<std::uint8_t>(depth);
        anyOnto = true;
      }
    }
  }
  for (int t = 0; anyOnto && t < board.columns; ++t) {
    const int depth = depthOnto[t];
    if (depth == 0) continue;
    out.push_back({Where::column, from, Dest::onCard, static_cast<std::uint8_t>(t),
                   static_cast<std::uint8_t>(depth), board.column[s][n - depth], tops.card[t]});
  }
  if (tops.emptyColumn >= 0) {
    for (int depth = 1; depth <= run; ++depth) {
      if (depth == n) break;  // the whole column: only the columns' order would change
      out.push_back({Where::column, from, Dest::emptyColumn, static_cast<std::uint8_t>(tops.emptyColumn),
                     static_cast<std::uint8_t>(depth), board.column[s][n - depth], 0});
    }
  }
  if (tops.emptyCell >= 0) {
    out.push_back({Where::column, from, Dest::cell, static_cast<std::uint8_t>(tops.emptyCell), 1, top, 0});
  }
}

}  // namespace

void generateMoves(const Board& board, std::vector<BoardMove>& out, bool takeFromFoundations) {
  out.clear();
  const Tops tops = topsOf(board);
  const int limit = board.moveLimit();
  for (int i = 0; i < kCells; ++i) {
    const CardByte card = board.cell[i];
    if (card == 0) continue;
    if (board.canGoHome(card)) {
      out.push_back({Where::cell, static_cast<std::uint8_t>(i), Dest::foundation,
                     static_cast<std::uint8_t>(suitOf(card)), 1, card, 0});
    }
    singleCardToColumns(board, tops, Where::cell, i, card, out);
  }
  for (int s = 0; s < board.columns; ++s) {
    if (board.length[s] > 0) columnMoves(board, tops, s, limit, out);
  }
  // Taking a card back off its foundation, when it could still be needed as a base.
  for (int suit = 0; takeFromFoundations && suit < kSuits; ++suit) {
    const CardByte card = board.foundationTop(suit);
    if (card == 0) continue;
    std::array<std::uint8_t, kSuits> without = board.home;
    --without[suit];
    if (isSafeHome(card, without)) continue;
    singleCardToColumns(board, tops, Where::foundation, suit, card, out);
    if (tops.emptyCell >= 0) {
      out.push_back({Where::foundation, static_cast<std::uint8_t>(suit), Dest::cell,
                     static_cast<std::uint8_t>(tops.emptyCell), 1, card, 0});
    }
  }
}

}  // namespace plenwick::solver::detail
