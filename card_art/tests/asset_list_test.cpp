/*
 * Checks the list of images outside the card sheets: unique names, positive sizes, expected
 * counts, and the file names and pixel sizes derived from an entry. A table of sample images pins
 * exact content sizes and formats.
 */
#include "card_art/asset_list.h"

#include <gtest/gtest.h>

#include <set>

#include "card_art/card_sheets.h"

namespace plenwick::art {
namespace {

TEST(ArtAssetList, NamesAreUniqueAndDistinctFromSheets) {
  std::set<std::string> names;
  // The sheet names go in first, so an image that repeats either a sheet name or an earlier image
  // name fails the insert below.
  for (const auto& sheet : imageSheets()) names.insert(sheet.file);
  for (const auto& image : otherImages()) {
    EXPECT_TRUE(names.insert(image.name).second) << image.name;
    EXPECT_GT(image.width, 0) << image.name;
    EXPECT_GT(image.height, 0) << image.name;
    // imageFile appends the resolution suffix and the extension itself, so a name must carry
    // neither a dot nor an extension.
    EXPECT_EQ(image.name.find('.'), std::string::npos) << "extension in " << image.name;
  }
}

struct SizeCase {
  const char* name;
  double width;
  double height;
  ImageFormat format;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SizeCase; without it a failing case would be printed as raw bytes.
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }


class ArtNamedImages : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ArtNamedImages, ContentSizeAndFormat) {
  const auto& c = GetParam();
  const ImageAsset* image = findImage(c.name);
  // A fatal assertion, because the lines below dereference the pointer.
  ASSERT_NE(image, nullptr) << c.name;
  EXPECT_DOUBLE_EQ(image->width, c.width);
  EXPECT_DOUBLE_EQ(image->height, c.height);
  EXPECT_EQ(image->format, c.format);
}

// Sizes are in content units and may be fractional: a width of 1365.5 is 2731 pixels at double
// resolution.
INSTANTIATE_TEST_SUITE_P(
    All, ArtNamedImages,
    ::testing::Values(SizeCase{"images/card-shadow", 197, 268, ImageFormat::Png},
                      SizeCase{"images/cards/card-overlay2", 160, 251, ImageFormat::Png},
                      SizeCase{"images/card-placeholder-hearts", 123, 191, ImageFormat::Png},
                      SizeCase{"images/bg1", 1365.5, 768, ImageFormat::Jpeg},
                      SizeCase{"images/bg22", 1365.5, 768, ImageFormat::Jpeg},
                      SizeCase{"images/buttons/btn-replay", 115, 115, ImageFormat::Png},
                      SizeCase{"images/about/popup", 732.16, 732.16, ImageFormat::Png},
                      SizeCase{"images/norvane", 640, 360, ImageFormat::Png},
                      SizeCase{"images/logo-zh", 667, 210, ImageFormat::Png},
                      SizeCase{"images/main-menu-bg-vert", 768, 1366, ImageFormat::Jpeg},
                      SizeCase{"images/collection/bg2", 1125, 2436, ImageFormat::Jpeg},
                      SizeCase{"images/collection/action-btn-4", 112, 118, ImageFormat::Png},
                      SizeCase{"modules/our-games/images/big-window", 801.6, 618, ImageFormat::Png},
                      SizeCase{"modules/redeem-codes/coupon-bg3", 432, 631, ImageFormat::Png},
                      SizeCase{"gfx_particles/fireworks_explosion2", 48, 192, ImageFormat::Png}));

TEST(ArtAssetList, Counts) {
  int backgrounds = 0, logos = 0;
  for (const auto& image : otherImages()) {
    // rfind with position 0 matches only at the start of the name, so "images/main-menu-bg-vert"
    // and "images/collection/bg2" are not counted as backgrounds.
    if (image.name.rfind("images/bg", 0) == 0) ++backgrounds;
    if (image.name.rfind("images/logo-", 0) == 0) ++logos;
  }
  EXPECT_EQ(backgrounds, 22);
  EXPECT_EQ(logos, 6);
  EXPECT_EQ(soundFiles().size(), 6u);
  EXPECT_EQ(builtInGameIcons().size(), 5u);
}

TEST(ArtAssetList, FileNamesAndPixelExtents) {
  EXPECT_EQ(imageFile(*findImage("images/bg1"), ""), "images/bg1.jpg");
  EXPECT_EQ(imageFile(*findImage("images/bg1"), "@2x"), "images/bg1@2x.jpg");
  EXPECT_EQ(imageFile(*findImage("images/norvane"), "@2x"), "images/norvane@2x.png");
  // The scaled size goes to the nearest whole pixel, with the half going up: 1365.5 gives 1366,
  // while 801.6 * 2 = 1603.2 gives 1603, which rounding up would make 1604.
  EXPECT_EQ(pixelExtent(1365.5, 1), 1366);
  EXPECT_EQ(pixelExtent(1365.5, 2), 2731);
  EXPECT_EQ(pixelExtent(801.6, 1), 802);
  EXPECT_EQ(pixelExtent(801.6, 2), 1603);
  EXPECT_EQ(pixelExtent(160, 2), 320);
}

TEST(ArtAssetList, TitleLogos) {
  EXPECT_EQ(titleLogo("ru"), "images/logo-ru");
  // A language without a logo of its own gives an empty name, not the logo of another language.
  EXPECT_EQ(titleLogo("de"), "");
}

}  // namespace
}  // namespace plenwick::art
