#pragma once
// The search's own compact form of a position: card bytes (cardIndex 1..52, 0 for none) in
// fixed arrays, the foundations as a count per suit, and a 64-byte canonical key in which
// the order of the columns and of the cells does not matter.
#include <array>
#include <cstdint>
#include <vector>

namespace plenwick::solver::detail {

inline constexpr int kMaxColumns = 8;
inline constexpr int kCells = 4;
inline constexpr int kSuits = 4;
inline constexpr int kMaxColumnCards = 52;
inline constexpr int kUnlimited = 999;

using CardByte = std::uint8_t;

constexpr int suitOf(int card) { return (card - 1) / 13; }          // 0 hearts .. 3 spades
constexpr int nominalOf(int card) { return (card - 1) % 13 + 1; }   // 1 the Two .. 13 the Ace
constexpr bool isRedCard(int card) { return suitOf(card) < 2; }
// Place on the foundation: the Ace 1, the Two 2, ... the King 13; a table, as the search asks
// it of every card it looks at.
inline constexpr auto kHomeRanks = [] {
  std::array<std::uint8_t, 53> rank{};
  for (int card = 1; card <= 52; ++card) rank[card] = static_cast<std::uint8_t>(nominalOf(card) == 13 ? 1 : nominalOf(card) + 1);
  return rank;
}();
inline int homeRank(int card) { return kHomeRanks[card]; }

// The model's continuation rule in table form, [upper][lower] for card bytes 0..52 (0 never
// continues nor is continued): inline, as the move generator asks it at every step.
inline constexpr auto kContinues = [] {
  std::array<std::array<bool, 53>, 53> value{};
  for (int upper = 1; upper <= 52; ++upper) {
    for (int lower = 1; lower <= 52; ++lower) {
      value[upper][lower] = nominalOf(upper) == nominalOf(lower) - 1 && nominalOf(lower) != 13 &&
                            isRedCard(upper) != isRedCard(lower);
    }
  }
  return value;
}();

// The model's continuation rule: upper may lie on lower in a column.
inline bool cardContinues(int upper, int lower) { return kContinues[upper][lower]; }

// Whether a card that may go to its foundation can never be needed elsewhere, given how many
// cards each suit has home: nothing can lie on an Ace or a Two, and from the Three up every card
// that could lie on it (and, one step further, on those) is home already. Such a card is sent
// home at once; no win is lost by it.
bool isSafeHome(int card, const std::array<std::uint8_t, kSuits>& home);

enum class Where : std::uint8_t { column, cell, foundation };
// Where a move puts its card, named so that it survives reordering columns and cells.
enum class Dest : std::uint8_t { onCard, emptyColumn, cell, foundation };

// A move of the search: `count` cards based on `card` from one place to another.
struct BoardMove {
  Where fromKind = Where::column;
  std::uint8_t fromIndex = 0;  // column or cell number, or the suit for a foundation
  Dest dest = Dest::onCard;
  std::uint8_t toIndex = 0;    // column, cell or suit
  std::uint8_t count = 1;
  CardByte card = 0;
  CardByte targetCard = 0;     // for onCard: the column top the run goes on
};

// A move as the node keeps it: the card, and where it went.
struct StoredMove {
  CardByte card = 0;
  Dest dest = Dest::onCard;
  CardByte targetCard = 0;
};

using Key = std::array<std::uint64_t, 8>;

struct Board {
  int columns = 8;
  bool unlimitedMove = false;
  std::array<std::uint8_t, kMaxColumns> length{};
  std::array<std::array<CardByte, kMaxColumnCards>, kMaxColumns> column{};
  std::array<CardByte, kCells> cell{};
  std::array<std::uint8_t, kSuits> home{};

  CardByte top(int c) const { return length[c] ? column[c][length[c] - 1] : 0; }
  int emptyColumns() const;
  int emptyCells() const;
  // (F + 1) * 2^E, no limit from three empty columns on or with `unlimited_move`.
  int moveLimit() const;
  // Length of the column's top run: cards that each continue the card under them. Inline:
  // the move generator asks it of every column of every board.
  int runLength(int c) const {
    const int n = length[c];
    if (n == 0) return 0;
    const CardByte* cards = column[c].data();
    int run = 1;
    while (run < n && kContinues[cards[n - run]][cards[n - run - 1]]) ++run;
    return run;
  }
  bool isWon() const;
  // Every column is one run: the cards can then go home in order of rank, so it is won.
  bool isSorted() const;
  bool canGoHome(int card) const { return homeRank(card) == home[suitOf(card)] + 1; }
  // The cards that may go home next, one per suit not yet home, marked by card byte: for
  // asking canGoHome of many cards at once.
  std::array<bool, 53> nextHome() const;
  // The top card of the suit's foundation, or 0.
  CardByte foundationTop(int suit) const;

  void apply(const BoardMove& move);
  // Sends safe cards home until none is left; returns how many went. `sent`, when given,
  // gets the cards in the order they went.
  int autoplay(std::vector<CardByte>* sent = nullptr);
  // The same after `move` on a board that had none left to send: only a card sent home or a
  // card uncovered can let another go (a card taken back off its foundation never can).
  int autoplayAfter(const BoardMove& move);

  Key key() const;
  static Board fromKey(const Key& key, int columns, bool unlimitedMove);
};

std::uint64_t hashKey(const Key& key);

// Every move the rules allow, without the ones that only reorder columns or cells (a run to a
// second empty column, a card to a second empty cell, a whole column to an empty one, a card
// from cell to cell) and without taking a safe card off its foundation; without
// `takeFromFoundations`, no card leaves a foundation at all.
void generateMoves(const Board& board, std::vector<BoardMove>& out, bool takeFromFoundations = true);

}  // namespace plenwick::solver::detail
