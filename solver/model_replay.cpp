/*
 * Turns a position into the search's compact board and turns a found path back into moves checked
 * by the model's rules. Two copies of the game run side by side: the table, which decides what is
 * legal, and the board, which picks the cards to send home. Each stored move is resolved against
 * the table as it stands, then goes through play(), which checks it, moves the cards, records the
 * move and repeats it on the board. If the two copies drifted apart, sendHome would choose cards
 * by a stale board.
 */
#include "solver/model_replay.h"

#include <algorithm>
#include <utility>

#include "model/move_rules.h"

namespace plenwick::solver {

using model::PileKind;
using model::PileRef;

namespace {

// Checks neighbouring pairs from `from` up to the top card; a single card has no pair and passes.
bool isRunUp(const model::Table& table, const std::vector<int>& cards, std::size_t from) {
  for (std::size_t k = from; k + 1 < cards.size(); ++k) {
    if (!model::continues(table.card(cards[k + 1]), table.card(cards[k]))) return false;
  }
  return true;
}

}  // namespace

detail::Board boardOf(const Position& position) {
  detail::Board board;
  board.columns = position.columns;
  board.unlimitedMove = position.unlimitedMove;
  const model::Table& table = position.table;
  for (int c = 0; c < position.columns; ++c) {
    for (int cardIndex : table.pile(model::column(c + 1))) {
      board.column[c][board.length[c]++] = static_cast<detail::CardByte>(cardIndex);
    }
  }
  for (int i = 0; i < detail::kCells; ++i) {
    const model::Card* card = table.top(model::stashSlot(model::kFirstCell + i));
    // 0 marks an empty cell.
    board.cell[i] = card ? static_cast<detail::CardByte>(card->cardIndex) : 0;
  }
  for (int suit = 0; suit < detail::kSuits; ++suit) {
    const int slot = model::foundationSlotOfSuit(suit + 1);
    // The board keeps just a count per suit: a foundation of five cards becomes 5, and the Ace-up
    // order that positionProblem checks tells which cards those are.
    board.home[suit] = static_cast<std::uint8_t>(table.pile(model::stashSlot(slot)).size());
  }
  return board;
}

bool isLegalMove(const Position& position, const SolverMove& move) {
  const model::Table& table = position.table;
  if (!model::Table::isCardIndex(move.cardIndex) || !model::isValidPile(move.to)) return false;
  // A copy, since stackLen is set on it below.
  model::Card moving = table.card(move.cardIndex);
  if (moving.pile() != move.from || move.from == move.to) return false;
  const std::vector<int>& cards = table.pile(move.from);
  const int length = table.runLengthFrom(move.cardIndex);
  // A move takes the card and the whole run above it, so a count that differs from the table's run
  // is refused.
  if (length != move.count) return false;
  if (move.from.kind == PileKind::stack) {
    if (!isRunUp(table, cards, cards.size() - static_cast<std::size_t>(length))) return false;
  } else if (move.from.kind != PileKind::stash || length != 1) {
    return false;
  }
  if (move.to.kind == PileKind::stack) {
    // With 6 columns in play, a move to column 7 stops here.
    if (move.to.index > position.columns) return false;
    moving.stackLen = length;
    const int limit = model::countAvailableMoves(table, position.columns, position.unlimitedMove);
    return model::checkValid(moving, table.top(move.to), limit, {});
  }
  return move.to.kind == PileKind::stash && length == 1 &&
         model::checkValidStash(moving, table.top(move.to), move.to.index);
}

// Checks before anything changes, so a refused move leaves the table, the list and the board as
// they were.
bool ModelReplay::play(const SolverMove& move) {
  if (!isLegalMove(position_, move)) return false;
  position_.table.moveTop(move.from, static_cast<std::size_t>(move.count), move.to);
  played_.push_back(move);
  mirror(move);
  return true;
}

void ModelReplay::mirror(const SolverMove& move) {
  detail::CardByte moved[detail::kMaxColumnCards];
  const int count = move.count;
  if (move.from.kind == PileKind::stack) {
    const int c = move.from.index - 1;
    // The length shrinks first, so it then indexes the lowest card taken: 7 cards less 3 gives 4,
    // and cards 4, 5 and 6 are copied.
    board_.length[c] = static_cast<std::uint8_t>(board_.length[c] - count);
    std::copy_n(&board_.column[c][board_.length[c]], count, moved);
  } else if (model::isFoundation(move.from.index)) {
    // Read before the count drops, because the count is what tells the top card.
    moved[0] = board_.foundationTop(model::suitOfFoundationSlot(move.from.index) - 1);
    --board_.home[detail::suitOf(moved[0])];
  } else {
    moved[0] = board_.cell[move.from.index - model::kFirstCell];
    board_.cell[move.from.index - model::kFirstCell] = 0;
  }
  if (move.to.kind == PileKind::stack) {
    const int c = move.to.index - 1;
    std::copy_n(moved, count, &board_.column[c][board_.length[c]]);
    board_.length[c] = static_cast<std::uint8_t>(board_.length[c] + count);
  } else if (model::isFoundation(move.to.index)) {
    ++board_.home[detail::suitOf(moved[0])];
  } else {
    board_.cell[move.to.index - model::kFirstCell] = moved[0];
  }
}

namespace {

// Every card that can go home does, in turn, until none can: on sorted columns, all of them.
void sendAllHome(detail::Board& board, std::vector<detail::CardByte>& sent) {
  // A card sent late in a pass may free one already passed over: with the Ace home, a 3 in the
  // first column waits for the 2 in the second, and goes in the next pass.
  for (bool again = true; again;) {
    again = false;
    for (int c = 0; c < board.columns; ++c) {
      while (board.length[c] > 0 && board.canGoHome(board.top(c))) {
        sent.push_back(board.top(c));
        ++board.home[detail::suitOf(board.top(c))];
        --board.length[c];
        again = true;
      }
    }
    for (detail::CardByte& card : board.cell) {
      if (card != 0 && board.canGoHome(card)) {
        sent.push_back(card);
        ++board.home[detail::suitOf(card)];
        card = 0;
        again = true;
      }
    }
  }
}

}  // namespace

bool ModelReplay::sendHome(bool safeOnly) {
  // Works on a copy, because play() mirrors each card onto board_ itself; sending them on board_
  // here would count them twice.
  detail::Board board = board_;
  sent_.clear();
  if (safeOnly) {
    board.autoplay(&sent_);
  } else {
    sendAllHome(board, sent_);
  }
  const model::Table& table = position_.table;
  // The order of sent_ matters: a card may be uncovered, or allowed home, by the one before it.
  for (const detail::CardByte cardIndex : sent_) {
    const model::Card& card = table.card(cardIndex);
    if (!play({cardIndex, card.pile(), model::stashSlot(model::foundationSlotOfSuit(card.lair)), 1})) return false;
  }
  return true;
}

// Finds the piles from the cards' present places, as a stored move names cards and a kind of
// target, not pile numbers. Legality is left to play().
std::optional<SolverMove> ModelReplay::resolve(const detail::StoredMove& stored) const {
  const model::Table& table = position_.table;
  const int cardIndex = stored.card;
  if (!model::Table::isCardIndex(cardIndex)) return std::nullopt;
  const model::Card& card = table.card(cardIndex);
  SolverMove move{cardIndex, card.pile(), {}, table.runLengthFrom(cardIndex)};
  switch (stored.dest) {
    case detail::Dest::onCard: move.to = table.card(stored.targetCard).pile(); break;
    case detail::Dest::emptyColumn:
      // Setting move.to ends the loop, so the leftmost empty column is taken.
      for (int i = 1; i <= position_.columns && move.to.kind != PileKind::stack; ++i) {
        if (table.pile(model::column(i)).empty()) move.to = model::column(i);
      }
      break;
    case detail::Dest::cell:
      for (int slot = model::kFirstCell; slot <= model::kStashSlotCount && move.to.kind != PileKind::stash; ++slot) {
        if (table.pile(model::stashSlot(slot)).empty()) move.to = model::stashSlot(slot);
      }
      break;
    case detail::Dest::foundation: move.to = model::stashSlot(model::foundationSlotOfSuit(card.lair)); break;
  }
  return move;
}

std::optional<std::vector<SolverMove>> ModelReplay::replay(const std::vector<detail::StoredMove>& path) {
  played_.clear();
  played_.reserve(path.size() + 52);  // every move of the path, and each card's move home
  // The search starts from a board whose safe cards are already home, so the path fits the table
  // only after the same step here.
  if (!sendHome(true)) return std::nullopt;
  for (const detail::StoredMove& stored : path) {
    const std::optional<SolverMove> move = resolve(stored);
    if (!move || !play(*move) || !sendHome(true)) return std::nullopt;
  }
  if (!sendHome(false) || !model::isWon(position_.table)) return std::nullopt;
  // Hands the list over without copying it. The table stays at the end of the path, so another
  // path from the start needs a new ModelReplay.
  return std::move(played_);
}

}  // namespace plenwick::solver
