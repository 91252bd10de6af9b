// The automation's command table: each command's name, usage and handler.
#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "base/small_file.h"
#include "engine/core/key_names.h"
#include "engine/core/automation.h"
#include "engine/core/numbers.h"

namespace eng {

namespace {

constexpr double kTapGapMs = 150;   // between the taps of one tap command: a finger needs a moment
// The longest settle waits: past a request's own 30 s limit, so that on a loaded machine it ends
// with the work done rather than with the work still out; it only guards against a hang.
constexpr double kSettleMs = 60000;

// A number within [lo, hi]; with `whole`, also without a fraction.
bool numberIn(const std::string& s, double lo, double hi, double* out, bool whole = false) {
  double v;
  // The caller's value is written only on success, so a default placed there survives a refusal.
  if (!parseFinite(s, &v) || v < lo || v > hi || (whole && v != std::floor(v))) return false;
  *out = v;
  return true;
}

// `count` coordinates from word `from` on, each within the reach of the commands.
bool coordinates(const CommandLine& c, std::size_t from, std::size_t count, double* out) {
  // A missing word fails like a malformed one. Earlier elements may already be written by then, so
  // callers drop the whole array on false.
  for (std::size_t i = 0; i < count; ++i)
    if (from + i >= c.words.size() || !numberIn(c.words[from + i], -kMaxCoordinate, kMaxCoordinate, &out[i]))
      return false;
  return true;
}

// The match is exact, in lower case; another spelling leads to the usage error.
std::optional<Phase> phaseByName(const std::string& s) {
  if (s == "began") return Phase::Began;
  if (s == "moved") return Phase::Moved;
  if (s == "ended") return Phase::Ended;
  if (s == "cancelled") return Phase::Cancelled;
  return std::nullopt;
}

// std::to_string on the double itself would put 600000.000000 into a usage text; this gives
// 600000. The fraction is cut off, so it suits whole values only.
std::string whole(double v) { return std::to_string(static_cast<long long>(v)); }

}  // namespace

// The handlers capture this object, so the commands must not outlive it or be run after it has
// moved. A handler returns badUsage() before it touches the runtime, so a line refused for its
// arguments changes nothing.
std::vector<Command> Automation::inputCommands() {
  std::vector<Command> table;
  table.push_back({"tap", "tap X Y [COUNT] (COUNT 1 to " + std::to_string(kMaxTapCount) + ")",
                   [this](const CommandLine& c) {
                     // The third element is COUNT's default, a single tap.
                     double v[3] = {0, 0, 1};
                     // The argument count is tested first, as words[3] exists only with three
                     // arguments.
                     if (c.argCount() < 2 || c.argCount() > 3 || !coordinates(c, 1, 2, v) ||
                         (c.argCount() == 3 && !numberIn(c.words[3], 1, kMaxTapCount, &v[2], true)))
                       return Command::badUsage();
                     // Each tap may run app code that asks to quit; the remaining taps are then
                     // dropped and the command still succeeds.
                     for (int i = 0; i < static_cast<int>(v[2]) && !rt_.quitRequested(); ++i) {
                       // Time passes only between taps: a COUNT of 3 takes two gaps, 300 ms of app
                       // time, and a single tap takes none.
                       if (i > 0) host_.advance(kTapGapMs);
                       rt_.touch(Phase::Began, v[0], v[1]);
                       rt_.touch(Phase::Ended, v[0], v[1]);
                     }
                     return Command::done();
                   }});
  table.push_back({"touch", "touch began|moved|ended|cancelled X Y", [this](const CommandLine& c) {
                     // Sends one phase and remembers nothing, so the script itself must close a
                     // gesture it began, with waits between the steps if time should pass.
                     double v[2];
                     auto phase = c.argCount() == 3 ? phaseByName(c.words[1]) : std::nullopt;
                     if (!phase || !coordinates(c, 2, 2, v)) return Command::badUsage();
                     rt_.touch(*phase, v[0], v[1]);
                     return Command::done();
                   }});
  table.push_back({"drag", "drag X1 Y1 X2 Y2 [MS] (MS 0 to " + whole(kMaxDragMs) + ")", [this](const CommandLine& c) {
                     // The last element is the default duration, 300 ms.
                     double v[5] = {0, 0, 0, 0, 300};
                     if (c.argCount() < 4 || c.argCount() > 5 || !coordinates(c, 1, 4, v) ||
                         (c.argCount() == 5 && !numberIn(c.words[5], 0, kMaxDragMs, &v[4])))
                       return Command::badUsage();
                     rt_.touch(Phase::Began, v[0], v[1]);
                     // At least one frame, so that even MS 0 sends a move to the end point before
                     // the touch ends.
                     long long frames = std::max(1LL, framesCovering(v[4]));
                     for (long long i = 1; i <= frames && !rt_.quitRequested(); ++i) {
                       // k ends at exactly 1: over four frames a drag from x 100 to 200 moves to
                       // 125, 150, 175 and 200. Counting from 1 avoids a move that stays on the
                       // starting point.
                       double k = static_cast<double>(i) / frames;
                       host_.advance(kFrameMs);
                       rt_.touch(Phase::Moved, v[0] + (v[2] - v[0]) * k, v[1] + (v[3] - v[1]) * k);
                     }
                     // Sent even when a quit request broke the loop, so the touch that began is
                     // not left open.
                     rt_.touch(Phase::Ended, v[2], v[3]);
                     return Command::done();
                   }});
  table.push_back({"key", "key back|LETTER|ctrl+LETTER|f1..f12", [this](const CommandLine& c) {
                     if (c.argCount() != 1) return Command::badUsage();
                     const std::optional<Key> key = parseKey(c.words[1]);
                     if (!key) return Command::badUsage();
                     rt_.key(*key);
                     return Command::done();
                   }});
  table.push_back({"type", "type TEXT", [this](const CommandLine& c) {
                     // Taken from the raw line, since the split words have lost their spacing. One
                     // space is the separator and the rest is typed: two spaces before "a b" type
                     // " a b". The first "type" in the line is the command's own name, as only
                     // blanks can precede it.
                     std::string text = c.text.substr(c.text.find("type") + 4);
                     if (!text.empty() && text[0] == ' ') text.erase(0, 1);
                     if (!rt_.keyboard().typeText(text)) return Command::failed("no text field has the keyboard focus");
                     return Command::done();
                   }});
  table.push_back({"raise", "raise MESSAGE", [this](const CommandLine& c) {
                     std::string message = c.text.substr(c.text.find("raise") + 5);
                     if (!message.empty() && message[0] == ' ') message.erase(0, 1);
                     if (message.empty()) return Command::badUsage();
                     // thrown from a timer of the app, as an error of its own handlers would be
                     rt_.timers().performWithDelay(0, [message](const TimerEvent&) { throw std::runtime_error(message); });
                     // The command has succeeded by now; the error comes only when the timer
                     // fires, so it is not part of this answer.
                     return Command::done();
                   }});
  table.push_back({"erase", "erase [COUNT] (COUNT 1 to 100)", [this](const CommandLine& c) {
                     double count = 1;
                     if (c.argCount() > 1 || (c.argCount() == 1 && !numberIn(c.words[1], 1, 100, &count, true)))
                       return Command::badUsage();
                     // Stops at the first failure, and what was erased before it stays erased.
                     for (int i = 0; i < static_cast<int>(count); ++i)
                       if (!rt_.keyboard().eraseLast()) return Command::failed("no text field has the keyboard focus");
                     return Command::done();
                   }});
  return table;
}

// The commands that change the screen's shape first check that the safe-area insets leave room for
// content, so a refusal leaves the screen as it was.
std::vector<Command> Automation::deviceCommands() {
  std::vector<Command> table;
  table.push_back({"resize", "resize W H (whole pixels, 1 to " + std::to_string(kMaxScreenPixels) + ")",
                   [this](const CommandLine& c) {
                     double v[2];
                     if (c.argCount() != 2 || !numberIn(c.words[1], 1, kMaxScreenPixels, &v[0], true) ||
                         !numberIn(c.words[2], 1, kMaxScreenPixels, &v[1], true))
                       return Command::badUsage();
                     if (!leavesContentArea(rt_.device().safeArea, v[0], v[1]))
                       return Command::failed("the safe-area insets leave no content area on a " + whole(v[0]) + "x" +
                                              whole(v[1]) + " screen");
                     // The casts lose nothing, as both numbers were required to be whole and
                     // within the pixel limit.
                     rt_.resize(static_cast<int>(v[0]), static_cast<int>(v[1]));
                     return Command::done();
                   }});
  table.push_back({"background", "background", [this](const CommandLine& c) {
                     if (c.argCount() != 0) return Command::badUsage();
                     rt_.announceBackground();  // as a phone's home key or a hidden browser tab
                     return Command::done();
                   }});
  table.push_back({"orient", "orient portrait|portraitUpsideDown|landscapeLeft|landscapeRight",
                   [this](const CommandLine& c) {
                     auto orientation = c.argCount() == 1 ? orientationByName(c.words[1]) : std::nullopt;
                     if (!orientation) return Command::badUsage();
                     const DeviceFacts& d = rt_.device();
                     // Only a change between portrait and landscape exchanges width and height;
                     // from portrait to portraitUpsideDown the size stays, so there is nothing to
                     // check.
                     bool swaps = isPortrait(*orientation) != rt_.content().portrait();
                     // Height is passed as the width because the screen is tested as it will be
                     // after the turn: one of 1080x1920 is checked as 1920x1080.
                     if (swaps && !leavesContentArea(d.safeArea, d.pixelHeight, d.pixelWidth))
                       return Command::failed("the safe-area insets leave no content area when the screen turns");
                     rt_.turn(*orientation);
                     return Command::done();
                   }});
  table.push_back({"alert", "alert BUTTON|none", [this](const CommandLine& c) {
                     if (c.argCount() != 1) return Command::badUsage();
                     // Looked up when the command runs, as the alert may have been answered or
                     // replaced since the line before. The pointer is not used after the answer is
                     // given.
                     const Alert* open = rt_.native().openAlert();
                     if (!open) return Command::failed("no alert is open");
                     AlertResult r;
                     double index;
                     // "none" sets just the cancelled flag and leaves the index at its default.
                     // Numbers are 1-based like those of the drawn buttons, so with two buttons 1
                     // and 2 are taken and 3 is refused.
                     if (c.words[1] == "none") r.cancelled = true;
                     else if (numberIn(c.words[1], 1, static_cast<double>(open->buttons.size()), &index, true))
                       r.index = static_cast<int>(index);
                     else
                       return Command::failed("the alert has no button " + shownWord(c.words[1]));
                     rt_.guarded([&] { rt_.native().answerAlert(r); });
                     return Command::done();
                   }});
  return table;
}

// These work through the host, apart from dump, which reads the app's state itself, and quit,
// which only returns a flag.
std::vector<Command> Automation::runCommands() {
  std::vector<Command> table;
  table.push_back({"wait", "wait MS (0 to " + whole(kMaxWaitMs) + ")", [this](const CommandLine& c) {
                     double ms;
                     // A fraction is allowed here, unlike in a tap's COUNT.
                     if (c.argCount() != 1 || !numberIn(c.words[1], 0, kMaxWaitMs, &ms)) return Command::badUsage();
                     host_.advance(ms);
                     return Command::done();
                   }});
  table.push_back({"screenshot", "screenshot FILE", [this](const CommandLine& c) {
                     // FILE is a single word: a path with a blank in it counts as two arguments
                     // and gets the usage error.
                     if (c.argCount() != 1) return Command::badUsage();
                     if (const plenwick::Result<void> saved = host_.screenshot(c.words[1]); !saved.ok())
                       return Command::failed("screenshot failed: " + saved.error());
                     return Command::done();
                   }});
  table.push_back({"dump", "dump [FILE]", [this](const CommandLine& c) {
                     if (c.argCount() > 1) return Command::badUsage();
                     // The state is gathered before the file is written, so a failed write costs
                     // only the file.
                     nlohmann::json d = dump();
                     if (c.argCount() == 0) {
                       CommandOutput out;
                       // The dump travels in the result: runScript() prints this member on its
                       // own, while the control protocol returns it inside the answer under
                       // "dump".
                       out.data["dump"] = std::move(d);
                       return Command::done(std::move(out));
                     }
                     // A dump to a file is indented for reading, and the answer then carries no
                     // copy of it.
                     if (const auto written = plenwick::writeFileChecked(c.words[1], jsonText(d, 1) + "\n");
                         !written.ok())
                       return Command::failed("dump failed: " + written.error());
                     return Command::done();
                   }});
  table.push_back({"settle", "settle", [this](const CommandLine& c) {
                     if (c.argCount() != 0) return Command::badUsage();
                     if (!host_.settle(kSettleMs))
                       return Command::failed("no network client is wired to the automation: nothing to wait for");
                     return Command::done();
                   }});
  table.push_back({"quit", "quit", [](const CommandLine& c) {
                     if (c.argCount() != 0) return Command::badUsage();
                     // Nothing stops here. The driver that ran the line sees the flag and ends its
                     // loop, in the control protocol after the answer has been written.
                     return Command::done({.quit = true});
                   }});
  return table;
}

}  // namespace eng
