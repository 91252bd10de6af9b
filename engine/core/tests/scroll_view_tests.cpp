#include <gtest/gtest.h>

#include "engine/core/scroll_view.h"
#include "engine/core/tests/fake_services.h"

namespace eng {
namespace {

// A list 400 high over ten rows of 100, whose rows act on release unless the list took the touch.
struct ScrollList : ::testing::Test {
  testing::Engine e;
  std::unique_ptr<ScrollView> list;
  std::vector<int> acted;

  void SetUp() override {
    list = std::make_unique<ScrollView>(e.rt, e.rt.stage(), 0, 100,
                                        ScrollViewParams{.width = 768, .height = 400, .friction = 0.2});
    for (int i = 0; i < 10; ++i) {
      auto row = e.rt.newRect(&list->content(), 384, 50 + 100 * i, 768, 98);
      row->addTouchListener([this, i](TouchEvent& t) {
        if (t.phase == Phase::Moved && list->takeFocusIfMoved(t)) return true;
        if (t.phase == Phase::Ended) acted.push_back(i);
        return true;
      });
    }
  }
  // A finger from (x, y) to (x, y + dy) in frames of `steps`, then lifted.
  void drag(double x, double y, double dy, int steps) {
    e.rt.touch(Phase::Began, x, y);
    for (int s = 1; s <= steps; ++s) {
      e.rt.step();
      e.rt.touch(Phase::Moved, x, y + dy * s / steps);
    }
    e.rt.touch(Phase::Ended, x, y + dy);
  }
  void settle() {
    for (int i = 0; i < 600 && list->moving(); ++i) e.rt.step();
  }
};

TEST_F(ScrollList, TapActsOnTheRowUnderTheFinger) {
  e.rt.touch(Phase::Began, 300, 260);
  e.rt.touch(Phase::Ended, 300, 260);
  EXPECT_EQ(acted, std::vector<int>{1});
  EXPECT_EQ(list->scrollOffset(), 0);
}

TEST_F(ScrollList, MovesWithinTheHandOverDistanceStillAct) {
  drag(300, 260, -5, 5);
  EXPECT_EQ(acted, std::vector<int>{1});
  EXPECT_EQ(list->scrollOffset(), 0);
}

TEST_F(ScrollList, SixUnitsScrollTheListAndActOnNothing) {
  drag(300, 260, -6, 12);
  settle();
  EXPECT_TRUE(acted.empty());
  EXPECT_GE(list->scrollOffset(), 6);
  EXPECT_EQ(e.rt.focus(), nullptr);  // the next touch reaches the rows again
  e.rt.touch(Phase::Began, 300, 260);
  e.rt.touch(Phase::Ended, 300, 260);
  EXPECT_EQ(acted.size(), 1u);
}

TEST_F(ScrollList, AFlickCoastsOnAndComesToRest) {
  drag(300, 400, -120, 4);  // 30 units a frame
  const double atRelease = list->scrollOffset();
  EXPECT_NEAR(atRelease, 120, 1e-9);
  EXPECT_TRUE(list->moving());
  e.rt.step();
  EXPECT_TRUE(e.rt.framesWanted()) << "a coasting list keeps a sleeping window awake";
  settle();
  EXPECT_FALSE(list->moving());
  e.rt.step();
  EXPECT_FALSE(e.rt.framesWanted()) << "at rest it lets the window sleep";
  // friction 0.2: each frame keeps a fifth of the speed, 30 + 6 + 1.2 + ... units in all
  EXPECT_NEAR(list->scrollOffset() - atRelease, 30 / (1 - 0.2), 1.5);
}

TEST_F(ScrollList, AFingerThatStoodStillThrowsNothing) {
  e.rt.touch(Phase::Began, 300, 400);
  e.rt.step();
  e.rt.touch(Phase::Moved, 300, 340);
  e.run(200);
  e.rt.touch(Phase::Ended, 300, 340);
  EXPECT_FALSE(list->moving());
  EXPECT_NEAR(list->scrollOffset(), 60, 1e-9);
}

TEST_F(ScrollList, ScrollStaysWithinTheContent) {
  drag(300, 450, -2000, 10);
  settle();
  EXPECT_EQ(list->scrollOffset(), list->maxScroll());
  EXPECT_NEAR(list->maxScroll(), 1000 - 1 - 400, 1e-9);  // the last row ends 1 unit above 1000
  drag(300, 150, 3000, 10);
  settle();
  EXPECT_EQ(list->scrollOffset(), 0);
}

TEST_F(ScrollList, TouchOnTheBackgroundScrollsToo) {
  for (std::size_t i = list->content().numChildren(); i-- > 0;) list->content().child(i)->removeSelf();
  e.rt.newRect(&list->content(), 384, 1000, 768, 100);  // content taller than the frame, nothing under the finger
  drag(300, 300, -50, 5);
  EXPECT_NEAR(list->scrollOffset(), 50, 1e-9);
}

TEST_F(ScrollList, RowsOutsideTheFrameTakeNoTouch) {
  e.rt.touch(Phase::Began, 300, 550);  // row 4 lies at 500..600, below the frame's end at 500
  e.rt.touch(Phase::Ended, 300, 550);
  EXPECT_TRUE(acted.empty());
}

}  // namespace
}  // namespace eng
