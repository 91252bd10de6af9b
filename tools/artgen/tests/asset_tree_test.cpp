// Checks the asset folder the build generated against the catalogue: every name, at both
// resolutions, with the right pixel sizes, and every sheet's description.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "card_art/asset_list.h"
#include "card_art/card_sheets.h"
#include "tools/artgen/tests/image_probe.h"

namespace artgen {
namespace {

namespace cat = plenwick::art;
namespace fs = std::filesystem;
using testing::PixelSize;

// The folder comes from the build as a macro; the catalogue's relative file names are appended to
// it.
const fs::path kAssets = PLENWICK_ASSET_DIR;


// A failed ASSERT leaves the whole test, so the sheets after the first broken one go unchecked,
// while a failed EXPECT lets the loop go on.
TEST(ArtgenTreeSheets, EverySheetHasItsDescriptionAndBothPictures) {
  for (const cat::SheetInfo& sheet : cat::imageSheets()) {
    SCOPED_TRACE(sheet.file);
    std::ifstream in(kAssets / cat::sheetDescriptionFile(sheet));
    ASSERT_TRUE(in) << "missing description";
    // With exceptions turned off, malformed JSON yields a discarded value, which is not an object
    // and fails the next check.
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(doc.is_object());
    const int w = doc.at("sheetContentWidth").get<int>(), h = doc.at("sheetContentHeight").get<int>();
    const auto& frames = doc.at("frames");
    // Equal counts are required before the loop uses one index for both lists.
    ASSERT_EQ(frames.size(), sheet.frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
      const auto& f = frames[i];
      // Order matters too: frame i of the description must carry the catalogue's i-th name.
      EXPECT_EQ(f.at("name").get<std::string>(), sheet.frames[i]) << "frame " << i + 1;
      EXPECT_EQ(f.at("width").get<int>(), sheet.frameWidth);
      EXPECT_EQ(f.at("height").get<int>(), sheet.frameHeight);
      EXPECT_GE(f.at("x").get<int>(), 0);
      EXPECT_GE(f.at("y").get<int>(), 0);
      EXPECT_LE(f.at("x").get<int>() + sheet.frameWidth, w);
      EXPECT_LE(f.at("y").get<int>() + sheet.frameHeight, h);
    }
    EXPECT_EQ(testing::pngSize(kAssets / cat::sheetImageFile(sheet, "")), (PixelSize{w, h}));
    // The double picture must be exactly twice the size in the description, which lists frames in
    // single-size units only.
    EXPECT_EQ(testing::pngSize(kAssets / cat::sheetImageFile(sheet, "@2x")), (PixelSize{2 * w, 2 * h}));
  }
}

TEST(ArtgenTreeImages, EveryPictureExistsAtBothResolutions) {
  for (const cat::ImageAsset& image : cat::otherImages()) {
    SCOPED_TRACE(image.name);
    for (int scale : {1, 2}) {
      const fs::path file = kAssets / cat::imageFile(image, scale == 2 ? "@2x" : "");
      const auto size = image.format == cat::ImageFormat::Jpeg ? testing::jpegSize(file) : testing::pngSize(file);
      ASSERT_TRUE(size.has_value()) << file << " missing or unreadable";
      // The size goes through pixelExtent at each scale instead of doubling the single-size
      // result, which could carry a rounding.
      EXPECT_EQ(*size, (PixelSize{cat::pixelExtent(image.width, scale), cat::pixelExtent(image.height, scale)}))
          << file;
    }
  }
}

TEST(ArtgenTreeImages, TableBackgroundsAreNamedFromOneToTwentyTwo) {
  for (int i = 1; i <= 22; ++i) {
    EXPECT_TRUE(fs::exists(kAssets / ("images/bg" + std::to_string(i) + ".jpg"))) << i;
    EXPECT_TRUE(fs::exists(kAssets / ("images/bg" + std::to_string(i) + "@2x.jpg"))) << i;
  }
  EXPECT_EQ(testing::jpegSize(kAssets / "images/bg1.jpg"), (PixelSize{1366, 768}));
  // 2731 is not twice 1366: it fits a width of 1365.5 units, rounded up in the single-size file.
  EXPECT_EQ(testing::jpegSize(kAssets / "images/bg1@2x.jpg"), (PixelSize{2731, 1536}));
}

TEST(ArtgenTreeSounds, EverySoundIsAnMp3) {
  for (const std::string& file : cat::soundFiles()) {
    SCOPED_TRACE(file);
    const auto bytes = testing::readFile(kAssets / file);
    // Rejects stubs and also guarantees that the two bytes read below exist.
    ASSERT_GT(bytes.size(), 1000u);
    // An MPEG audio frame starts with eleven set bits.
    EXPECT_EQ(bytes[0], 0xFF);
    // The mask keeps the top three bits, which with the eight of 0xFF make eleven: 0xFB passes, as
    // 0xFB & 0xE0 is 0xE0. A file that opens with a tag instead of a frame fails.
    EXPECT_EQ(bytes[1] & 0xE0, 0xE0);
  }
}

}  // namespace
}  // namespace artgen
