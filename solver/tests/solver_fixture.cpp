/*
 * Builds tables for the solver's tests and judges them with the model's own rules. A table comes
 * from a named layout, from random play after a deal, or from foundation tops taken off again.
 * modelMoves asks the model's check functions what is allowed and playOnTable carries a move out
 * without checking it; bruteForceWinnable joins the two into a search whose verdict can be held
 * against the solver's. SessionReplay instead sends moves through a game session, which must have
 * its settings written before it is made.
 */
#include "solver/tests/solver_fixture.h"

#include <unordered_set>

#include "solver/board.h"

namespace plenwick::solver::testing {

using model::PileRef;

// The suit is the last character and the rank is all before it, so "10H" splits into "10" and 'H'.
// Places in the two lists count from 1: a Two has nominal 1, an Ace 13. The text must not be
// empty, since back() needs a character.
int card(const std::string& text) {
  static const std::string kRanks[] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
  static const std::string kSuits = "HDCS";
  const std::string rank = text.substr(0, text.size() - 1);
  const auto suit = kSuits.find(text.back());
  for (int nominal = 1; nominal <= 13; ++nominal) {
    if (kRanks[nominal - 1] == rank && suit != std::string::npos) return model::cardIndexOf(static_cast<int>(suit) + 1, nominal);
  }
  // An unknown name fails the test without ending it, so a real card index is still returned for
  // the caller to go on with.
  ADD_FAILURE() << "no card " << text;
  return 1;
}

model::Table tableOf(const Layout& layout) {
  model::Table table;
  for (std::size_t c = 0; c < layout.columns.size(); ++c) {
    for (const std::string& name : layout.columns[c]) table.place(card(name), model::column(static_cast<int>(c) + 1));
  }
  for (std::size_t i = 0; i < layout.cells.size(); ++i) {
    table.place(card(layout.cells[i]), model::stashSlot(model::kFirstCell + static_cast<int>(i)));
  }
  // Runs after the columns and cells are filled, because a card still in the deck is how an
  // unnamed card is told. The Ace (13) goes first, then Two (1) up to King (12). A card forgotten
  // in the layout lands here too and makes its pile larger than `home` says, which fails the check
  // below.
  for (int lair = 1; lair <= 4; ++lair) {
    const PileRef foundation = model::stashSlot(model::foundationSlotOfSuit(lair));
    for (int nominal : {13, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}) {
      const int cardIndex = model::cardIndexOf(lair, nominal);
      if (table.card(cardIndex).position == model::PileKind::deck) table.place(cardIndex, foundation);
    }
    EXPECT_EQ(static_cast<int>(table.pile(foundation).size()), layout.home[static_cast<std::size_t>(lair - 1)])
        << "suit " << lair << " of the layout";
  }
  return table;
}

void SessionReplay::configure(int columns, bool unlimitedMove) {
  settings_.set("columns", std::int64_t{columns});
  settings_.set("unlimited_move", std::int64_t{unlimitedMove ? 1 : 0});
  settings_.set("undo", std::int64_t{2});
}

// The table reaches the session as a saved game, so the record must be in the settings before the
// session is built. The isResumed check catches a record that was not taken up, after which the
// replay would run on some other table.
SessionReplay::SessionReplay(const model::Table& table, int columns, bool unlimitedMove) {
  configure(columns, unlimitedMove);
  settings_.set(model::kLastGameKey, model::encodeSavedGame(model::recordOf(table, 0, 0)));
  session_ = std::make_unique<model::GameSession>(settings_, 1);
  EXPECT_TRUE(session_->isResumed());
  session_->deal();
}

SessionReplay::SessionReplay(std::uint32_t seed, int columns) {
  configure(columns, false);
  session_ = std::make_unique<model::GameSession>(settings_, seed);
  session_->deal();
}

// A drop names just the card, so the run lying from it must be exactly as long as the move says,
// or a different number of cards would travel. The pile is compared again after realignCards: a
// drop reported as done that leaves the card elsewhere counts as refused.
bool SessionReplay::drop(const SolverMove& move) {
  const model::Table& table = session_->table();
  if (table.card(move.cardIndex).pile() != move.from || table.runLengthFrom(move.cardIndex) != move.count) return false;
  const bool moved = move.to.kind == model::PileKind::stack ? session_->dropOnColumn(move.cardIndex, move.to.index)
                                                            : session_->dropOnStash(move.cardIndex, move.to.index);
  session_->realignCards();
  return moved && table.card(move.cardIndex).pile() == move.to;
}

// The result is also the index of the refused move, or moves.size() when all went through.
std::size_t SessionReplay::dropAll(const std::vector<SolverMove>& moves) {
  std::size_t accepted = 0;
  while (accepted < moves.size() && drop(moves[accepted])) ++accepted;
  return accepted;
}

bool SessionReplay::isWon() { return session_->realignCards().won; }

std::vector<SolverMove> modelMoves(const Position& position) {
  const model::Table& table = position.table;
  const int limit = model::countAvailableMoves(table, position.columns, position.unlimitedMove);
  std::vector<SolverMove> moves;
  // Tries one run against each target. The rules get a copy of its base card with the run length
  // filled in, so the table stays as it was.
  const auto ontoPiles = [&](int base, PileRef from, int count) {
    model::Card moving = table.card(base);
    moving.stackLen = count;
    for (int d = 1; d <= position.columns; ++d) {
      if (model::column(d) != from && model::checkValid(moving, table.top(model::column(d)), limit, {})) {
        moves.push_back({base, from, model::column(d), count});
      }
    }
    // Stash slots are offered single cards; a longer run is tried on columns alone.
    if (count != 1) return;
    for (int slot = 1; slot <= model::kStashSlotCount; ++slot) {
      if (model::stashSlot(slot) != from && model::checkValidStash(moving, table.top(model::stashSlot(slot)), slot)) {
        moves.push_back({base, from, model::stashSlot(slot), 1});
      }
    }
  };
  for (int c = 1; c <= position.columns; ++c) {
    const std::vector<int>& cards = table.pile(model::column(c));
    // Walks from the top card down until the run breaks. With four cards of which the upper three
    // form a run, k = 3, 2, 1 gives counts 1, 2, 3 and k = 0 breaks off. An empty column skips the
    // loop, as the test comes before the decrement.
    for (std::size_t k = cards.size(); k-- > 0;) {
      if (k + 1 < cards.size() && !model::continues(table.card(cards[k + 1]), table.card(cards[k]))) break;
      ontoPiles(cards[k], model::column(c), static_cast<int>(cards.size() - k));
    }
  }
  // Covers foundations as well as cells, so cards coming back off a foundation are among the
  // moves.
  for (int slot = 1; slot <= model::kStashSlotCount; ++slot) {
    if (const model::Card* top = table.top(model::stashSlot(slot))) ontoPiles(top->cardIndex, model::stashSlot(slot), 1);
  }
  return moves;
}

void playOnTable(model::Table& table, const SolverMove& move) {
  table.moveTop(move.from, static_cast<std::size_t>(move.count), move.to);
}

// The seed fixes the deal, while the moves draw on the caller's generator; repeating a position
// needs both in the same state.
Position playedPosition(std::uint32_t seed, int columns, int moves, std::mt19937& random) {
  Position position{dealtTable(seed, columns), columns, false};
  for (int n = 0; n < moves; ++n) {
    const std::vector<SolverMove> legal = modelMoves(position);
    if (legal.empty()) break;
    playOnTable(position.table, legal[std::uniform_int_distribution<std::size_t>(0, legal.size() - 1)(random)]);
  }
  return position;
}

Position smallPosition(int columns, int offCount, int cellCards, bool lowFirst, std::mt19937& random) {
  model::Table table;
  for (int lair = 1; lair <= 4; ++lair) {
    for (int nominal : {13, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}) {
      table.place(model::cardIndexOf(lair, nominal), model::stashSlot(model::foundationSlotOfSuit(lair)));
    }
  }
  std::vector<int> off;
  for (int n = 0; n < offCount; ++n) {
    const int slot = std::uniform_int_distribution<int>(1, 4)(random);
    const model::Card* top = table.top(model::stashSlot(slot));
    // A draw that hits an emptied foundation is skipped, so fewer than offCount cards may come
    // out.
    if (top == nullptr) continue;
    off.push_back(top->cardIndex);
    // Back to the deck for now, which bares the next lower card for later draws and keeps each
    // foundation unbroken from its Ace.
    table.place(top->cardIndex, model::deckPile());
  }
  std::shuffle(off.begin(), off.end(), random);
  if (lowFirst) {
    // Stable, so cards of equal rank keep their shuffled order.
    std::stable_sort(off.begin(), off.end(), [](int a, int b) { return detail::homeRank(a) < detail::homeRank(b); });
  }
  const int inCells = std::min(cellCards, model::kStashSlotCount - model::kFirstCell + 1);
  for (std::size_t k = 0; k < off.size(); ++k) {
    // With 10 cards off and 4 for the cells, k = 6 to 9 go there. Adding to k rather than
    // subtracting from the size avoids wrapping below zero when fewer cards are off than inCells;
    // then all go to cells.
    const bool toCell = k + static_cast<std::size_t>(inCells) >= off.size();
    const PileRef target = toCell ? model::stashSlot(model::kFirstCell + static_cast<int>(off.size() - 1 - k))
                                  : model::column(std::uniform_int_distribution<int>(1, columns)(random));
    table.place(off[k], target);
  }
  return {table, columns, false};
}

namespace {

// A card whose every possible use lies at home already; taking it back can only cost room.
bool takesASafeCardBack(const model::Table& table, const SolverMove& move) {
  if (move.from.kind != model::PileKind::stash || !model::isFoundation(move.from.index)) return false;
  std::array<std::uint8_t, 4> home{};
  for (int lair = 1; lair <= 4; ++lair) {
    home[static_cast<std::size_t>(lair - 1)] =
        static_cast<std::uint8_t>(table.pile(model::stashSlot(model::foundationSlotOfSuit(lair))).size());
  }
  // The rule is asked about the counts from before the card went home. Taking back 3H with three
  // hearts home asks with 2; if both black Twos are home the card is safe and the move is left
  // out.
  --home[static_cast<std::size_t>(table.card(move.cardIndex).lair - 1)];
  return detail::isSafeHome(move.cardIndex, home);
}

bool columnsAreRuns(const model::Table& table, int columns) {
  for (int c = 1; c <= columns; ++c) {
    const std::vector<int>& cards = table.pile(model::column(c));
    for (std::size_t k = 0; k + 1 < cards.size(); ++k) {
      if (!model::continues(table.card(cards[k + 1]), table.card(cards[k]))) return false;
    }
  }
  return true;
}

// The piles as text, columns and cells each in sorted order: tables that differ only in the
// order of their columns or of their cells are one position.
std::string keyOf(const model::Table& table, int columns) {
  std::vector<std::string> piles;
  for (int c = 1; c <= columns; ++c) {
    std::string pile;
    for (int cardIndex : table.pile(model::column(c))) pile += static_cast<char>(cardIndex);
    // The bar closes each pile. Without it, columns holding 5,6 and 7 would read the same as
    // columns holding 5 and 6,7.
    piles.push_back(pile + '|');
  }
  std::sort(piles.begin(), piles.end());
  std::string cells;
  for (int slot = model::kFirstCell; slot <= model::kStashSlotCount; ++slot) {
    const model::Card* top = table.top(model::stashSlot(slot));
    cells += static_cast<char>(top ? top->cardIndex : 0);
  }
  std::sort(cells.begin(), cells.end());
  std::string key = cells;
  // Foundations stay in slot order, since the slot tells the suit, and their size is enough
  // because they fill in rank order.
  for (int slot = 1; slot < model::kFirstCell; ++slot) key += static_cast<char>(table.pile(model::stashSlot(slot)).size());
  for (const std::string& pile : piles) key += pile;
  return key;
}

}  // namespace

std::optional<bool> bruteForceWinnable(const Position& start, std::size_t maxStates) {
  std::unordered_set<std::string> seen{keyOf(start.table, start.columns)};
  std::vector<model::Table> stack{start.table};
  while (!stack.empty()) {
    Position position{std::move(stack.back()), start.columns, start.unlimitedMove};
    stack.pop_back();
    if (model::isWon(position.table) || columnsAreRuns(position.table, start.columns)) return true;
    for (const SolverMove& move : modelMoves(position)) {
      if (takesASafeCardBack(position.table, move)) continue;
      model::Table next = position.table;
      playOnTable(next, move);
      // Marked as seen when pushed, not when popped, so no position is stacked twice.
      if (!seen.insert(keyOf(next, start.columns)).second) continue;
      // Counts every position met, the start included, even those still waiting on the stack.
      if (seen.size() > maxStates) return std::nullopt;
      stack.push_back(std::move(next));
    }
  }
  // Nothing is left to try and the limit was not passed, so the position is lost.
  return false;
}

}  // namespace plenwick::solver::testing
