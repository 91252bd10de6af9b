// The painters: that every catalogue name has one, that they draw the same bytes every time, and
// that card faces keep the rules a player relies on (red suits red, rounded transparent corners).
#include <gtest/gtest.h>

#include <cstring>

#include "card_art/asset_list.h"
#include "card_art/card_sheets.h"
#include "tools/artgen/app_icon.h"
#include "tools/artgen/asset_plan.h"
#include "tools/artgen/render.h"

namespace artgen {
namespace {

namespace cat = plenwick::art;

struct Pixel {
  double r, g, b, a;  // straight (not premultiplied), 0..1
};

Pixel pixelAt(cairo_surface_t* s, int x, int y) {
  const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s) +
                                                          y * cairo_image_surface_get_stride(s));
  const std::uint32_t v = row[x];
  const double a = (v >> 24) / 255.0;
  if (a == 0) return {0, 0, 0, 0};
  return {((v >> 16) & 0xFF) / 255.0 / a, ((v >> 8) & 0xFF) / 255.0 / a, (v & 0xFF) / 255.0 / a, a};
}

class ArtgenPainters : public ::testing::Test {
 protected:
  Surface frame(const std::string& sheet, const std::string& name, int scale = 1) {
    const FramePainter* painter = registry_.sheet(sheet);
    if (!painter) throw std::runtime_error("no painter for " + sheet);
    SheetLayout one{cat::kCardWidth, cat::kCardHeight, {FrameRect{name, 0, 0, cat::kCardWidth, cat::kCardHeight}}};
    return renderSheet(one, *painter, scale, fonts_);
  }

  ArtRegistry registry_ = buildArtRegistry();
  Fonts fonts_;
};

TEST_F(ArtgenPainters, EveryCatalogueNameHasAPainter) {
  std::vector<Job> jobs;
  ASSERT_NO_THROW(jobs = planAssetJobs(registry_, "/nonexistent", ""));
  const std::size_t expected = cat::imageSheets().size() * 3 + cat::otherImages().size() * 2 + cat::soundFiles().size() +
                               kAppIconSizes.size();
  EXPECT_EQ(jobs.size(), expected);
}

TEST_F(ArtgenPainters, DrawingIsDeterministic) {
  Surface a = frame("images/cards/china-piki", "4-13");
  Surface b = frame("images/cards/china-piki", "4-13");
  const std::size_t bytes = std::size_t(cairo_image_surface_get_stride(a.get())) * cairo_image_surface_get_height(a.get());
  EXPECT_EQ(std::memcmp(cairo_image_surface_get_data(a.get()), cairo_image_surface_get_data(b.get()), bytes), 0);
}

TEST_F(ArtgenPainters, DoubleSizeHasTwiceThePixels) {
  Surface s = frame("images/cards/back", "back3", 2);
  EXPECT_EQ(cairo_image_surface_get_width(s.get()), 320);
  EXPECT_EQ(cairo_image_surface_get_height(s.get()), 500);
}

// Counts the pixels in a rectangle that read as the red of a red suit.
int redPixels(cairo_surface_t* s, int x0, int y0, int x1, int y1) {
  int count = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const Pixel p = pixelAt(s, x, y);
      if (p.a > 0.9 && p.r > 0.55 && p.g < 0.3 && p.b < 0.35) ++count;
    }
  return count;
}

struct FaceCase {
  const char* sheet;
  const char* frame;
  bool red;
};
void PrintTo(const FaceCase& c, std::ostream* os) { *os << c.sheet << " " << c.frame; }

class ArtgenFaces : public ArtgenPainters, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(ArtgenFaces, RedSuitsAreRedAndBlackSuitsAreNot) {
  const auto& c = GetParam();
  Surface s = frame(c.sheet, c.frame);
  // The rank in the top left corner, and the pips in the middle; borders may carry any colour.
  const int index = redPixels(s.get(), 12, 12, 50, 48);
  const int pips = redPixels(s.get(), 40, 60, 120, 190);
  if (c.red) {
    EXPECT_GT(index, 80) << "a red suit's index must be red";
    EXPECT_GT(pips, 600) << "a red suit's pips must be red";
  } else {
    EXPECT_LT(index, 5) << "a black suit's index must not be red";
    EXPECT_LT(pips, 20) << "a black suit's pips must not be red";
  }
}

TEST_P(ArtgenFaces, CornersAreTransparentAndTheMiddleIsOpaque) {
  const auto& c = GetParam();
  Surface s = frame(c.sheet, c.frame);
  for (auto [x, y] : {std::pair{0, 0}, {159, 0}, {0, 249}, {159, 249}, {2, 2}})
    EXPECT_EQ(pixelAt(s.get(), x, y).a, 0) << "corner " << x << "," << y;
  for (auto [x, y] : {std::pair{80, 125}, {20, 125}, {80, 5}, {140, 240}})
    EXPECT_GT(pixelAt(s.get(), x, y).a, 0.99) << "inside " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(
    EveryDesign, ArtgenFaces,
    ::testing::Values(FaceCase{"images/cards/adv", "1-5", true}, FaceCase{"images/cards/adv", "4-3", false},
                      FaceCase{"images/cards/bubi", "2-9", true}, FaceCase{"images/cards/kresti", "3-8", false},
                      FaceCase{"images/cards/adv-maya", "2-4", true}, FaceCase{"images/cards/piki-maya", "4-10", false},
                      FaceCase{"images/cards/usa-chervi", "1-7", true}, FaceCase{"images/cards/usa-kresti", "3-6", false},
                      FaceCase{"images/cards/huge-bubi", "2-6", true}, FaceCase{"images/cards/huge-piki", "4-9", false},
                      FaceCase{"images/cards/china-chervi", "1-10", true},
                      FaceCase{"images/cards/china-kresti", "3-4", false}));

TEST_F(ArtgenPainters, FacesOfOneCardDifferBetweenDesigns) {
  // The same card in two designs must not be the same picture.
  Surface classic = frame("images/cards/chervi", "1-8");
  Surface usa = frame("images/cards/usa-chervi", "1-8");
  int differing = 0;
  for (int y = 0; y < 250; y += 2)
    for (int x = 0; x < 160; x += 2) {
      const Pixel a = pixelAt(classic.get(), x, y), b = pixelAt(usa.get(), x, y);
      if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.3) ++differing;
    }
  EXPECT_GT(differing, 300);
}

