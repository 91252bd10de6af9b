#pragma once
// Which column cards the player can pick up, and how each column card is shown.
#include <vector>

#include "model/table.h"

namespace plenwick::model {

enum class PickUpLook {
  plain,   // shown as is
  tinted,  // a run longer than the move limit: red tint, still draggable so the drop warns
  dimmed,  // below the run: cannot be picked up
};

struct CardPickUp {
  int cardIndex = 0;
  PickUpLook look = PickUpLook::plain;
  bool canDrag = false;
  bool canDoubleTap = false;  // only a column's top card
};

struct TablePickUp {
  // Columns 1..8, each listed from its bottom card to its top card; empty columns and
  // columns beyond those in play are empty lists.
  std::vector<std::vector<CardPickUp>> columns;
  // The top card of every non-empty stash slot: draggable, never double-tapped.
  std::vector<int> stashTops;
};

// Walks each column in play from the top down: the top card is plain, every card that the
// card on it continues can be dragged (plain while the run up to the top fits `moveLimit`,
// tinted beyond it), and from the first card that breaks the run down, everything is dimmed.
TablePickUp classifyPickUp(const Table& table, int columns, int moveLimit);

}  // namespace plenwick::model
