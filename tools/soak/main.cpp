// plenwick-soak: starts the headless game again and again in one documents folder, plays a few
// legal moves and kills it with SIGKILL at a random moment. Before each start both databases
// must pass PRAGMA integrity_check; after it, a saved game must resume with its 52 cards, each
// once, and exactly as the last move the game had saved left it. Every round makes a move. Prints
// the count of each outcome and of the rounds that checked a saved move; exits 1 when any round
// failed or when most rounds checked none.
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/data/database.h"
#include "tools/common/child_process.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kNoon = "1766491200";  // one fixed day, so the intro plays only once
constexpr const char* kCheckedMove = "resumed the last saved move's table";

class Game {
 public:
  Game(const std::string& binary, const fs::path& root) {
    const plenwick::Child child = plenwick::startChild(
        {binary, "--headless", "--control", "-", "--size", "768x1024", "--now", kNoon, "--documents",
         (root / "docs").string(), "--caches", (root / "caches").string(), "--temp", (root / "tmp").string()},
        {.errorsFile = (root / "game-stderr.txt").string()});
    pid_ = child.pid;
    to_ = child.input;
    from_ = child.output;
  }
  ~Game() {
    kill(pid_, SIGKILL);
    std::fclose(to_);
    std::fclose(from_);
    waitpid(pid_, nullptr, 0);
  }

  pid_t pid() const { return pid_; }

  // The answer, or nothing once the game has gone (killed or crashed).
  std::optional<json> send(const std::string& command) {
    if (std::fputs((command + "\n").c_str(), to_) < 0 || std::fflush(to_) != 0) return std::nullopt;
    std::string line;
    int c;
    while ((c = std::fgetc(from_)) != EOF && c != '\n') line += static_cast<char>(c);
    if (c == EOF) return std::nullopt;
    return json::parse(line, nullptr, false);
  }

 private:
  pid_t pid_ = 0;
  FILE* to_ = nullptr;
  FILE* from_ = nullptr;
};

bool intact(const fs::path& file) {
  if (!fs::exists(file)) return true;
  eng::DbResult<eng::Database> db = eng::Database::open(file);
  if (!db.ok()) return false;
  const eng::DbRows rows = db.value().query("PRAGMA integrity_check").valueOr({});
  return rows.size() == 1 && rows[0][0] == eng::DbValue{"ok"};
}

std::optional<json> table(Game& game) {
  auto answer = game.send("dump");
  if (!answer || !answer->value("ok", false)) return std::nullopt;
  return (*answer)["dump"];
}

// Every card of the table, each once: the piles of the dumped table hold 52 distinct codes.
bool all52Once(const json& tableDump) {
  std::multiset<std::string> codes;
  for (const char* kind : {"stack", "stash"})
    for (const auto& pile : tableDump[kind])
      for (const auto& card : pile) codes.insert(card["code"].get<std::string>());
  return codes.size() == 52 && std::set<std::string>(codes.begin(), codes.end()).size() == 52;
}

std::string at(const json& spot, double dy = 0) {
  return std::to_string(spot["x"].get<double>()) + " " + std::to_string(spot["y"].get<double>() + dy);
}

// Taps the menu's start button where the dumped menu shows it.
bool startFromMenu(Game& game) {
  auto dump = table(game);
  if (!dump || !(*dump)["menu"].is_object()) return false;
  for (const auto& b : (*dump)["menu"]["buttons"])
    if (b["name"] == "start_game") return game.send("tap " + at(b)).has_value() && game.send("wait 4000").has_value();
  return false;
}

// The cards of each pile of a dumped table, by code: what a resumed game must show again.
json piles(const json& tableDump) {
  json out = json::array();
  for (const char* kind : {"stack", "stash"})
    for (const auto& pile : tableDump[kind]) {
      json codes = json::array();
      for (const auto& card : pile) codes.push_back(card["code"]);
      out.push_back(codes);
    }
  return out;
}

// The first column top and the first empty cell, or nothing when every cell is taken.
std::optional<std::pair<int, int>> cellMove(const json& t) {
  for (int cell = 4; cell < 8; ++cell) {
    if (!t["stash"][cell].empty()) continue;
    for (int column = 0; column < static_cast<int>(t["stack"].size()); ++column)
      if (!t["stack"][column].empty()) return std::pair{column, cell};
  }
  return std::nullopt;
}

// The piles once that card has moved into that cell.
json pilesAfter(const json& t, std::pair<int, int> move) {
  json after = piles(t);
  const json code = after[move.first].back();
  after[move.first].erase(after[move.first].size() - 1);
  after[t["stack"].size() + move.second].push_back(code);
  return after;
}

// A column's top card into an empty cell. While it is under way `promised` holds both the
// table before it and the one after it: the save of either may be the last one made.
bool moveToCell(Game& game, const json& t, std::vector<json>& promised) {
  const auto move = cellMove(t);
  if (!move) return false;
  const json& card = t["stack"][move->first].back();
  promised = {piles(t), pilesAfter(t, *move)};
  if (!game.send("drag " + at(card, -45) + " " + at(t["slotMarks"][move->second], -45) + " 200")) return false;
  return game.send("wait 400").has_value();
}