TEST_F(ArtgenPainters, OverlaysKeepTheCardShapeAndMostlyLightenNothing) {
  for (const char* name : {"images/cards/card-overlay1", "images/cards/card-overlay2"}) {
    SCOPED_TRACE(name);
    const cat::ImageAsset* image = cat::findImage(name);
    Surface s = renderImage(*registry_.image(name), image->width, image->height, 1, fonts_);
    EXPECT_EQ(pixelAt(s.get(), 0, 0).a, 0);
    EXPECT_EQ(pixelAt(s.get(), 159, 250).a, 0);
    // Multiplied over a card, the overlay must leave it readable: light in the middle.
    const Pixel mid = pixelAt(s.get(), 80, 125);
    EXPECT_GT(mid.a, 0.99);
    EXPECT_GT((mid.r + mid.g + mid.b) / 3, 0.7);
  }
}

}  // namespace
}  // namespace artgen

#include "tools/artgen/suits.h"

namespace artgen {
namespace {

struct SuitPoint {
  int suit;
  double x, y;  // in suit heights from the centre
};
void PrintTo(const SuitPoint& c, std::ostream* os) { *os << "suit " << c.suit << " at " << c.x << "," << c.y; }

class ArtgenSuitShapes : public ::testing::TestWithParam<SuitPoint> {};

// Points inside each shape, including the joins of lobes and stems where sub-paths overlap and
// a wrongly wound path leaves a hole.
TEST_P(ArtgenSuitShapes, AreSolidInside) {
  const auto& c = GetParam();
  constexpr int kSize = 200;
  Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize));
  cairo_t* cr = cairo_create(s.get());
  drawSuit(cr, c.suit, kSize / 2.0, kSize / 2.0, kSize * 0.9, Rgb{0, 0, 0});
  cairo_destroy(cr);
  cairo_surface_flush(s.get());
  const int px = static_cast<int>(kSize / 2.0 + c.x * kSize * 0.9), py = static_cast<int>(kSize / 2.0 + c.y * kSize * 0.9);
  EXPECT_GT(pixelAt(s.get(), px, py).a, 0.99);
}

INSTANTIATE_TEST_SUITE_P(All, ArtgenSuitShapes,
                         ::testing::Values(SuitPoint{1, 0, 0}, SuitPoint{1, -0.25, -0.3}, SuitPoint{1, 0.25, -0.3},
                                           SuitPoint{1, 0, 0.4}, SuitPoint{2, 0, 0}, SuitPoint{2, 0, -0.4},
                                           SuitPoint{2, 0.3, 0}, SuitPoint{3, 0, -0.27}, SuitPoint{3, -0.27, 0.09},
                                           SuitPoint{3, 0.27, 0.09}, SuitPoint{3, 0, 0.15}, SuitPoint{3, 0.04, 0.24},
                                           SuitPoint{3, 0, 0.4}, SuitPoint{4, 0, 0}, SuitPoint{4, 0, 0.2},
                                           SuitPoint{4, 0.02, 0.3}, SuitPoint{4, 0, 0.45}, SuitPoint{4, -0.3, 0.2}));

}  // namespace
}  // namespace artgen

namespace artgen {
namespace {

// Every language's title logo holds its whole title: no ink in a band along the picture's edges,
// so nothing of a line, its outline or its shadow is cut off where the picture ends.
TEST_F(ArtgenPainters, TitleLogosHoldTheirWholeTitle) {
  constexpr int kBand = 4;  // pixels along each edge that stay clear
  for (const auto& lang : cat::logoLanguages()) {
    const std::string name = cat::titleLogo(lang);
    const cat::ImageAsset* asset = cat::findImage(name);
    ASSERT_NE(asset, nullptr) << name;
    const ImagePainter* painter = registry_.image(name);
    ASSERT_NE(painter, nullptr) << name;
    Surface s = renderImage(*painter, asset->width, asset->height, 2, fonts_);
    cairo_surface_flush(s.get());
    const int w = cairo_image_surface_get_width(s.get()), h = cairo_image_surface_get_height(s.get());
    int inked = 0, inkedInside = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        if (pixelAt(s.get(), x, y).a < 0.05) continue;
        ++inked;
        if (x >= kBand && y >= kBand && x < w - kBand && y < h - kBand) ++inkedInside;
      }
    EXPECT_GT(inked, w * h / 20) << name << " draws its title";
    EXPECT_EQ(inkedInside, inked) << name << " has ink along its edge";
  }
}

}  // namespace
}  // namespace artgen
