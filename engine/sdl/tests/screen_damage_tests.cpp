// The damage of a still screen: only the boxes of what changed, came or went.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "engine/sdl/screen_damage.h"

namespace eng {
namespace {

// A small tree, root over table over two squares, with left drawn before right. The damage object
// remembers what its last look saw, so a test's result depends on the looks made before it.
struct StillScreen : ::testing::Test {
  std::shared_ptr<Group> root = std::make_shared<Group>();
  std::shared_ptr<Group> table = std::make_shared<Group>();
  std::shared_ptr<Rect> left = std::make_shared<Rect>(100, 100);   // box 50..150, 50..150
  std::shared_ptr<Rect> right = std::make_shared<Rect>(100, 100);  // box 350..450, 50..150
  ScreenDamage damage;

  // Two looks are used up here. The first gives an infinite box, which would hide the boxes the
  // tests want to measure; the second shows that an untouched tree gives none.
  void SetUp() override {
    root->insert(table);
    left->x = 100, left->y = 100;
    right->x = 400, right->y = 100;
    table->insert(left);
    table->insert(right);
    ASSERT_TRUE(std::isinf(damage.look(*root)->xMax)) << "the first look takes everything";
    ASSERT_EQ(damage.look(*root), std::nullopt) << "nothing changed";
  }
  // Looks twice: once for the box of the changes made since the last look, once to see that this
  // look took them in. The call therefore leaves a fresh starting point, and changes made together
  // before it are measured as one box.
  void expectBox(double x0, double y0, double x1, double y1, const char* what) {
    std::optional<Bounds> b = damage.look(*root);
    ASSERT_TRUE(b) << what;
    EXPECT_DOUBLE_EQ(b->xMin, x0) << what;
    EXPECT_DOUBLE_EQ(b->yMin, y0) << what;
    EXPECT_DOUBLE_EQ(b->xMax, x1) << what;
    EXPECT_DOUBLE_EQ(b->yMax, y1) << what;
    EXPECT_EQ(damage.look(*root), std::nullopt) << what << ": the next look finds it seen";
  }
};

TEST_F(StillScreen, AChangeDamagesOnlyItsObjectsBoxesBeforeAndAfter) {
  left->fill = Color{1, 0, 0, 1};
  expectBox(50, 50, 150, 150, "a new colour");
  // The square's centre goes from 100 to 120, so its box goes from 50..150 to 70..170 and the two
  // together span 50..170.
  left->x = 120;
  expectBox(50, 50, 170, 150, "moved: where it was and where it is");
  right->isVisible = false;
  expectBox(350, 50, 450, 150, "hidden");
  right->isVisible = true;
  expectBox(350, 50, 450, 150, "shown again");
  right->removeSelf();
  expectBox(350, 50, 450, 150, "removed");
  auto added = std::make_shared<Rect>(10, 10);
  added->x = 300, added->y = 300;
  table->insert(added);
  expectBox(295, 295, 305, 305, "added");
}

TEST_F(StillScreen, WhatAGroupChangesReachesEveryObjectInIt) {
  // Neither square is touched, yet both fade with their group. The damage is one box around both,
  // so it also takes in the empty gap from 150 to 350.
  table->alpha = 0.5;
  expectBox(50, 50, 450, 150, "the group's opacity");
  damage.forget();
  EXPECT_TRUE(std::isinf(damage.look(*root)->xMax)) << "after forgetting, everything again";
}

// A card picked up is put in a group of its own above the others, its shadow below it: the
// units that kept their order stay as they were, however their places in the tree moved.
TEST_F(StillScreen, AnOrderChangeDamagesOnlyWhatMovedPastOthers) {
  auto under = std::make_shared<Rect>(10, 10);
  under->x = 300, under->y = 300;
  table->insertAt(0, under);
  expectBox(295, 295, 305, 305, "put in below the others: only its own box");
  left->x = 380;  // now over the left part of `right`: 330..430
  expectBox(50, 50, 430, 150, "moved over the other");
  // The order from the bottom becomes under, right, left. Left spans 330..430 and right 350..450,
  // so they overlap at 350..430. The checks ask for a box that covers this overlap but leave open
  // how much more of the two it takes. Had under been counted, yMax would reach 305.
  left->toFront();
  std::optional<Bounds> b = damage.look(*root);
  ASSERT_TRUE(b) << "drawn under the other before, over it now";
  EXPECT_LE(b->xMin, 350) << "the overlap is drawn anew";
  EXPECT_GE(b->xMax, 430) << "the overlap is drawn anew";
  EXPECT_LE(b->yMax, 150) << "the unit below both kept its order";
  auto raised = std::make_shared<Group>();
  root->insert(raised);
  raised->insert(right);
  b = damage.look(*root);
  EXPECT_TRUE(b && b->xMin >= 330) << "moved into a group above, still below `left`: the units of both swapped";
  // From the bottom the order is still under, left, right, as at the look before. A unit's parent
  // may change without damage as long as the drawing order and the look of the units stay the
  // same.
  raised->insertAt(0, left);
  EXPECT_EQ(damage.look(*root), std::nullopt) << "moved to another group in the same order: nothing to draw";
}

TEST_F(StillScreen, TheStillUnitsAreThoseBelowTheFirstThatChanged) {
  auto top = std::make_shared<Rect>(10, 10);
  root->insert(top);
  damage.look(*root);
  // The units from the bottom are left, right and top. stillUnits counts from the bottom up to the
  // first change, so a change at index 2 gives 2 and one at index 1 gives 1, even though top is
  // unchanged then.
  ASSERT_EQ(damage.units().size(), 3u);
  top->x = 5;
  damage.look(*root);
  EXPECT_EQ(damage.stillUnits(), 2u) << "the top moved";
  right->fill = {0, 1, 0, 1};
  damage.look(*root);
  EXPECT_EQ(damage.stillUnits(), 1u) << "the middle changed";
  left->alpha = 0;
  damage.look(*root);
  EXPECT_EQ(damage.stillUnits(), 0u) << "the bottom went out of sight";
  EXPECT_EQ(damage.units().size(), 2u) << "what is not drawn is no unit";
  // The count belongs to the latest look alone: with nothing changed since, both remaining units
  // are still.
  damage.look(*root);
  EXPECT_EQ(damage.stillUnits(), 2u) << "nothing changed";
}

TEST_F(StillScreen, AMaskedGroupIsOneUnitAFadedOneIsItsChildren) {
  table->alpha = 0.5;
  damage.look(*root);
  EXPECT_EQ(damage.units().size(), 2u) << "a group's opacity fades each child on its own";
  table->alpha = 0.25;
  expectBox(50, 50, 450, 150, "the fade shows where the group's children draw");
  table->alpha = 1;
  // The opacity is back at 1, so the mask alone is what joins the two squares into one unit.
  table->mask = Mask{"", 100, 100, 100, 100};
  damage.look(*root);
  ASSERT_EQ(damage.units().size(), 1u) << "masked";
  table->mask->x = 120;
  EXPECT_TRUE(damage.look(*root)) << "the mask moved";
}

TEST_F(StillScreen, BlackShapesAtTheBottomChangeNothingWhateverTheyDo) {
  auto backdrop = std::make_shared<Rect>(1000, 1000);
  backdrop->fill = {0, 0, 0, 0.2f};
  // At index 0 of the root the backdrop lies below the table, so there is nothing but the black
  // ground for it to cover.
  root->insertAt(0, backdrop);
  damage.look(*root);
  struct Case {
    std::function<void()> change;
    bool shows;
    const char* what;
  };
  // The rows run in order on the same backdrop and build on one another. The white stroke shows
  // because the row before gave it a width of 4, and the return to black shows because the red it
  // replaces was visible. Moving a row changes what the later ones mean.
  const Case cases[] = {
      {[&] { backdrop->alpha = 0.6; }, false, "its opacity"},
      {[&] { backdrop->x = 300, backdrop->blend = Blend::Add; }, false, "its place and blend"},
      {[&] { backdrop->strokeWidth = 4; }, false, "a black stroke"},
      {[&] { backdrop->strokeColor = {1, 1, 1, 1}; }, true, "a white stroke"},
      {[&] { backdrop->strokeWidth = 0, backdrop->fill = {0.1f, 0, 0, 1}; }, true, "a colour"},
      {[&] { backdrop->fill = {0, 0, 0, 1}; }, true, "black again"},
      {[&] { backdrop->alpha = 0.3; }, false, "then its opacity once more"},
      {[&] { backdrop->toFront(); }, true, "over the table"},
      {[&] { backdrop->alpha = 0.9; }, true, "where black covers colours"},
  };
  for (const Case& c : cases) {
    c.change();
    // One look for each row, which also makes that row's state the one the next row is compared
    // with.
    EXPECT_EQ(damage.look(*root).has_value(), c.shows) << c.what;
  }
}

// An intro's cover, a black screen fading over a picture: its change shows only over what lies
// under it, so only the picture's box is damaged, and nothing once that is gone.
TEST_F(StillScreen, ABlackCoverChangesOnlyWhatLiesUnderIt) {
  auto cover = std::make_shared<Rect>(1000, 1000);  // box -500..500 both ways
  cover->fill = {0, 0, 0, 1};
  root->insert(cover);
  damage.look(*root);
  cover->alpha = 0.5;
  // The cover's own box runs from -500 to 500, but the damage is cut down to the box around the
  // two squares, 50..450 by 50..150.
  expectBox(50, 50, 450, 150, "over the two squares");
  left->alpha = 0.5;
  cover->alpha = 0.4;
  expectBox(50, 50, 450, 150, "a square fades under it");
  // The hidden square is no longer under the cover, but its old box, 350..450, must be drawn anew.
  // Joined with the left square's 50..150, this gives 50..450 for this one look; at the next look
  // the old box is gone.
  right->isVisible = false;
  cover->alpha = 0.3;
  expectBox(50, 50, 450, 150, "the one that went leaves its box");
  cover->alpha = 0.2;
  expectBox(50, 50, 150, 150, "then only the other");
  left->isVisible = false;
  // This look takes in the left square's going, so that the next one measures the cover's fade
  // alone.
  damage.look(*root);
  cover->alpha = 0.1;
  EXPECT_EQ(damage.look(*root), std::nullopt) << "over nothing but black";
  left->isVisible = true;
  expectBox(50, 50, 150, 150, "what comes under it");
}

}  // namespace
}  // namespace eng
