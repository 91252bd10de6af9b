// What the game screen calls: the next hint, the winnable-deal finder and the background solver.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "solver/background_solver.h"
#include "solver/hint.h"
#include "solver/tests/solver_fixture.h"

namespace plenwick::solver::testing {
namespace {

TEST(Hint, AHintIsAlwaysAMoveTheGameScreenAccepts) {
  // One generator runs through all the rounds, so a change to what one round draws changes the
  // positions of every later round.
  std::mt19937 random(5);
  int hinted = 0;
  for (int round = 0; round < 40; ++round) {
    const int columns = 5 + round % 4;
    const Position position = playedPosition(static_cast<std::uint32_t>(100 + round), columns, round % 30, random);
    const Hint hint = nextHint(position, {.maxStates = 20000});
    SCOPED_TRACE("round " + std::to_string(round));
    // A hint carries a move exactly when the position is winnable; an unknown verdict gives none,
    // just as a lost one does.
    EXPECT_EQ(hint.move.has_value(), hint.verdict == Verdict::winnable);
    if (!hint.move) continue;
    ++hinted;
    // The move is judged twice, by the solver's own legality check on the table and by a session
    // that really plays it, so the two sets of rules cannot drift apart unnoticed.
    EXPECT_TRUE(isLegalMove(position, *hint.move));
    SessionReplay replay(position.table, columns);
    EXPECT_TRUE(replay.drop(*hint.move));
  }
  // If every round came out lost or unknown, the loop would pass without having tried a single
  // hint.
  EXPECT_GT(hinted, 0);
}

// Cells and foundations are both stash slots, so the pile kind alone would also count moves out of
// a cell; the index tells them apart.
bool takesFromAFoundation(const std::vector<SolverMove>& moves) {
  return std::any_of(moves.begin(), moves.end(), [](const SolverMove& m) {
    return m.from.kind == model::PileKind::stash && model::isFoundation(m.from.index);
  });
}

TEST(Hint, AWinTakesCardsOffTheFoundationsOnlyWhenNoOtherWinIsFound) {
  // Sparse tables, cards going home and coming back: the search meets take-backs often.
  std::mt19937 random(31);
  int wins = 0, keptOnly = 0;
  for (int round = 0; round < 200; ++round) {
    const Position position = smallPosition(5 + round % 4, 6 + round % 20, round % 5, round % 2 == 0, random);
    const SolveResult result = solve(position, {.maxStates = 20000});
    if (result.verdict != Verdict::winnable) continue;
    ++wins;
    SCOPED_TRACE("round " + std::to_string(round));
    SolveLimits keep{.maxStates = 20000};
    keep.takeFromFoundations = false;
    const bool keptWins = solve(position, keep).verdict == Verdict::winnable;
    // Adds 1 for a position that can be won without any take-back under the same cap.
    keptOnly += keptWins;
    // Only this direction is tested. When the restricted search finds no win it may just have met
    // its cap, and it proves no loss, so a take-back in the full result is then allowed.
    if (keptWins) {
      EXPECT_FALSE(takesFromAFoundation(result.moves));
    }
  }
  // Both floors keep the test from passing on an empty sample: the first asks for enough wins, the
  // second for enough positions where the rule applies.
  EXPECT_GT(wins, 20);
  EXPECT_GT(keptOnly, 20);
}

TEST(Hint, TheSearchForAWinWithoutTakeBacksStaysWithinTheCap) {
  // The same random seed and the same smallPosition arguments as in the test before give the same
  // 200 positions, known to be rich in take-backs.
  std::mt19937 random(31);
  int tookBack = 0;
  for (int round = 0; round < 200; ++round) {
    const Position position = smallPosition(5 + round % 4, 6 + round % 20, round % 5, round % 2 == 0, random);
    for (std::size_t cap : {300, 3000}) {
      SCOPED_TRACE("round " + std::to_string(round) + ", cap " + std::to_string(cap));
      const SolveResult result = solve(position, {.maxStates = cap});
      // The cap covers both searches in one sum; giving each of them the whole cap could store up
      // to 600 positions at a cap of 300.
      EXPECT_LE(result.effort.statesStored, cap);
      tookBack += result.verdict == Verdict::winnable && takesFromAFoundation(result.moves);
    }
  }
  EXPECT_GT(tookBack, 0) << "the wins should take cards back now and then";
}

TEST(Hint, ALostPositionGivesNoMoveAndSaysSo) {
  const Position lost{tableOf({.columns = {{"AH", "2H"}, {"3H", "10H"}, {"4H", "JH"}, {"5H", "QH"}, {"KH"}},
                               .cells = {"6H", "7H", "8H", "9H"},
                               .home = {0, 13, 13, 13}}),
                      5, false};
  const Hint hint = nextHint(lost);
  // The missing move alone would not tell a proved loss from a search that gave up, so the verdict
  // is checked as well.
  EXPECT_EQ(hint.verdict, Verdict::notWinnable);
  EXPECT_FALSE(hint.move.has_value());
}

// The shuffle draws from the caller's generator and leaves it advanced. The deal finder then goes
// on from that point, so the order of the two calls is part of the result.
std::vector<int> shuffledDeck(model::DealRandom& random) {
  model::Table table;
  model::shuffleDeck(table.deckOrder(), random);
  return table.deckOrder();
}

TEST(WinnableDeal, OneSeedGivesOneWonDeal) {
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    model::DealRandom first(seed), second(seed);
    const WinnableDeal a = findWinnableDeal(shuffledDeck(first), first, 5, false);
    const WinnableDeal b = findWinnableDeal(shuffledDeck(second), second, 5, false);
    ASSERT_TRUE(a.won) << "seed " << seed;
    EXPECT_EQ(a.deck, b.deck);
    EXPECT_EQ(a.shuffles, b.shuffles);
    // The next draw shows whether both generators ended in the same state; a finder that drew a
    // different number of times would change the deals that come after it.
    EXPECT_EQ(first.between(0, 1 << 30), second.between(0, 1 << 30)) << "the source goes on alike";
    // The replay starts from the deck that was found, not from the seed, because after a reshuffle
    // the seed's first deal is no longer the one solved.
    SessionReplay replay(tableOfDeck(a.deck, 5), 5);
    EXPECT_EQ(replay.dropAll(a.solution.moves), a.solution.moves.size());
    EXPECT_TRUE(replay.isWon());
  }
}

TEST(WinnableDeal, EveryBuiltInDeckIsWonAtItsColumnsWithAndWithoutTheMoveLimit) {
  for (int columns = model::kMinColumns; columns <= model::kColumnCount; ++columns) {
    for (std::uint64_t pick = 0; pick < 12; ++pick) {
      SCOPED_TRACE(std::to_string(columns) + " columns, pick " + std::to_string(pick));
      const std::vector<int> deck = provenWinnableDeck(columns, pick);
      // A win under the move limit stays a win without it, but the search then has more moves to
      // try and could meet its cap, so both settings are solved.
      for (bool unlimited : {false, true})
        EXPECT_EQ(solve({tableOfDeck(deck, columns), columns, unlimited}).verdict, Verdict::winnable);
    }
  }
}

TEST(WinnableDeal, AWonFirstDeckIsKeptAndALostOneReshuffled) {
  model::DealRandom random22(22);  // its 5-column deal is won
  const std::vector<int> deck22 = shuffledDeck(random22);
  const WinnableDeal kept = findWinnableDeal(deck22, random22, 5, false);
  EXPECT_TRUE(kept.won);
  EXPECT_EQ(kept.shuffles, 0);
  EXPECT_EQ(kept.deck, deck22);

  model::DealRandom random1(1);  // its 5-column deal is lost
  const std::vector<int> deck1 = shuffledDeck(random1);
  const WinnableDeal reshuffled = findWinnableDeal(deck1, random1, 5, false);
  EXPECT_TRUE(reshuffled.won);
  EXPECT_GT(reshuffled.shuffles, 0);
  EXPECT_NE(reshuffled.deck, deck1);

  model::DealRandom again(1);
  // The same seed gives deck1 again. With no reshuffle allowed, the finder hands back the deck it
  // was given, marked as not won.
  const WinnableDeal none = findWinnableDeal(shuffledDeck(again), again, 5, false, {.maxShuffles = 0});
  EXPECT_FALSE(none.won);
  EXPECT_EQ(none.deck, deck1);
}

// Polls as the event thread would, once per (short) frame, until an answer comes.
std::optional<BackgroundAnswer> pollUntilAnswer(BackgroundSolver& solver) {
  // The wait is bounded: 3600 polls with 5 ms between them make at least 18 seconds, after which
  // the caller gets no answer instead of hanging.
  for (int frame = 0; frame < 60 * 60; ++frame) {
    if (auto answer = solver.poll()) return answer;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return std::nullopt;
}

TEST(BackgroundSolver, AnswersWhatTheSolverAnswersByPolling) {
  BackgroundSolver background;
  const Position position{dealtTable(4, 7), 7, false};
  const std::uint64_t ticket = background.check(position);
  const std::optional<BackgroundAnswer> answer = pollUntilAnswer(background);
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->ticket, ticket);
  // The solver is deterministic, so the worker's answer can be compared with a direct call move by
  // move.
  const SolveResult direct = solve(position);
  EXPECT_EQ(answer->result.verdict, direct.verdict);
  EXPECT_EQ(answer->result.moves, direct.moves);
  // An answer is handed out once; the next poll finds nothing.
  EXPECT_FALSE(background.poll().has_value());
}

TEST(BackgroundSolver, ANewerQuestionCancelsTheOlderOne) {
  BackgroundSolver background;
  // A 5-column deal whose search runs long before it gives up.
  const std::uint64_t slow = background.check({dealtTable(62, 5), 5, false}, {.maxStates = 50000000});
  // Asked while the first search still has up to 50 million positions to go. The first answer
  // polled must already be this one, so nothing from the older question may come before it.
  const std::uint64_t quick = background.check({dealtTable(1, 8), 8, false});
  const std::optional<BackgroundAnswer> answer = pollUntilAnswer(background);
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->ticket, quick);
  EXPECT_NE(answer->ticket, slow);
  EXPECT_EQ(answer->result.verdict, Verdict::winnable);
}

