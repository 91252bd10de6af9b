/*
 * Runs one game from construction to victory, holding the table, score, clock and undo history
 * together. The constructor decides between resuming and dealing anew, and deal() acts on that
 * choice once. Player moves are checked against the rules and then pass through moveAndRecord,
 * which scores them and makes them undoable. realignCards re-evaluates the table after a change
 * and reports a win, on which gameOver must be called. From then on fireworksActive_ refuses
 * further moves, undo, clock ticks and "lastGame" saves.
 */
#include "model/game_session.h"

#include <algorithm>
#include <utility>

#include "model/exposure.h"
#include "model/statistics.h"

namespace plenwick::model {

// options_ is declared before undo_, so it is already read when undo_ takes its setting from it;
// keep that order in the class.
GameSession::GameSession(SettingsPort& settings, std::uint32_t seed,
                         std::function<void()> warnAvailableMoves)
    : settings_(settings),
      warnAvailableMoves_(std::move(warnAvailableMoves)),
      random_(seed),
      options_(GameOptions::read(settings)),
      undo_(options_.undo) {
  addOne(settings_, kDealsKey);
  // a game on the table keeps the columns it was dealt with; the setting shapes new deals
  const int settingColumns = options_.columns;
  options_.columns = savedGameColumns(settings_, settingColumns);
  // The record is read with its own column count, so options_.columns has to be set first. If no
  // usable record comes back, the next line returns to the player's setting.
  resumed_ = readSavedGame(settings_, kLastGameKey, options_.columns);
  if (!resumed_) options_.columns = settingColumns;
  // A resumed game shuffles too, though deal() then replaces the whole table with the record.
  shuffleDeck(table_.deckOrder(), random_);
  const std::optional<std::int64_t> recordScore =
      resumed_ ? std::optional<std::int64_t>(resumed_->score) : std::nullopt;
  score_ = startingScore(options_.scoring, asInt(settings_.get(kVegasScoreKey)), recordScore);
  time_ = resumed_ ? resumed_->time : 0;
}

void GameSession::replaceDeck(const std::vector<int>& deck) {
  if (dealt_ || resumed_) return;
  std::vector<int> sorted = deck;
  std::sort(sorted.begin(), sorted.end());
  // Sorted, the deck must read 1, 2, 3 and so on. A duplicate breaks this: two 5s and no 6 put a 5
  // where 6 is expected. The size is tested before the element is read, so a short deck is refused
  // without reading past its end.
  for (int i = 0; i < kCardCount; ++i)
    if (sorted.size() != static_cast<std::size_t>(kCardCount) || sorted[static_cast<std::size_t>(i)] != i + 1) return;
  table_.deckOrder() = deck;
}

namespace {
// The same cards in the same places, whatever the states and the clock.
bool samePlaces(const SavedGame& a, const SavedGame& b) {
  auto indexes = [](const SavedGame& g) {
    std::vector<std::vector<int>> piles;
    for (const auto* group : {&g.stack, &g.stash})
      for (const auto& pile : *group) {
        // Empty piles are kept as empty lists, so the same cards in a different column compare as
        // different.
        piles.emplace_back();
        for (const CardEntry& e : pile) piles.back().push_back(e.cardIndex);
      }
    return piles;
  };
  return indexes(a) == indexes(b);
}
}  // namespace

// A resumed game is compared with the stored restart record, a new one with the record deal() kept
// in memory. Time and score are passed as 0 because samePlaces ignores them.
bool GameSession::atDealStart() const {
  if (!dealt_) return false;
  const std::optional<SavedGame> start =
      resumed_ ? readSavedGame(settings_, kRestartGameKey, options_.columns) : dealRecord_;
  return start && samePlaces(recordOf(table_, 0, 0), *start);
}

std::vector<DealtCard> GameSession::deal() {
  if (dealt_) return {};
  dealt_ = true;
  if (resumed_) {
    table_ = tableFromRecord(*resumed_);
    return {};
  }
  std::vector<DealtCard> dealt = dealColumns(table_, options_.columns);
  // Taken before any move can be made, because writeDealRecord runs later and the player may have
  // moved cards by then.
  dealRecord_ = recordOf(table_, 0, recordScore());
  return dealt;
}

void GameSession::writeDealRecord() {
  if (!isResumed() && !dealRecord_) return;
  if (isResumed()) {
    saveGame(false);
    return;
  }
  // the position right after the deal, whatever was played since; the clock as it is now
  SavedGame record = *dealRecord_;
  record.time = time_;
  model::saveGame(settings_, record, options_.columns, true);
}

std::int64_t GameSession::recordScore() const {
  return options_.scoring == ScoringMode::cumulativeVegas ? 0 : score_;
}

void GameSession::saveGame(bool isRestart) {
  // gameOver clears the saved game, and a save still due after the last move would bring it back
  // without this test. Restart records are still written.
  if (!isRestart && fireworksActive_) return;
  model::saveGame(settings_, recordOf(table_, time_, recordScore()), options_.columns, isRestart);
}

int GameSession::countAvailableMoves() const {
  return model::countAvailableMoves(table_, options_.columns, options_.unlimitedMove);
}

// Checks each neighbouring pair from the card up to the top of its pile; a top card has no pair
// and passes.
bool GameSession::isRunFrom(int cardIndex) const {
  const std::vector<int>& cards = table_.pile(table_.card(cardIndex).pile());
  auto it = std::find(cards.begin(), cards.end(), cardIndex);
  for (; it != cards.end() && it + 1 != cards.end(); ++it) {
    if (!continues(table_.card(*(it + 1)), table_.card(*it))) return false;
  }
  return true;
}

bool GameSession::dropOnColumn(int cardIndex, int target) {
  if (fireworksActive_ || !Table::isCardIndex(cardIndex) || target < 1 || target > options_.columns) {
    return false;
  }
  const Card& moving = table_.card(cardIndex);
  // Kept as a value of its own, because the card's own pile changes with the move while the undo
  // step needs the source.
  const PileRef from = moving.pile();
  if (from.kind == PileKind::deck || from.kind == PileKind::deckout) return false;
  if (from.kind == PileKind::stash && !table_.isTop(cardIndex)) return false;
  if (!isRunFrom(cardIndex)) return false;
  const int length = table_.runLengthFrom(cardIndex);
  // checkValid compares the card's stackLen with the move limit, so the length must be stored
  // first; moving is a reference and sees the new value.
  table_.setStackLen(cardIndex, length);
  if (!checkValid(moving, table_.top(column(target)), countAvailableMoves(), warnAvailableMoves_)) {
    return false;
  }
  return moveAndRecord(from, static_cast<std::size_t>(length), column(target));
}

bool GameSession::dropOnStash(int cardIndex, int slot) {
  if (fireworksActive_ || !Table::isCardIndex(cardIndex) || slot < 1 || slot > kStashSlotCount) return false;
  const Card& moving = table_.card(cardIndex);
  const PileRef from = moving.pile();
  if (from.kind != PileKind::stack && from.kind != PileKind::stash) return false;
  // Cards go to the stash one at a time, so a card with others on it is refused before its run
  // length is set to 1.
  if (!table_.isTop(cardIndex)) return false;
  table_.setStackLen(cardIndex, 1);
  if (!checkValidStash(moving, table_.top(stashSlot(slot)), slot)) return false;
  return moveAndRecord(from, 1, stashSlot(slot));
}

std::optional<int> GameSession::doubleTap(int columnNumber) {
  if (fireworksActive_ || columnNumber < 1 || columnNumber > kColumnCount) return std::nullopt;
  const Card* topCard = table_.top(column(columnNumber));
  if (topCard == nullptr) return std::nullopt;
  const std::optional<int> slot = doubleTapFoundation(table_, *topCard);
  if (!slot) {
    // An empty column returns earlier and does not count as a failure; only a top card that no
    // foundation takes does.
    ++skipColumn_[static_cast<std::size_t>(columnNumber - 1)];
    return std::nullopt;
  }
  moveAndRecord(column(columnNumber), 1, stashSlot(*slot));
  return slot;
}

std::vector<FoundationMove> GameSession::bgDoubleTap() {
  std::vector<FoundationMove> moves;
  // Drops failures counted by the player's own double taps, which would otherwise make a column be
  // skipped too early.
  skipColumn_.fill(0);
  // A card sent up from one column can make room for another column's top, hence the repeated
  // sweeps. Each sweep moves at most one card per column. A column that fails in sweeps 1 and 2 is
  // left out of 3 and 4, and a success in between does not reset its count.
  for (int sweep = 0; sweep < 4; ++sweep) {
    for (int i = 1; i <= kColumnCount; ++i) {
      const Card* topCard = table_.top(column(i));
      if (topCard == nullptr || skipColumn_[static_cast<std::size_t>(i - 1)] >= 2) continue;
      const int cardIndex = topCard->cardIndex;
      if (const std::optional<int> slot = doubleTap(i)) moves.push_back({cardIndex, i, *slot});
    }
  }
  return moves;
}

bool GameSession::moveAndRecord(const PileRef& from, std::size_t count, const PileRef& to) {
  std::vector<int> moved = table_.moveTop(from, count, to);
  if (moved.empty()) return false;
  if (to.kind == PileKind::stash && isFoundation(to.index)) {
    for (int cardIndex : moved) {
      // A card earns its foundation points once. undo() leaves both the mark and the score alone,
      // so taking a card back and playing it again adds nothing.
      if (table_.card(cardIndex).isScored) continue;
      table_.setScored(cardIndex);
      score_ += foundationPoints(options_.scoring);
    }
  }
  // Moving the list into the history empties it, so this must come after the scoring loop.
  undo_.record({from, to, std::move(moved)});
  return true;
}

bool GameSession::canUndo() const { return !fireworksActive_ && undo_.canUndo(); }

std::optional<UndoStep> GameSession::undo() {
  if (!canUndo()) return std::nullopt;
  // A reference into the history, so the step is removed only after the table has moved its cards
  // back.
  const UndoStep& step = undo_.newest();
  const std::vector<int>& target = table_.pile(step.to);
  // The step's cards are the top of the pile they went to, unless the history went astray.
  if (target.size() < step.cards.size() ||
      !std::equal(step.cards.begin(), step.cards.end(), target.end() - static_cast<std::ptrdiff_t>(step.cards.size()))) {
    return std::nullopt;
  }
  table_.moveTop(step.to, step.cards.size(), step.from);
  return undo_.takeNewest();
}

RealignResult GameSession::realignCards() {
  RealignResult result;
  result.exposed = updateExposure(table_);
  result.pointsEarned = static_cast<int>(result.exposed.size()) * exposurePoints(options_.scoring);
  score_ += result.pointsEarned;
  result.pickUp = classifyPickUp(table_, options_.columns, countAvailableMoves());
  // The flag counts the game once per session, even if undo takes the foundations below three
  // cards and play brings them back.
  if (!gameCounted_ && foundationCardCount(table_) >= 3) {
    addOne(settings_, kGamesKey);
    gameCounted_ = true;
    result.gameCounted = true;
  }
  // Stays true on each pass over a won table until gameOver sets fireworksActive_.
  result.won = !fireworksActive_ && isWon(table_);
  return result;
}

bool GameSession::tick() {
  if (fireworksActive_) return false;
  ++time_;
  return true;
}

std::string GameSession::clockText() const { return model::clockText(time_); }

std::optional<VictoryResults> GameSession::gameOver(GameServicePort* signedInService, const GameServiceIds& ids,
                                                    WinCount count) {
  if (fireworksActive_ || !isWon(table_)) return std::nullopt;
  clearSavedGame(settings_);
  // Returns empty results rather than nullopt, so the caller can tell an uncounted win from a call
  // that was refused.
  if (count == WinCount::notCounted) {
    fireworksActive_ = true;
    if (options_.scoring == ScoringMode::cumulativeVegas) settings_.set(kVegasScoreKey, score_);
    return VictoryResults{};
  }
  // Both counters grow before victoryResults runs, since it compares the new values with its
  // thresholds.
  const std::int64_t wins = addOne(settings_, kWinsKey);
  const std::int64_t winsInRow = addOne(settings_, kWinsInRowKey);
  fireworksActive_ = true;
  if (options_.scoring == ScoringMode::cumulativeVegas) settings_.set(kVegasScoreKey, score_);
  const VictoryResults results =
      victoryResults(options_.scoring, applyWinBonus(score_, time_), wins, winsInRow, ids);
  if (signedInService != nullptr) sendVictoryResults(results, *signedInService);
  return results;
}

void GameSession::leave(LeaveBy how) {
  // The next session's starting score is worked out from this value, which is why the saved record
  // can hold 0 in this mode.
  if (options_.scoring == ScoringMode::cumulativeVegas) settings_.set(kVegasScoreKey, score_);
  if (how != LeaveBy::menu) settings_.set(kWinsInRowKey, std::int64_t{0});
}

}  // namespace plenwick::model
