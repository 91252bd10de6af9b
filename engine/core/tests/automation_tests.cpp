/*
 * Checks the text commands that drive a running engine, one at a time through execute and in
 * streams through runScript and runControl. Each test sets up a fake engine, a host and an
 * Automation over both, then reads the effect back from the runtime, the dump or the JSON answers.
 * VirtualHost lets time pass by stepping frames, not by sleeping. The last test needs a process of
 * its own, because it raises a real signal.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <sstream>

#include "engine/core/automation.h"
#include "engine/core/platform.h"
#include "engine/core/stop_signal.h"
#include "engine/core/tests/fake_services.h"

namespace eng {
namespace {

// Turns a span of time into whole runtime steps, so listeners hear what happens while a command
// waits. It holds a reference to the runtime, which must outlive it; the tests declare the engine
// first for that reason.
struct VirtualHost : AutomationHost {
  explicit VirtualHost(Runtime& runtime) : rt(runtime) {}
  void advance(double ms) override {
    for (long long i = framesCovering(ms); i > 0; --i) rt.step();
  }
  bool screenshot(const std::string&, std::string*) override { return true; }
  bool settle(double) override { return false; }
  Runtime& rt;
};

// The clock stands at 100 after the wait and at 150 after the drag, so a drag uses up the 50 ms it
// names. Alert buttons are counted from 1: with two buttons, 3 is refused and leaves the alert up,
// so 2 can still answer it.
TEST(Automation, CommandsDriveTheRuntime) {
  testing::Engine e;
  VirtualHost host(e.rt);
  Automation a(e.rt, host);
  std::vector<std::string> touches;
  e.rt.addTouchListener([&](TouchEvent& t) {
    touches.push_back(phaseName(t.phase));
    return true;
  });
  EXPECT_TRUE(a.execute("wait 100").ok);
  EXPECT_DOUBLE_EQ(e.rt.now(), 100);
  EXPECT_TRUE(a.execute("drag 0 0 100 0 50").ok);
  EXPECT_EQ(touches, (std::vector<std::string>{"began", "moved", "moved", "moved", "ended"}));
  EXPECT_DOUBLE_EQ(e.rt.now(), 150);
  e.native.showAlert({0, "Title", "Sure?", {"Yes", "No"}, nullptr});
  auto d = a.dump();
  EXPECT_EQ(d["alert"]["buttons"], (nlohmann::json{"Yes", "No"}));
  EXPECT_FALSE(a.execute("alert 3").ok);
  EXPECT_TRUE(a.execute("alert 2").ok);
  EXPECT_TRUE(a.dump()["alert"].is_null());
  EXPECT_TRUE(a.execute("quit").quit);
}

TEST(Automation, MalformedCommandsFailAndScriptsNameTheLine) {
  testing::Engine e;
  VirtualHost host(e.rt);
  Automation a(e.rt, host);
  // Some cases probe a bound closely, such as 600001 ms, 0 or 101 taps and a side of 16385 pixels;
  // others give a fraction where a whole number is needed, such as 2.5 taps. "type hello" is well
  // formed but fails because no field has the keyboard focus.
  for (const char* bad : {"wait", "wait -5", "wait soon", "tap 1", "tap 1 2 0", "touch sideways 1 2", "key home",
                          "resize 0 10", "alert", "frobnicate", "dump a b", "type hello",
                          // numbers beyond what a run can mean are refused before they are converted
                          "wait 1e12", "wait 600001", "tap 1 1 1e12", "tap 1 1 101", "tap 1 1 2.5", "tap 1e12 1",
                          "touch began 1 -1e300", "drag 0 0 1 1 1e12", "drag 0 0 1e12 1", "resize 1e12 1e12",
                          "resize 800.5 600", "resize 16385 100", "orient", "orient faceUp"})
    EXPECT_FALSE(a.execute(bad).ok) << bad;
  std::istringstream script("wait 10\n# a comment\n\nbogus\nwait 10\n");
  std::ostringstream out, log;
  EXPECT_EQ(runScript(a, script, out, log, nullptr), 1);
  EXPECT_NE(log.str().find("line 4"), std::string::npos);
  std::istringstream control("wait 10\nnope\n");
  std::ostringstream answers;
  runControl(a, control, answers);
  // The comparison is exact, down to the order of the keys: nlohmann::json sorts them by name, so
  // error is printed before ok.
  EXPECT_EQ(answers.str(), "{\"ok\":true}\n{\"error\":\"line 2: unknown command 'nope'\",\"ok\":false}\n");
}

TEST(Automation, EveryCommandOfTheTableAnswersBadArgumentsWithItsUsage) {
  testing::Engine e;
  VirtualHost host(e.rt);
  Automation a(e.rt, host);
  std::vector<std::string> names;
  for (const auto& c : a.commands()) {
    names.push_back(c.name);
    if (c.name == "type" || c.name == "raise") continue;  // takes the rest of the line, whatever it is
    // Seven numbers fit none of the remaining commands, so each has to answer with its usage text.
    auto r = a.execute(c.name + " 1 2 3 4 5 6 7");
    EXPECT_EQ(r.error, "usage: " + c.usage) << c.name;
    EXPECT_EQ(c.usage.rfind(c.name, 0), 0u) << c.usage;
  }
  // The order counts as well as the names: a command added, renamed or moved in the table must be
  // changed here too.
  EXPECT_EQ(names, (std::vector<std::string>{"tap", "touch", "drag", "key", "type", "raise", "erase", "resize", "background", "orient", "alert", "wait",
                                             "screenshot", "dump", "settle", "quit"}));
}

// A platform with no clock of its own, to try what the base class does.
struct BarePlatform : Platform {
  Services services() override { return {}; }
  void attach(Runtime&) override {}
  void run(const std::function<void()>&) override {}
  // No frame is stepped here, so in the settle test below progress comes from the network hooks.
  void advance(double) override {}
  bool screenshot(const std::string&, std::string*) override { return false; }
};

// A keyboard target that records what it was told.
struct RecordingField : KeyboardTarget {
  std::string text;
  void typeText(const std::string& utf8) override { text += utf8; }
  // Takes off one byte, not one character, which is enough for the ASCII text typed here. An empty
  // text is left alone, since pop_back on it is undefined.
  void eraseLast() override {
    if (!text.empty()) text.pop_back();
  }
  void submit() override {}
};

// Without a number erase takes one character, with a number that many: abcd becomes abc, then a.
// The last comparison shows that the refused counts 0 and 101 erased nothing.
TEST(Automation, EraseTakesCharactersBackFromTheFocusedField) {
  testing::Engine e;
  VirtualHost host(e.rt);
  Automation a(e.rt, host);
  EXPECT_EQ(a.execute("erase").error, "no text field has the keyboard focus");
  RecordingField field;
  e.rt.keyboard().focus(&field);
  ASSERT_TRUE(a.execute("type abcd").ok);
  EXPECT_TRUE(a.execute("erase").ok);
  EXPECT_EQ(field.text, "abc");
  EXPECT_TRUE(a.execute("erase 2").ok);
  EXPECT_EQ(field.text, "a");
  EXPECT_FALSE(a.execute("erase 0").ok);
  EXPECT_FALSE(a.execute("erase 101").ok);
  EXPECT_EQ(field.text, "a");
  // The field is declared after the engine and so is destroyed before it; releasing it first
  // leaves the keyboard no pointer to a dead object.
  e.rt.keyboard().release(&field);
}

TEST(Automation, SettleWaitsForTheNetworkAndSaysWhenNothingIsWired) {
  testing::Engine e;
  BarePlatform platform;
  Automation a(e.rt, platform);
  auto unwired = a.execute("settle");
  EXPECT_FALSE(unwired.ok);
  EXPECT_NE(unwired.error.find("no network client"), std::string::npos);

  // Each delivery finishes one request, so three are needed to reach 0. The check asks for at
  // least 3, which leaves settle free to deliver again when nothing is in flight; the guard keeps
  // such a call from going below 0.
  int inFlight = 3, delivered = 0;
  platform.setNetworkHooks({[&] { return inFlight; }, [&] {
                              ++delivered;
                              if (inFlight > 0) --inFlight;
                            }});
  EXPECT_TRUE(a.execute("settle").ok);
  EXPECT_EQ(inFlight, 0);
  EXPECT_GE(delivered, 3);
}

TEST(Automation, EveryAnswerIsValidJsonWhateverBytesTheCommandHolds) {
  testing::Engine e;
  VirtualHost host(e.rt);
  Automation a(e.rt, host);
  // 0xff, 0xfe and a 0xc3 followed by a dot are not valid UTF-8. The JSON parser below throws on
  // such bytes, so an answer that copied them raw would fail the test.
  std::istringstream control("\xff\ndump /nonexistent/\xfe\xc3.json\nwait 10\n");
  std::ostringstream answers;
  runControl(a, control, answers);
  std::istringstream lines(answers.str());
  std::string line;
  std::vector<nlohmann::json> parsed;
  while (std::getline(lines, line)) parsed.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(parsed.size(), 3u);
  EXPECT_EQ(parsed[0]["error"], "line 1: unknown command '\xef\xbf\xbd'");  // U+FFFD in place of the byte
  EXPECT_FALSE(parsed[1]["ok"].get<bool>());
  EXPECT_TRUE(parsed[2]["ok"].get<bool>());
}

// The sum tells the cases apart: a second announcement would make it 2, and the removed listener
// would add 100. The exception of the third listener ends up in errors, once, and does not leave
// announceQuitting.
TEST(Automation, QuittingIsAnnouncedOnceToEveryListener) {
  testing::Engine e;
  int heard = 0;
  e.rt.addQuittingListener([&] { ++heard; });
  int removed = e.rt.addQuittingListener([&] { heard += 100; });
  e.rt.addQuittingListener([] { throw std::runtime_error("a listener fails"); });
  e.rt.removeListener(removed);
  e.rt.announceQuitting();
  e.rt.announceQuitting();
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(e.rt.errors(), (std::vector<std::string>{"a listener fails"}));
}

// A line past the bound is refused by its number and the next one runs; a stream without line
// breaks ends the input instead of filling the memory; an error shows only the start of a word.
TEST(Automation, LinesAreBoundedAndErrorsShowOnlyTheStartOfAWord) {
  testing::Engine e;
  VirtualHost host(e.rt);
  Automation a(e.rt, host);
  // The first line has 65546 bytes, ten past the bound; the third is within it but is one long
  // unknown word. Three answers for three lines show that skipping the long line stops at its line
  // break.
  std::istringstream control(std::string(kMaxLineBytes + 10, 'w') + "\nwait 10\n" + std::string(5000, 'z') + "\n");
  std::ostringstream answers;
  runControl(a, control, answers);
  std::istringstream lines(answers.str());
  std::vector<nlohmann::json> parsed;
  for (std::string line; std::getline(lines, line);) parsed.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(parsed.size(), 3u);
  EXPECT_EQ(parsed[0]["error"], "line 1: longer than 65536 bytes: not run");
  EXPECT_EQ(parsed[1]["ok"], true);
  EXPECT_LT(parsed[2]["error"].get<std::string>().size(), 200u) << "the 5000-byte word is cut";

  // Ten bytes more than the line bound and the skip bound together, so the reader reaches its
  // limit before the input ends.
  std::istringstream endless(std::string(kMaxSkippedBytes + kMaxLineBytes + 10, '\0'));
  std::ostringstream out, log;
  EXPECT_EQ(runScript(a, endless, out, log, nullptr), 1);
  EXPECT_NE(log.str().find("script line 1: no line break"), std::string::npos) << log.str();
}

// A dump that cannot be written whole is an error, never an answer of ok beside an empty file.
TEST(Automation, ADumpThatCannotBeWrittenIsAnError) {
  testing::Engine e;
  VirtualHost host(e.rt);
  Automation a(e.rt, host);
  // /dev/full can be opened, but writing to it fails as on a full disk, so the failure shows at
  // the writing and not at the opening. Systems without the device skip this check.
  if (access("/dev/full", W_OK) == 0) {
    EXPECT_FALSE(a.execute("dump /dev/full").ok);
  }
  const std::string cut = "/tmp/plenwick-cut-" + std::to_string(getpid());
  // The NUL is added as a string of its own because a literal would end at it. A C path ends there
  // too, so an unchecked name would create the file under the cut name.
  const CommandResult nul = a.execute("dump " + cut + std::string(1, '\0') + "rest.json");
  EXPECT_FALSE(nul.ok);
  EXPECT_EQ(nul.error, "the line holds a NUL byte");
  EXPECT_NE(access(cut.c_str(), F_OK), 0) << "nothing written under the cut name";
}

// A stop signal ends a long command between two of its steps, and the runtime says so.
TEST(AutomationDeathTest, AStopSignalEndsALongTapCommandAtOnce) {
  // The body runs in a child process, so the handlers and std::exit do not touch the test program.
  // The exit code carries the result: 3 means no tap followed the signal, 100 would mean the
  // command ran to its end, 0 that the quit went unnoticed.
  EXPECT_EXIT(
      {
        testing::Engine e;
        VirtualHost host(e.rt);
        Automation a(e.rt, host);
        int taps = 0;
        e.rt.addTapListener([&](TapEvent&) {
          // raise returns only after the handler has run, so the signal is already recorded when
          // this listener returns to the tap command.
          if (++taps == 3) std::raise(SIGTERM);
          return true;
        });
        installStopSignals();
        a.execute("tap 10 10 100");
        std::exit(e.rt.quitRequested() && stopSignal() == SIGTERM ? taps : 0);
      },
      ::testing::ExitedWithCode(3), "");
}

}  // namespace
}  // namespace eng
