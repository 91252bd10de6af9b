#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/automation.h"
#include "engine/core/tests/fake_services.h"

namespace eng {
namespace {

struct VirtualHost : AutomationHost {
  explicit VirtualHost(Runtime& rt) : rt(rt) {}
  void advance(double ms) override {
    int frames = static_cast<int>(std::ceil(ms / Runtime::kFrameMs - 1e-9));
    for (int i = 0; i < frames; ++i) rt.step();
  }
  bool screenshot(const std::string&, std::string*) override { return true; }
  void settle(double) override {}
  Runtime& rt;
};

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
  for (const char* bad : {"wait", "wait -5", "wait soon", "tap 1", "tap 1 2 0", "touch sideways 1 2", "key home",
                          "resize 0 10", "alert", "frobnicate", "dump a b", "type hello"})
    EXPECT_FALSE(a.execute(bad).ok) << bad;
  std::istringstream script("wait 10\n# a comment\n\nbogus\nwait 10\n");
  std::ostringstream out, log;
  EXPECT_EQ(runScript(a, script, out, log, nullptr), 1);
  EXPECT_NE(log.str().find("line 4"), std::string::npos);
  std::istringstream control("wait 10\nnope\n");
  std::ostringstream answers;
  runControl(a, control, answers);
  EXPECT_EQ(answers.str(), "{\"ok\":true}\n{\"error\":\"line 2: unknown command 'nope'\",\"ok\":false}\n");
}

}  // namespace
}  // namespace eng
