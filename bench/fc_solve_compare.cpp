/*
 * Times this game's solver and Freecell Solver on the same numbered layouts and prints both side
 * by side. Layouts and the other solver's results come as text from shell commands through run().
 * ours() parses the layouts into tables and puts a clock around each solve, while theirs() works
 * its times out from the stamps the other program prints. Both give a Times, which print() sorts
 * and sums up; the closing ratios rely on that sorting, so they must come after it.
 */
#include "bench/fc_solve_compare.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "solver/solver.h"

namespace plenwick::bench {

namespace {

using Clock = std::chrono::steady_clock;

// Collects only what the command prints. A pipe that cannot be opened gives an empty text and the
// exit status is not looked at, so callers judge by the text alone.
std::string run(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string output;
  if (!pipe) return output;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get())) output.append(buffer, n);
  return output;
}

bool installed(const std::string& program) {
  // The shell prints the path or name of a command it finds, which contains the program's name,
  // and nothing for one it does not find.
  return run("command -v " + program + " 2>/dev/null").find(program) != std::string::npos;
}

// "JD", "TS", "AH": rank then suit, as make-microsoft-freecell-board -t prints them.
int cardIndexOfText(const std::string& text) {
  // The order of the letters sets the card's index, 13 to a suit and from 1 up, so that 0 can mean
  // an unreadable text. "2H" gives 0 * 13 + 0 + 1 = 1, "JD" gives 1 * 13 + 9 + 1 = 23 and "AS"
  // gives 3 * 13 + 12 + 1 = 52.
  static const std::string kRanks = "23456789TJQKA";
  static const std::string kSuits = "HDCS";
  if (text.size() != 2) return 0;
  const auto rank = kRanks.find(text[0]);
  const auto suit = kSuits.find(text[1]);
  if (rank == std::string::npos || suit == std::string::npos) return 0;
  return static_cast<int>(suit) * 13 + static_cast<int>(rank) + 1;
}

// The layout's eight lines, each a column from its bottom card up, as a table of this game.
bool readLayout(const std::string& text, model::Table& table) {
  std::istringstream lines(text);
  std::string line;
  int columnNumber = 0;
  while (std::getline(lines, line) && columnNumber < model::kColumnCount) {
    std::istringstream cards(line);
    std::string card;
    // Counted before the line's cards are read, so the first line fills column 1 and a blank line
    // still uses up a column.
    ++columnNumber;
    while (cards >> card) {
      const int cardIndex = cardIndexOfText(card);
      if (cardIndex == 0) return false;
      table.place(cardIndex, model::column(columnNumber));
    }
  }
  // Cards still in the deck pile mean that the text did not deal them all, so a cut-short or empty
  // output is refused.
  return table.pile(model::deckPile()).empty();
}

struct Times {
  std::vector<double> ms;
  int solved = 0;
};

// Takes the value at q of the way through, without interpolating: for ten times, 0.5 gives index 5
// and 0.99 gives 9.9, cut to 9. The min keeps a q of 1 inside the vector. The values must be
// sorted and there must be at least one.
double quantile(const std::vector<double>& sorted, double q) {
  return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(q * sorted.size()))];
}

void print(const char* who, Times& times, int deals) {
  // Sorts the caller's own vector; compareWithFcSolve takes its quantiles from it afterwards.
  std::sort(times.ms.begin(), times.ms.end());
  if (times.ms.empty()) return;
  const auto at = [&](double q) { return quantile(times.ms, q); };
  std::printf("  %-14s solved %4d/%d  median %8.3f ms  p90 %8.3f  p99 %8.3f  max %8.3f  total %8.1f ms\n", who,
              times.solved, deals, at(0.5), at(0.9), at(0.99), times.ms.back(),
              [&] { double s = 0; for (double v : times.ms) s += v; return s; }());
}

// The layouts are all read first: a program started between two solves would leave the
// caches cold for the next one, which fc-solve's own range run does not suffer either.
Times ours(int deals, std::size_t cap) {
  std::vector<model::Table> tables;
  for (int deal = 1; deal <= deals; ++deal) {
    model::Table table;
    if (!readLayout(run("make-microsoft-freecell-board -t " + std::to_string(deal)), table)) {
      std::printf("  layout %d could not be read\n", deal);
      // A layout left out has no time and cannot count as solved, yet the printed total of deals
      // still includes it.
      continue;
    }
    tables.push_back(table);
  }
  Times times;
  for (const model::Table& table : tables) {
    // Only the solve lies between the two clock readings; making and parsing the layouts is not
    // counted.
    const auto start = Clock::now();
    const solver::SolveResult result = solver::solve({table, 8, false}, {.maxStates = cap});
    times.ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    times.solved += result.verdict == solver::Verdict::winnable;
  }
  return times;
}

// freecell-solver-range-parallel-solve prints "Reached Board No. N at T" (seconds) as it
// finishes each board; the gaps between the stamps are the times per board.
Times theirs(int deals) {
  const std::string output =
      run("freecell-solver-range-parallel-solve 1 " + std::to_string(deals) + " 1 -l lg 2>&1");
  Times times;
  std::istringstream lines(output);
  std::string line;
  // Below zero means no stamp has been seen yet, so a board reported before any start gives no
  // time.
  double last = -1;
  int unsolved = 0;
  while (std::getline(lines, line)) {
    double stamp = 0;
    int board = 0;
    if (std::sscanf(line.c_str(), "Started at %lf", &stamp) == 1) {
      last = stamp;
    } else if (std::sscanf(line.c_str(), "Reached Board No. %d at %lf", &board, &stamp) == 2) {
      // A start at 10.00 and board 1 at 10.25 give 250 ms; board 2 at 10.30 then gives 50 ms, as
      // last moves on with each board.
      if (last >= 0) times.ms.push_back((stamp - last) * 1000.0);
      last = stamp;
    } else if (line.find("Unsolved") != std::string::npos || line.find("Intractable") != std::string::npos) {
      ++unsolved;
    }
  }
  // Each timed board counts as solved unless a line said otherwise.
  times.solved = static_cast<int>(times.ms.size()) - unsolved;
  return times;
}

}  // namespace

void compareWithFcSolve(int deals, std::size_t cap) {
  std::printf("Classic layouts 1..%d (make-microsoft-freecell-board), 8 columns\n", deals);
  if (!installed("make-microsoft-freecell-board") || !installed("freecell-solver-range-parallel-solve")) {
    std::printf("  skipped: Freecell Solver is not installed (Debian package freecell-solver-bin)\n");
    return;
  }
  std::printf("  ours plays them by this game's rules (nothing on an Ace or a Two, three empty columns lift\n"
              "  the move limit, an empty target column counts towards it, cards may leave the foundations);\n"
              "  fc-solve -l lg by FreeCell's\n");
  Times mine = ours(deals, cap), fc = theirs(deals);
  print("ours", mine, deals);
  print("fc-solve -l lg", fc, deals);
  // Without times on both sides there is no ratio, and quantile must not be given an empty vector.
  if (mine.ms.empty() || fc.ms.empty()) return;
  std::printf("  ours / fc-solve: median %.2f, p99 %.2f (at or below 1.00 is as fast or faster)\n",
              quantile(mine.ms, 0.5) / quantile(fc.ms, 0.5), quantile(mine.ms, 0.99) / quantile(fc.ms, 0.99));
}

}  // namespace plenwick::bench
