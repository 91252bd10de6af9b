// plenwick-solve's command line, and the tool itself on a saved game and on bad input.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "model/saved_game.h"
#include "solver/winnable_deal.h"
#include "tools/solve/options.h"

namespace plenwick::solve_tool {
namespace {

TEST(SolveToolOptions, ReadsSeedColumnsCapAndARecord) {
  const auto seeded = parseOptions({"--seed", "42", "--columns", "6", "--cap", "500", "--unlimited-move", "--quiet"});
  ASSERT_EQ(seeded.error(), "");
  const Options& options = seeded.value();
  // An empty optional is unequal to any number, so this checks both that the seed was given and
  // that it is 42.
  EXPECT_EQ(options.seed, 42u);
  EXPECT_EQ(options.columns, 6);
  EXPECT_EQ(options.maxStates, 500u);
  EXPECT_TRUE(options.unlimitedMove);
  EXPECT_TRUE(options.quiet);

  const auto record = parseOptions({"game.json"});
  ASSERT_EQ(record.error(), "");
  EXPECT_EQ(record.value().input, "game.json");
  EXPECT_FALSE(record.value().seed.has_value());
}

TEST(SolveToolOptions, BadCommandLinesSayWhatIsWrong) {
  // Each expected text is only a fragment of the message. The column cases 4 and 9 lie just
  // outside the accepted range on either side.
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--seed"}, "--seed needs a value"},
      {{"--seed", "x1"}, "--seed takes a whole number"},
      {{"--columns", "4"}, "--columns takes 5, 6, 7 or 8"},
      {{"--columns", "9"}, "--columns takes 5, 6, 7 or 8"},
      {{"--cap", "0"}, "--cap takes a positive whole number"},
      {{"--frobnicate"}, "unknown option --frobnicate"},
      {{"a.json", "b.json"}, "only one record"},
      {{"--seed", "3", "a.json"}, "either --seed or a record"},
  };
  for (const auto& c : cases) {
    const auto parsed = parseOptions(c.args);
    // Stops at an accepted command line, since there is then no message to search.
    ASSERT_FALSE(parsed.ok()) << c.says;
    EXPECT_NE(parsed.error().find(c.says), std::string::npos) << parsed.error();
  }
}

struct ToolRun {
  int status = -1;
  std::string output;
};

// The shell runs the command, so a test can redirect input with "<". Errors are merged into the
// same output, which lets the tests search for messages the tool writes to standard error.
ToolRun runTool(const std::string& arguments) {
  const std::string command = std::string(PLENWICK_SOLVE_BINARY) + " " + arguments + " 2>&1";
  // The deleter closes the pipe if reading throws; the normal path closes it by hand to get the
  // status.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  ToolRun run;
  std::array<char, 4096> buffer{};
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) run.output.append(buffer.data(), n);
  // release() gives up ownership first, otherwise the deleter would close the pipe a second time.
  const int status = pclose(pipe.release());
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The process id keeps test runs at the same time from sharing a file. The caller removes it.
std::string writeFile(const std::string& name, const std::string& text) {
  const auto path = std::filesystem::temp_directory_path() / ("plenwick-solve-test-" + std::to_string(getpid()) + name);
  // The temporary stream is flushed and closed at the end of this statement, so the tool finds the
  // whole text.
  std::ofstream(path) << text;
  return path.string();
}

TEST(SolveTool, SolvesASavedGameFromAFileAndFromStandardInput) {
  const model::Table table = solver::dealtTable(3, 7);
  const std::string record = model::encodeSavedGame(model::recordOf(table, 12, 40));
  const std::string file = writeFile("game.json", record);
  // No --columns is passed, so the tool must work out the column count from the record's piles.
  const ToolRun fromFile = runTool(file);
  EXPECT_EQ(fromFile.status, 0);
  EXPECT_NE(fromFile.output.find("verdict: winnable"), std::string::npos) << fromFile.output;
  EXPECT_NE(fromFile.output.find("  1. "), std::string::npos);
  // With no record named, the tool reads standard input, which the shell fills from the same file.
  const ToolRun fromStdin = runTool("--quiet < " + file);
  EXPECT_NE(fromStdin.output.find("verdict: winnable"), std::string::npos) << fromStdin.output;
  EXPECT_EQ(fromStdin.output.find("  1. "), std::string::npos) << "quiet lists no moves";
  std::filesystem::remove(file);
}

TEST(SolveTool, RefusesBadInputWithAMessage) {
  // JSON cut off in the middle of a list: the file opens, but decoding fails.
  const std::string notJson = writeFile("bad.json", "{\"stack\": [");
  const ToolRun bad = runTool(notJson);
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.output.find("not a saved game"), std::string::npos) << bad.output;
  std::filesystem::remove(notJson);

  const ToolRun missing = runTool("/nonexistent/game.json");
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.output.find("cannot read"), std::string::npos) << missing.output;

  // A wrong option prints its message and then the usage text, with status 2; --help prints the
  // same text with status 0.
  const ToolRun usage = runTool("--columns 3");
  EXPECT_EQ(usage.status, 2);
  EXPECT_NE(usage.output.find("usage: plenwick-solve"), std::string::npos);

  const ToolRun help = runTool("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("--seed N"), std::string::npos);
}

TEST(SolveTool, ASeedGivesTheGamesDealAndItsVerdict) {
  const ToolRun won = runTool("--seed 22 --columns 5 --quiet");
  EXPECT_NE(won.output.find("verdict: winnable"), std::string::npos) << won.output;
  // "verdict: not winnable" does not contain "verdict: winnable", so the two searches cannot be
  // mistaken for each other.
  const ToolRun lost = runTool("--seed 1 --columns 5 --quiet");
  EXPECT_NE(lost.output.find("verdict: not winnable"), std::string::npos) << lost.output;
  // The same deal as the lost one, but with room for only 5 positions: the search ends before it
  // can prove anything, so the verdict must be unknown, not a loss.
  const ToolRun capped = runTool("--seed 1 --columns 5 --cap 5");
  EXPECT_NE(capped.output.find("verdict: unknown"), std::string::npos) << capped.output;
  EXPECT_NE(capped.output.find("effort: 5 positions stored"), std::string::npos) << capped.output;
}

}  // namespace
}  // namespace plenwick::solve_tool
