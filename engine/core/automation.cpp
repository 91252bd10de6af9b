/*
 * Turns lines of text into commands and their results back into text. readCommandLine() bounds
 * what is read, and execute() splits the line and runs the matching entry of the command table.
 * Two drivers sit on top: runScript() prints just the dumps and logs failures by line number,
 * while ControlLoop answers with a JSON record per line. Both count refused lines too, go on after
 * a failed command, and stop on a quit result or once the runtime has been asked to quit.
 */
#include "engine/core/automation.h"

#include <cmath>
#include <sstream>

namespace eng {

std::string jsonText(const nlohmann::json& j, int indent) {
  return j.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

nlohmann::json answerJson(const CommandResult& result) {
  if (!result.ok()) return {{"ok", false}, {"error", result.error()}};
  const nlohmann::json& data = result.value().data;
  nlohmann::json j = data.is_object() ? data : nlohmann::json::object();
  // Set last, so that a member of the data named "ok" cannot change the verdict.
  j["ok"] = true;
  return j;
}

namespace {
double round3(double v) { return std::round(v * 1000.0) / 1000.0; }
}  // namespace

// Walks the group recursively, children in their stored order. Hidden objects are listed as well,
// so a reader has to look at isVisible.
nlohmann::json Automation::dumpTree(const DisplayObject& o) {
  nlohmann::json j;
  j["kind"] = kindName(o.kind());
  std::string name = o.dumpName();
  if (!name.empty()) j["name"] = name;
  j["x"] = round3(o.x);
  j["y"] = round3(o.y);
  j["width"] = round3(o.width());
  j["height"] = round3(o.height());
  j["xScale"] = round3(o.xScale);
  j["yScale"] = round3(o.yScale);
  j["rotation"] = round3(o.rotation);
  j["alpha"] = round3(o.alpha);
  j["isVisible"] = o.isVisible;
  Bounds b = o.contentBounds();
  j["bounds"] = {round3(b.xMin), round3(b.yMin), round3(b.xMax), round3(b.yMax)};
  if (o.isGroup()) {
    nlohmann::json children = nlohmann::json::array();
    for (const auto& c : static_cast<const Group&>(o).children()) children.push_back(dumpTree(*c));
    j["children"] = std::move(children);
  }
  return j;
}

nlohmann::json Automation::dump() const {
  nlohmann::json j;
  j["scene"] = rt_.scenes().currentName();
  j["time"] = rt_.now();
  j["content"] = {{"width", rt_.content().width}, {"height", rt_.content().height}};
  j["orientation"] = rt_.orientation();
  if (const Alert* a = rt_.native().openAlert())
    j["alert"] = {{"title", a->title}, {"message", a->message}, {"buttons", a->buttons}};
  else
    j["alert"] = nullptr;
  j["sounds"] = rt_.audio().played();
  j["openedURLs"] = rt_.native().openedURLs();
  // Providers run after the built-in members and before the tree: one registered as "time"
  // replaces the built-in value, while "tree" is overwritten below.
  for (const auto& [key, fn] : providers_) {
    nlohmann::json value = fn();
    if (!value.is_null()) j[key] = std::move(value);  // a provider with nothing to show leaves its key out
  }
  j["tree"] = dumpTree(rt_.stage());
  return j;
}

Automation::Automation(Runtime& runtime, AutomationHost& host) : rt_(runtime), host_(host) {
  for (auto part : {&Automation::inputCommands, &Automation::deviceCommands, &Automation::runCommands})
    for (auto& c : (this->*part)()) commands_.push_back(std::move(c));
  // The host gets this object only after the table is filled.
  host_.acceptCommands(*this);
}

LineRead readCommandLine(std::istream& in, std::string& line) {
  line.clear();
  // Reading the buffer directly bypasses the stream's own state keeping, so eofbit has to be set
  // by hand at the end.
  std::streambuf* bytes = in.rdbuf();
  std::size_t skipped = 0;
  for (;;) {
    const int c = bytes ? bytes->sbumpc() : std::char_traits<char>::eof();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      if (skipped) return LineRead::TooLong;
      // A last line without a line break still counts: "quit" at the end of the input is run, and
      // the next call returns End.
      return line.empty() ? LineRead::End : LineRead::Line;
    }
    // The break is consumed even for an overlong line, so the next call starts on a fresh one. A
    // line of 65537 bytes has one byte skipped and is TooLong.
    if (c == '\n') return skipped ? LineRead::TooLong : LineRead::Line;
    if (line.size() < kMaxLineBytes) {
      line += static_cast<char>(c);
    } else if (++skipped > kMaxSkippedBytes) {
      // This leaves the stream in the middle of a line, so callers must stop reading here.
      return LineRead::NotCommands;
    }
  }
}

std::string shownWord(const std::string& word) {
  if (word.size() <= kMaxShownWordBytes) return word;
  return word.substr(0, kMaxShownWordBytes) + "... (" + std::to_string(word.size()) + " bytes)";
}

namespace {
const std::string kTooLong = "longer than " + std::to_string(kMaxLineBytes) + " bytes: not run";
const std::string kNotCommands = "no line break in " + std::to_string(kMaxSkippedBytes) + " bytes: the input holds no commands";
}  // namespace

CommandResult Automation::execute(const std::string& rawLine) {
  // A path or a text with a NUL byte would be cut short where it is used.
  if (rawLine.find('\0') != std::string::npos) return Command::failed("the line holds a NUL byte");
  CommandLine line{rawLine, {}};
  // Only a "#" that is the first character after blanks makes a comment; in "type #1" it is part
  // of the text.
  if (auto hash = rawLine.find('#'); hash != std::string::npos && rawLine.find_first_not_of(" \t") == hash)
    return Command::done();
  std::istringstream in(rawLine);
  // Splitting on white space also drops the "\r" of a Windows line end, though line.text keeps it.
  for (std::string w; in >> w;) line.words.push_back(w);
  if (line.words.empty()) return Command::done();
  // The first match wins, so a command added later under an engine command's name is not reached.
  for (const auto& c : commands_) {
    if (c.name != line.words[0]) continue;
    CommandResult r = c.run(line);
    // An empty error is the mark of badUsage(); a handler's own message passes through unchanged.
    if (!r.ok() && r.error().empty()) return Command::failed("usage: " + c.usage);
    return r;
  }
  return Command::failed("unknown command '" + shownWord(line.words[0]) + "'");
}

// `quit` may be null and is only ever set to true, so the caller must initialise it.
int runScript(Automation& automation, std::istream& in, std::ostream& out, std::ostream& log, bool* quit) {
  std::string line;
  int number = 0, failures = 0;
  for (LineRead read; (read = readCommandLine(in, line)) != LineRead::End;) {
    ++number;
    if (read != LineRead::Line) {
      ++failures;
      log << "script line " << number << ": " << (read == LineRead::TooLong ? kTooLong : kNotCommands) << "\n";
      if (read == LineRead::NotCommands) break;
      continue;
    }
    const CommandResult r = automation.execute(line);
    if (!r.ok()) {
      ++failures;
      log << "script line " << number << ": " << r.error() << "\n";
    }
    if (r.ok() && r.value().data.contains("dump")) out << jsonText(r.value().data["dump"]) << "\n";
    // The runtime is asked even after a failed command, since the app may have requested the quit
    // meanwhile.
    if ((r.ok() && r.value().quit) || automation.runtime().quitRequested()) {
      if (quit) *quit = true;
      break;
    }
  }
  return failures;
}

bool ControlLoop::answer(const std::string& line) {
  ++number_;
  CommandResult r = automation_.execute(line);
  if (!r.ok()) r = Command::failed("line " + std::to_string(number_) + ": " + r.error());
  // std::endl flushes, so a reader waiting for this answer before sending its next line does not
  // hang.
  out_ << jsonText(answerJson(r)) << std::endl;
  return !(r.ok() && r.value().quit) && !automation_.runtime().quitRequested();
}

void ControlLoop::refuseTooLong() {
  ++number_;
  out_ << jsonText(answerJson(Command::failed("line " + std::to_string(number_) + ": " + kTooLong))) << std::endl;
}

void runControl(Automation& automation, std::istream& in, std::ostream& out) {
  ControlLoop loop(automation, out);
  std::string line;
  for (LineRead read; (read = readCommandLine(in, line)) != LineRead::End;) {
    // Ends without an answer, unlike an overlong line, which is refused and skipped.
    if (read == LineRead::NotCommands) break;
    if (read == LineRead::TooLong) loop.refuseTooLong();
    else if (!loop.answer(line)) break;
  }
}

}  // namespace eng
