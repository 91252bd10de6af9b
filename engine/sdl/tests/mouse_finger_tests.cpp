// The mouse drives the one finger of the touch screen with its left button
// only.
#include "engine/sdl/mouse_finger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng {
namespace {

using B = MouseFinger::Button;

struct Step {
  enum Kind { Press, Move, Release } kind;
  // Defaults to the left button, so a bare {Step::Press} in the table is a left press; a Move
  // ignores it.
  B button = B::Left;
};

// What the finger does for each mouse event in turn: "began", "moved", "ended"
// or "-" for nothing.
std::vector<std::string> play(const std::vector<Step>& steps) {
  // One finger lives through the whole list, so an answer depends on the steps before it: a second
  // left press gives "-" because the first is still held.
  MouseFinger finger;
  std::vector<std::string> out;
  for (const Step& s : steps) {
    const auto phase = s.kind == Step::Press  ? finger.press(s.button)
                       : s.kind == Step::Move ? finger.move()
                                              : finger.release(s.button);
    // The empty phase has to be ruled out first, since the comparisons after it dereference the
    // optional. Whatever is neither Began nor Moved prints as "ended".
    out.push_back(!phase ? "-" : *phase == Phase::Began ? "began" : *phase == Phase::Moved ? "moved" : "ended");
  }
  return out;
}

struct Case {
  const char* name;
  std::vector<Step> steps;
  std::vector<std::string> touches;
};

TEST(MouseFinger, OnlyTheLeftButtonTouches) {
  const Case cases[] = {
      {"a left click", {{Step::Press}, {Step::Release}}, {"began", "ended"}},
      {"a left drag", {{Step::Press}, {Step::Move}, {Step::Release}}, {"began", "moved", "ended"}},
      {"a right click", {{Step::Press, B::Other}, {Step::Release, B::Other}}, {"-", "-"}},
      {"a right drag", {{Step::Press, B::Other}, {Step::Move}, {Step::Release, B::Other}}, {"-", "-", "-"}},
      {"a bare move", {{Step::Move}}, {"-"}},
      {"a right click during a left drag leaves the drag going",
       {{Step::Press}, {Step::Press, B::Other}, {Step::Move}, {Step::Release, B::Other}, {Step::Move}, {Step::Release}},
       {"began", "-", "moved", "-", "moved", "ended"}},
      {"a left press while the left is held (its release went elsewhere) "
       "starts nothing new",
       {{Step::Press}, {Step::Press}, {Step::Release}},
       {"began", "-", "ended"}},
      {"a release without a press", {{Step::Release}, {Step::Move}}, {"-", "-"}},
  };
  // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the row's name
  // tells which one failed.
  for (const Case& c : cases) EXPECT_EQ(play(c.steps), c.touches) << c.name;
}

}  // namespace
}  // namespace eng