// One legal move: a column's top card into an empty cell; with every cell taken, a new deal (its
// question answered) and then that move on the fresh table. False once the game has gone.
bool playOneMove(Game& game, std::vector<json>& promised) {
  auto dump = table(game);
  if (!dump || !(*dump)["table"].is_object()) return false;
  if (cellMove((*dump)["table"])) return moveToCell(game, (*dump)["table"], promised);
  for (const auto& b : (*dump)["table"]["controls"]["buttons"]) {
    if (b["name"] != "new") continue;
    promised.clear();  // a new deal is not kept until its first move
    if (!game.send("tap " + at(b)) || !game.send("wait 300")) return false;
    const auto asked = table(game);
    if (!asked) return false;
    // "Start a new game?": the second button deals
    if ((*asked)["alert"].is_object() && !game.send("alert 2")) return false;
    if (!game.send("wait 4000")) return false;
    dump = table(game);
    if (!dump || !(*dump)["table"].is_object()) return false;
    const bool moved = moveToCell(game, (*dump)["table"], promised);
    if (!promised.empty()) promised.erase(promised.begin());  // the deal itself was never saved
    return moved;
  }
  return false;
}

// One start: check the files, resume or start a game, play, and be killed at a random moment.
// `promised` holds the tables the last save may have left (the one the game last answered after
// a move, or either side of a move under way): the next start must resume one of them exactly.
std::string round(const std::string& binary, const fs::path& root, std::mt19937& random,
                  std::vector<json>& promised) {
  for (const char* name : {"settings.db", "data.db"})
    if (!intact(root / "docs" / name)) return "integrity check failed";

  bool hadSaved = false;
  {
    eng::Database settings = eng::Database::open(root / "docs" / "settings.db").valueOr(eng::Database());
    const auto rows = settings.query(R"(SELECT "text" FROM settings WHERE "key" = 'lastGame')").valueOr({});
    hadSaved = !rows.empty() && std::holds_alternative<std::string>(rows.back()[0]) &&
               !std::get<std::string>(rows.back()[0]).empty();
  }

  Game game(binary, root);
  std::string outcome;
  if (!game.send("wait 2400")) return "no answer after the start";
  auto dump = table(game);
  if (!dump) return "no answer after the start";
  if ((*dump)["scene"] == "game") {
    if (!all52Once((*dump)["table"])) return "resumed without 52 cards once each";
    const json resumed = piles((*dump)["table"]);
    if (!promised.empty() && std::find(promised.begin(), promised.end(), resumed) == promised.end())
      return "a saved move was lost";
    outcome = promised.empty() ? "resumed" : kCheckedMove;
    promised = {resumed};  // what is saved now, until the next move
  } else {
    if (hadSaved) return "a saved game was not resumed";
    outcome = "no saved game";
    promised.clear();
    if (!game.send("wait 5000")) return "no answer in the intro";  // the intro, then the menu
    if (!startFromMenu(game)) return "the menu's start button did not answer";
  }

  // From here on the game may die at any moment; one round in four it dies right after its last
  // move was answered.
  const bool killAfterMoves = std::uniform_int_distribution<int>(0, 3)(random) == 0;
  std::uniform_int_distribution<int> delay(0, 600);
  const pid_t pid = game.pid();
  std::thread killer([pid, ms = killAfterMoves ? -1 : delay(random)] {
    if (ms < 0) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    kill(pid, SIGKILL);
  });
  const int moves = std::uniform_int_distribution<int>(1, 4)(random);
  for (int i = 0; i < moves; ++i) {
    if (!playOneMove(game, promised)) break;
    const auto after = table(game);
    if (!after) break;
    promised = {piles((*after)["table"])};  // answered after its save: this table and no other
  }
  if (killAfterMoves) kill(pid, SIGKILL);
  killer.join();
  return outcome;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: plenwick-soak BINARY ROUNDS [FOLDER]\n";
    return 2;
  }
  signal(SIGPIPE, SIG_IGN);  // a command sent to a game just killed must fail, not end the soak
  const std::string binary = argv[1];
  const int rounds = std::stoi(argv[2]);
  // Without a folder, one of its own, removed at the end.
  std::string made = (fs::temp_directory_path() / "plenwick-soak-XXXXXX").string();
  if (argc <= 3 && !mkdtemp(made.data())) return 2;
  const fs::path root = argc > 3 ? fs::path(argv[3]) : fs::path(made);
  fs::create_directories(root / "docs");
  std::mt19937 random(std::random_device{}());
  std::map<std::string, int> outcomes;
  int failures = 0;
  std::vector<json> promised;
  for (int i = 1; i <= rounds; ++i) {
    const std::string outcome = round(binary, root, random, promised);
    ++outcomes[outcome];
    if (outcome.rfind("resumed", 0) != 0 && outcome != "no saved game") {
      ++failures;
      std::cerr << "round " << i << ": " << outcome << "\n";
    }
    if (i % 50 == 0) std::cerr << "soak: " << i << " rounds\n";
  }
  std::cout << "soak: " << rounds << " rounds in " << root.string() << "\n";
  for (const auto& [outcome, count] : outcomes) std::cout << "  " << outcome << ": " << count << "\n";
  // Every round but the first can check the move the round before it saved; a soak where most
  // did not has checked nothing of what it claims.
  const int checked = outcomes[kCheckedMove];
  std::error_code ec;
  if (argc <= 3) fs::remove_all(root, ec);
  std::cout << "soak: " << checked << " of " << rounds << " rounds checked a saved move\n";
  if (rounds > 1 && checked * 2 <= rounds - 1) {
    std::cerr << "soak: only " << checked << " rounds checked a saved move; most should have\n";
    return 1;
  }
  return failures == 0 ? 0 : 1;
}
