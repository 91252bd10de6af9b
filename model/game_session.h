#pragma once
// The model of one game screen, from its build until it is left: the table, the moves the
// player makes, undo, score, clock, the counters and the victory. The screen animates and
// draws; it asks this class what is allowed and tells it what the player did:
//   build the screen        construct (counts the deal, checks the saved game, shuffles)
//   600 ms later            deal(), then realignCards()
//   1500 ms after the deal  realignCards(), writeDealRecord()
//   every change            realignCards(); when it reports `won`, gameOver()
//   100 ms after each move  saveGame(false)
//   every second            tick()
//   before leaving          leave()
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/setting_value.h"
#include "model/deal.h"
#include "model/game_options.h"
#include "model/game_service_port.h"
#include "model/move_rules.h"
#include "model/pick_up.h"
#include "model/saved_game.h"
#include "model/table.h"
#include "model/undo_history.h"

namespace plenwick::model {

// Whether a won game is the player's: a game the demo played counts no win, streak or result.
enum class WinCount { counted, notCounted };

struct FoundationMove {
  int cardIndex = 0;
  int column = 0;
  int slot = 0;

  bool operator==(const FoundationMove&) const = default;
};

struct RealignResult {
  std::vector<int> exposed;  // column cards that opened in this pass
  int pointsEarned = 0;      // exposure points added to the score
  bool gameCounted = false;  // `games` grew in this pass
  bool won = false;          // the victory is to start now
  TablePickUp pickUp;
};

enum class LeaveBy { backKey, menu, restart, newGame };

class GameSession {
 public:
  // Builds the screen's model: seeds the random source, counts the deal, reads and checks
  // "lastGame" (an unusable record is cleared and a new game will be dealt), reads the
  // settings, creates the 52 cards in the deck and shuffles them, and sets the starting
  // score and clock. `warnAvailableMoves` is raised when a run over the move limit is dropped.
  GameSession(SettingsPort& settings, std::uint32_t seed,
              std::function<void()> warnAvailableMoves = {});

  bool isResumed() const { return resumed_.has_value(); }
  const GameOptions& options() const { return options_; }
  const Table& table() const { return table_; }
  const UndoHistory& undoHistory() const { return undo_; }
  // The same source that shuffled, for the screen's other random choices.
  DealRandom& random() { return random_; }

  // Before the deal step of a new game: deal this order of the deck instead (a deal the solver
  // has won). Ignored for a resumed game, after the deal, and for an order that is not the 52 cards.
  void replaceDeck(const std::vector<int>& deck);
  // The deal step: deals a new game and returns its cards in dealing order, or lays out the
  // saved game and returns nothing. Runs once.
  std::vector<DealtCard> deal();
  // Writes the record once the deal has settled: a new deal's position right after the deal
  // to "restartGame", a resumed game as it stands to "lastGame".
  void writeDealRecord();
  // Writes the table with the current time and score ("score" 0 in cumulative Vegas). A won
  // game is never written to "lastGame".
  void saveGame(bool isRestart);

  // The cards lie where their deal put them: a new deal before its first move (or undone back
  // to it), or a resumed game that is its deal's restart record (a restart before a move).
  bool atDealStart() const;

  int countAvailableMoves() const;
  MoveCapacity capacity() const { return countCapacity(table_, options_.columns); }

  // Drops the card, with every card on it, on column 1..columns. Returns whether it moved.
  bool dropOnColumn(int cardIndex, int target);
  // Drops a single card (a pile's top) on stash slot 1..8. Returns whether it moved.
  bool dropOnStash(int cardIndex, int slot);
  // Sends the column's top card to its foundation; returns that foundation, or nothing
  // (and one more failure of the column) when none takes it.
  std::optional<int> doubleTap(int columnNumber);
  // Four sweeps over columns 1..8, double-tapping each column top until a column has failed
  // twice. Returns the moves made, one undo step each.
  std::vector<FoundationMove> bgDoubleTap();

  bool canUndo() const;
  // Takes the newest step back; returns it so the cards can glide and the deal sound play
  // once per card.
  std::optional<UndoStep> undo();

  // The re-evaluation pass: exposure update and its points, the games counter, the win test
  // and which cards can be picked up.
  RealignResult realignCards();

  // One clock tick; the clock stands still from the victory on. Returns whether it moved.
  bool tick();
  std::int64_t time() const { return time_; }
  std::string clockText() const;
  std::int64_t score() const { return score_; }
  bool isScoreShown() const { return model::isScoreShown(options_.scoring); }

  // Counts the win, clears the saved game, carries the Vegas score and reports the results to
  // the game service (nullptr when not signed in). Runs once, and only on a won table; the
  // bonus goes into the reported results, not into score(). A win not counted (the demo's) only
  // clears the saved game and carries the Vegas score: no win, no streak, nothing reported.
  std::optional<VictoryResults> gameOver(GameServicePort* signedInService, const GameServiceIds& ids = {},
                                         WinCount count = WinCount::counted);
  bool fireworksActive() const { return fireworksActive_; }

  // Bookkeeping of leaving the screen: cumulative Vegas stores its score; the back key, a
  // restart and a new game end the winning streak.
  void leave(LeaveBy how);

 private:
  bool moveAndRecord(const PileRef& from, std::size_t count, const PileRef& to);
  bool isRunFrom(int cardIndex) const;
  std::int64_t recordScore() const;  // "score" 0 in cumulative Vegas, which carries its own

  SettingsPort& settings_;
  std::function<void()> warnAvailableMoves_;
  DealRandom random_;
  GameOptions options_;
  std::optional<SavedGame> resumed_;
  std::optional<SavedGame> dealRecord_;  // a new deal's position right after the deal
  Table table_;
  UndoHistory undo_;
  std::int64_t score_ = 0;
  std::int64_t time_ = 0;
  std::array<int, kColumnCount> skipColumn_{};
  bool dealt_ = false;
  bool gameCounted_ = false;
  bool fireworksActive_ = false;
};

}  // namespace plenwick::model
