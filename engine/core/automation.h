#pragma once
// The automation commands: one command a line, each answered with a JSON record.
#include <functional>
#include <istream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/automation_host.h"
#include "engine/core/runtime.h"

namespace eng {

// How far the commands reach: a run is driven in steps a person could follow, and a mistyped
// number is refused rather than run for hours.
inline constexpr double kMaxWaitMs = 600000;      // one wait: ten minutes of app time
inline constexpr int kMaxTapCount = 100;          // taps of one tap command
inline constexpr double kMaxDragMs = 60000;       // one drag: a minute
inline constexpr double kMaxCoordinate = 100000;  // content units either side of the origin

// The longest command line: far beyond any command, short enough that a stream of bytes without
// line breaks (/dev/zero) cannot fill the memory. A longer line is refused by its number and the
// rest of it skipped; past kMaxSkippedBytes of one line the input is taken for no command stream.
inline constexpr std::size_t kMaxLineBytes = 64 * 1024;
inline constexpr std::size_t kMaxSkippedBytes = 16 * 1024 * 1024;
// Of a word that an error shows, at most this many bytes.
inline constexpr std::size_t kMaxShownWordBytes = 64;

// What reading one command line found.
enum class LineRead { Line, TooLong, NotCommands, End };
// Reads the next line (without its "\n") into `line`, at most kMaxLineBytes.
LineRead readCommandLine(std::istream& in, std::string& line);
// The word as an error may show it: cut to kMaxShownWordBytes.
std::string shownWord(const std::string& word);

// JSON text that is valid whatever the strings hold: bytes that are not UTF-8 become U+FFFD.
std::string jsonText(const nlohmann::json& j, int indent = -1);

struct CommandResult {
  bool ok = true;
  std::string error;
  nlohmann::json data = nlohmann::json::object();
  bool quit = false;
  nlohmann::json toJson() const;
};

// One command line split into words; words[0] is the command's name.
struct CommandLine {
  std::string text;  // the whole line, for commands that take the rest of it as it is
  std::vector<std::string> words;
  std::size_t argCount() const { return words.size() - 1; }
};

// One command: its name, its usage (the error for arguments it cannot take) and what it does.
// A handler returns `Command::badUsage()` when the arguments do not fit.
struct Command {
  std::string name;
  std::string usage;
  std::function<CommandResult(const CommandLine&)> run;
  static CommandResult badUsage() { return {.ok = false}; }
};

class Automation {
 public:
  Automation(Runtime& runtime, AutomationHost& host);

  // Adds a member to every dump, e.g. the app's globals or the table.
  void addDumpProvider(const std::string& key, std::function<nlohmann::json()> fn) { providers_[key] = std::move(fn); }

  // Runs one line: a blank line or a "#" comment does nothing; an unknown command or arguments
  // that do not fit fail with the command's usage.
  CommandResult execute(const std::string& line);
  const std::vector<Command>& commands() const { return commands_; }
  // The app's own commands, beside the engine's.
  void addCommand(Command command) { commands_.push_back(std::move(command)); }
  Runtime& runtime() const { return rt_; }
  nlohmann::json dump() const;
  static nlohmann::json dumpTree(const DisplayObject& o);

 private:
  Runtime& rt_;
  AutomationHost& host_;
  std::map<std::string, std::function<nlohmann::json()>> providers_;
  std::vector<Command> commands_;

  // the table, in automation_commands.cpp
  std::vector<Command> inputCommands();
  std::vector<Command> deviceCommands();
  std::vector<Command> runCommands();
};

// Runs a script's lines; dumps go to `out`, errors (naming their line) to `log`. Returns the
// number of failed commands.
int runScript(Automation& automation, std::istream& in, std::ostream& out, std::ostream& log, bool* quit);

// The control protocol: each command line is answered with one JSON line naming, on failure,
// the line's number. Fed line by line (the window feeds it between frames).
class ControlLoop {
 public:
  ControlLoop(Automation& automation, std::ostream& out) : automation_(automation), out_(out) {}
  // Runs and answers one line; false once the run should end (`quit`, or a quit request).
  bool answer(const std::string& line);
  // Answers a line too long to run, by its number.
  void refuseTooLong();

 private:
  Automation& automation_;
  std::ostream& out_;
  int number_ = 0;
};

// Reads commands from `in` and answers each with one JSON line on `out`, until the input ends or `quit`.
void runControl(Automation& automation, std::istream& in, std::ostream& out);

}  // namespace eng