TEST(BackgroundSolver, CancelDropsTheAnswerAndFreesTheWorker) {
  BackgroundSolver background;
  background.check({dealtTable(62, 5), 5, false}, {.maxStates = 50000000});
  EXPECT_TRUE(background.busy());
  background.cancel();
  // Cancelling is a request: the search looks at its flag only now and then, so the worker may
  // stay busy for a while after the call.
  for (int frame = 0; frame < 60 * 60 && background.busy(); ++frame) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(background.busy());
  EXPECT_FALSE(background.poll().has_value());

  // An answer given but not yet polled is forgotten too.
  background.check({dealtTable(1, 8), 8, false});
  // This time the search is left to finish and is not polled, so its answer is lying ready when
  // cancel comes.
  for (int frame = 0; frame < 60 * 60 && background.busy(); ++frame) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  background.cancel();
  EXPECT_FALSE(background.poll().has_value());
}

// A worker that is no longer busy has its answer ready: the first poll after it takes it (the
// automation's settle waits for busy() to end and then runs one frame).
TEST(BackgroundSolver, OnceNotBusyTheNextPollHasTheAnswer) {
  BackgroundSolver background;
  const Position position{dealtTable(1, 8), 8, false};
  int missed = 0;
  for (int question = 0; question < 300; ++question) {
    background.check(position);
    // Spins without sleeping so that the poll follows the end of busy() as closely as possible. A
    // pause here would hide a gap between the worker going idle and its answer being ready, and
    // the 300 rounds give such a gap many chances to show.
    while (background.busy()) {
    }
    if (!background.poll().has_value()) ++missed;
  }
  EXPECT_EQ(missed, 0) << "of 300 questions";
}

TEST(BackgroundSolver, FindsTheSameDealAsTheFinder) {
  model::DealRandom random(9), direct(9);
  const std::vector<int> deck = shuffledDeck(random);
  // Called only to advance `direct` by one shuffle, so that it stands where `random` stands; the
  // deck itself is the same and is dropped.
  shuffledDeck(direct);
  BackgroundSolver background;
  const std::uint64_t ticket = background.findDeal(deck, random, 5, false);
  std::optional<BackgroundAnswer> answer = pollUntilAnswer(background);
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->ticket, ticket);
  ASSERT_TRUE(answer->isDealSearch);
  const WinnableDeal expected = findWinnableDeal(deck, direct, 5, false);
  EXPECT_EQ(answer->deal.deck, expected.deck);
  EXPECT_TRUE(answer->deal.won);
  ASSERT_TRUE(answer->random.has_value());
  // The advanced generator comes back inside the answer, and its next draw must match that of a
  // finder run directly.
  EXPECT_EQ(answer->random->between(0, 1 << 30), direct.between(0, 1 << 30));
}

}  // namespace
}  // namespace plenwick::solver::testing
