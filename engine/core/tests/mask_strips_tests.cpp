// A mask turned into pixel rectangles: the white rows of a picture, a plain rectangle, a turned group.
#include <gtest/gtest.h>

#include "engine/core/mask_strips.h"

namespace eng {
namespace {

// Four rows of a rounded window: the first and last rows narrower, the middle two alike.
const MaskRows kWindow = {{0.25f, 0.75f}, {0, 1}, {0, 1}, {0.25f, 0.75f}};

TEST(MaskStrips, EqualRowsMergeIntoOneStripEachFollowingScaleAndPlace) {
  const Mask mask{"w.png", 40, 40, 0, 0};  // rows of 10 units, centred on the origin
  const Affine toPixels = Affine::translate(100, 200) * Affine::scale(2, 2);
  const auto strips = maskStrips(mask, &kWindow, toPixels);
  ASSERT_EQ(strips.size(), 3u);
  EXPECT_EQ(strips[0], (PixelRect{80, 160, 40, 20}));  // x -10..10, y -20..-10, doubled
  EXPECT_EQ(strips[1], (PixelRect{60, 180, 80, 40}));
  EXPECT_EQ(strips[2], (PixelRect{80, 220, 40, 20}));
}

TEST(MaskStrips, HiddenRowsGiveNothingAndARectangleOrAnUnreadPictureIsItsBox) {
  const MaskRows half = {{0, 0}, {0, 1}};
  const Mask mask{"w.png", 20, 20, 5, 0};
  EXPECT_EQ(maskStrips(mask, &half, Affine{}), (std::vector<PixelRect>{{-5, 0, 20, 10}}));
  const Mask rect{"", 20, 10, 0, 0};
  EXPECT_EQ(maskStrips(rect, nullptr, Affine::translate(50, 50)), (std::vector<PixelRect>{{40, 45, 20, 10}}));
  const MaskRows dark = {{0, 0}};
  EXPECT_TRUE(maskStrips(mask, &dark, Affine{}).empty());
}

TEST(MaskStrips, ATurnedGroupKeepsTheBoxOfTheWhitePart) {
  const Mask mask{"w.png", 40, 40, 0, 0};
  const auto strips = maskStrips(mask, &kWindow, Affine::rotateDegrees(90));
  ASSERT_EQ(strips.size(), 1u);
  EXPECT_EQ(strips[0], (PixelRect{-20, -20, 40, 40}));
}

}  // namespace
}  // namespace eng
