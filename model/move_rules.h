#pragma once
// Which moves the rules allow and how many cards may move from column to column at once.
#include <functional>
#include <optional>

#include "model/card.h"
#include "model/table.h"

namespace plenwick::model {

inline constexpr int kNoMoveLimit = 999;

// The columns in play: 5, 6 or 7 as set, any other value plays 8.
int columnsInPlay(long long columnsSetting);

struct MoveCapacity {
  int emptyColumns = 0;  // E: empty columns among 1..columns
  int emptyCells = 0;    // F: empty cells among stash slots 5..8
};

MoveCapacity countCapacity(const Table& table, int columns);

// The limit for E empty columns and F empty cells: (F + 1) * 2^E, no limit from three
// empty columns on.
int moveLimitFor(const MoveCapacity& capacity);

// The move limit of the table, lifted entirely by the `unlimited_move` setting.
int countAvailableMoves(const Table& table, int columns, bool unlimitedMove);

// Whether the run based on `card` (its `stackLen` long) may go on a column whose top card is
// `targetTop` (nullptr for an empty column). The limit is tested first: a run over the limit
// is refused with `warnAvailableMoves` even where the rank would not fit either.
bool checkValid(const Card& card, const Card* targetTop, int moveLimit,
                const std::function<void()>& warnAvailableMoves);

// Whether a single card may go on stash slot 1..8 whose top card is `slotTop` (nullptr when
// the slot is empty). Foundations build one suit from the Ace up to the King; a cell takes
// any card while it is empty.
bool checkValidStash(const Card& card, const Card* slotTop, int slot);

// The foundation that a double tap sends `card` to: foundations 4, 3, 2, 1 are tried in turn.
std::optional<int> doubleTapFoundation(const Table& table, const Card& card);

}  // namespace plenwick::model
