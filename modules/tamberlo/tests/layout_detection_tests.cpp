/*
 * Pins down how a width-to-height ratio, a notch flag and the supported list choose a layout name.
 * The table tests go through expectCases straight to detectLayoutFor. The last two build a Library
 * with a given screen instead, so they also cover reading the size and safe area and keeping the
 * supported list.
 */
#include <gtest/gtest.h>

#include "modules/tamberlo/layout_detection.h"
#include "modules/tamberlo/tests/library_fixture.h"

namespace plenwick::tamberlo {
namespace {

using testing::Library;
using testing::Screen;

const std::vector<std::string> kAppLayouts{"widescreen", "widescreen_vert", "ipad",    "ipad_vert",
                                           "ultrawide",  "ultrawide_vert",  "iphonex", "iphonex_vert"};

struct Case {
  double ratio;
  bool notch;
  const char* expected;
};

void expectCases(const std::vector<Case>& cases, const std::vector<std::string>& supported) {
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.ratio << (c.notch ? " notch" : ""));
    // The height is fixed at 768 and the width derived from it, so a ratio of 0.75 means a screen
    // of 576 × 768.
    EXPECT_EQ(detectLayoutFor(c.ratio * 768, 768, c.notch, supported), c.expected);
  }
}

TEST(DetectLayout, AppLayoutsByRatioAndNotch) {
  // At 2.166 the ratio fits two layouts and the notch decides between them; at 2.0 the notch
  // changes nothing. Landscape and portrait divide at 1.0, which still counts as landscape.
  expectCases(
      {
          {1.333, false, "ipad"},          {0.75, false, "ipad_vert"},
          {1.6, false, "ipad"},            // 16:10 falls back to the tablet band
          {0.625, false, "widescreen_vert"},  // 10:16 does not mirror it
          {2.166, true, "iphonex"},        {2.166, false, "ultrawide"},
          {2.0, false, "ultrawide"},       {2.0, true, "ultrawide"},
          {1.777, false, "widescreen"},    {1.777, true, "widescreen"},
          {0.461, true, "iphonex_vert"},   {0.461, false, "ultrawide_vert"},
          {1.0, false, "widescreen"},      {0.999, false, "widescreen_vert"},
      },
      kAppLayouts);
}

TEST(DetectLayout, RatiosAreTruncatedAndBandsIncludeBothEnds) {
  // The ratio is cut to three decimals before it is compared: 1.3401 becomes 1.340 and is still
  // inside the band that ends at 1.34, while 1.341 is outside. At the lower end 1.3199 becomes
  // 1.319 and misses 1.32.
  expectCases(
      {
          {1.3349, false, "ipad"},  {1.3401, false, "ipad"}, {1.341, false, "widescreen"},
          {1.32, false, "ipad"},    {1.3199, false, "widescreen"},
          {1.92, false, "ultrawide"}, {1.9199, false, "widescreen"},
          {2.2, true, "iphonex"},   {2.2009, false, "ultrawide"}, {2.201, false, "widescreen"},
          {0.52, false, "ultrawide_vert"}, {0.521, false, "widescreen_vert"},
          {0.45, true, "iphonex_vert"}, {0.4499, true, "widescreen_vert"},
          {0.66, false, "ipad_vert"}, {0.6709, false, "ipad_vert"}, {0.671, false, "widescreen_vert"},
          {1.4, false, "ipad"},     {1.3999, false, "widescreen"},
      },
      kAppLayouts);
}

TEST(DetectLayout, PhoneBandsWinOverTabletBandsWhenSupported) {
  auto withPhones = kAppLayouts;
  // The phone names are appended last and still win, so the order of the supported list does not
  // decide between overlapping bands.
  withPhones.push_back("iphone4");
  withPhones.push_back("iphone4_vert");
  expectCases({{1.5, false, "iphone4"}, {0.665, false, "iphone4_vert"}, {1.333, false, "ipad"}}, withPhones);
}

TEST(DetectLayout, EmptySupportedListAlwaysGivesWidescreen) {
  expectCases({{1.333, false, "widescreen"}, {0.75, false, "widescreen"}, {2.166, true, "widescreen"},
               {0.461, true, "widescreen"}, {0.5, false, "widescreen"}},
              {});
}

TEST(DetectLayout, WithoutAMatchingBandTheFirstSupportedNameIsTheAnswer) {
  // Ratio 1.777 has no supported band here, so the first entry is returned although it is a
  // portrait layout on a landscape screen; 1.333 still finds "ipad" in second place.
  expectCases({{1.777, false, "ipad_vert"}, {1.333, false, "ipad"}}, {"ipad_vert", "ipad"});
}

TEST(DetectLayout, ReadsTheRuntimeScreenAndSafeArea) {
  struct ScreenCase {
    Screen screen;
    const char* expected;
  };
  // 1125 / 2436 is cut to 0.461, and the first two cases differ only in their insets, which stand
  // for the notch.
  const ScreenCase cases[] = {
      {{1125, 2436, {132, 0, 102, 0}}, "iphonex_vert"},
      {{1125, 2436, {}}, "ultrawide_vert"},
      {{2436, 1125, {0, 132, 63, 132}}, "iphonex"},
      {{2048, 1536, {}}, "ipad"},
      {{1536, 2048, {}}, "ipad_vert"},
      {{1920, 1080, {}}, "widescreen"},
  };
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.expected);
    Library env(c.screen);
    EXPECT_EQ(env.lib.layouts().detectLayout(), "widescreen");  // nothing supported yet
    env.lib.layouts().clearLayout(kAppLayouts);
    EXPECT_EQ(env.lib.layouts().detectLayout(), c.expected);
  }
}

TEST(DetectLayout, SupportedListSurvivesAClearWithoutOne) {
  Library env({1536, 2048, {}});
  auto& layouts = env.lib.layouts();
  layouts.clearLayout(kAppLayouts);
  layouts.clearLayout();
  EXPECT_EQ(layouts.supportedLayouts(), kAppLayouts);
  EXPECT_EQ(layouts.detectLayout(), "ipad_vert");
}

}  // namespace
}  // namespace plenwick::tamberlo
