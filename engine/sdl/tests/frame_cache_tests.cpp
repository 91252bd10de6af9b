// The frame cache draws as little as it can and still leaves exactly the pixels a whole
// redraw would.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/sdl/frame_cache.h"

namespace eng {
namespace {

constexpr int kWidth = 240, kHeight = 180;

// A software target of its own: a surface, its renderer and a drawer.
struct Target {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  SdlTextEngine text{PLENWICK_ASSET_DIR, fonts()};
  std::unique_ptr<SdlRenderer> drawer = std::make_unique<SdlRenderer>(renderer, PLENWICK_ASSET_DIR, text);

  static FontTable fonts() {
    FontTable t;
    t.faces["Sans"] = FontFace{"fonts/DejaVuSans.ttf"};
    t.defaultFace = "Sans";
    return t;
  }
  ~Target() {
    drawer.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  Uint32 pixel(int x, int y) const {
    return static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
  }
  void setPixel(int x, int y, Uint32 v) { static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] = v; }
};

// The first pixel where two targets differ, as text; empty when they are the same.
std::string firstDifference(const Target& a, const Target& b) {
  int count = 0;
  std::string first;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (a.pixel(x, y) != b.pixel(x, y) && count++ == 0)
        first = "(" + std::to_string(x) + ", " + std::to_string(y) + "): " + std::to_string(a.pixel(x, y)) + " vs " +
                std::to_string(b.pixel(x, y));
  return count ? std::to_string(count) + " pixels differ, the first at " + first : "";
}

// A small table: a backdrop, a clipped panel, a masked strip, cards, a line, a text and a
// marker on top; content units are pixels.
struct CachedDrawing : ::testing::Test {
  Target cached, whole;
  FrameCache cache{cached.renderer, *cached.drawer, true, SDL_PIXELFORMAT_ARGB8888};
  std::shared_ptr<Group> stage = std::make_shared<Group>();
  std::shared_ptr<Group> table = std::make_shared<Group>();
  std::shared_ptr<Container> panel = std::make_shared<Container>(80, 50);
  std::shared_ptr<Group> masked = std::make_shared<Group>();
  std::vector<std::shared_ptr<Image>> cards;
  std::shared_ptr<Rect> marker = std::make_shared<Rect>(10, 10);
  std::shared_ptr<Text> label;
  ContentArea content;

  void SetUp() override {
    ASSERT_TRUE(cached.renderer && whole.renderer);
    auto backdrop = std::make_shared<RoundedRect>(220, 160, 12);
    backdrop->x = 120, backdrop->y = 90;
    backdrop->fill = {0.1f, 0.4f, 0.2f, 1};
    backdrop->strokeWidth = 3;
    stage->insert(backdrop);
    stage->insert(table);
    panel->x = 60, panel->y = 40;
    auto inPanel = std::make_shared<Circle>(40);  // wider than the panel: clipped
    inPanel->fill = {0.9f, 0.8f, 0.1f, 0.7f};
    panel->insert(inPanel);
    table->insert(panel);
    masked->mask = Mask{"", 60, 20, 170, 30};
    auto stripe = std::make_shared<Rect>(100, 60);
    stripe->x = 170, stripe->y = 30;
    stripe->fill = {0.2f, 0.3f, 0.9f, 1};
    masked->insert(stripe);
    table->insert(masked);
    for (int i = 0; i < 4; ++i) {
      auto card = std::make_shared<Image>("icons/plenwick-32.png", 40, 40);
      card->x = 50 + i * 30, card->y = 110 + i * 8;
      card->rotation = i * 3;
      table->insert(card);
      cards.push_back(card);
    }
    auto line = std::make_shared<Line>(std::vector<Point>{{0, 0}, {200, 20}});
    line->x = 20, line->y = 160;
    line->strokeWidth = 2;
    table->insert(line);
    label = std::make_shared<Text>(&cached.text, "12:34", TextStyle{"Sans", 14});
    label->x = 190, label->y = 150;
    table->insert(label);
    marker->x = 200, marker->y = 100;
    marker->fill = {1, 0, 0, 0.5f};
    stage->insert(marker);
    ASSERT_EQ(cache.update(*stage, content), FrameCache::Drawn::Whole) << "the first frame is drawn whole";
  }
  // Updates the cache and draws the same stage whole on the other target.
  FrameCache::Drawn updateAndCompare(const std::string& what) {
    FrameCache::Drawn drawn = cache.update(*stage, content);
    whole.drawer->draw(*stage, content);
    EXPECT_EQ(firstDifference(cached, whole), "") << what;
    return drawn;
  }
};

TEST_F(CachedDrawing, AFrameWhereNothingChangedIsNotDrawn) {
  cached.setPixel(5, 5, 0xFF123456);  // a drawn frame would paint over it
  EXPECT_EQ(cache.update(*stage, content), FrameCache::Drawn::Nothing);
  EXPECT_EQ(cached.pixel(5, 5), 0xFF123456u);
  marker->x = 200;  // set again to the same value
  cards[0]->alpha = 1;
  EXPECT_EQ(cache.update(*stage, content), FrameCache::Drawn::Nothing);
  cache.forget();
  EXPECT_EQ(updateAndCompare("after forgetting"), FrameCache::Drawn::Whole);
}

TEST_F(CachedDrawing, ASmallChangeRedrawsOnlyItsBoxAndLeavesAWholeRedrawsPixels) {
  const std::function<void()> changes[] = {
      [&] { label->setText("12:35"); },
      [&] { marker->fill = {0, 0, 1, 0.5f}; },
      [&] { cards[3]->rotation = 10; },
      [&] { masked->mask->x = 150; },
      [&] { panel->setSize(60, 50); },
      [&] { cards[1]->isVisible = false; },
  };
  int step = 0;
  for (const auto& change : changes) {
    ++step;
    const Uint32 corner = cached.pixel(2, 2);
    cached.setPixel(2, 2, 0xFF123456);  // far from every change
    change();
    EXPECT_EQ(cache.update(*stage, content), FrameCache::Drawn::Box) << "change " << step;
    EXPECT_EQ(cached.pixel(2, 2), 0xFF123456u) << "change " << step << " drew outside its box";
    cached.setPixel(2, 2, corner);
    whole.drawer->draw(*stage, content);
    EXPECT_EQ(firstDifference(cached, whole), "") << "change " << step;
  }
}

TEST_F(CachedDrawing, MotionOverTheStillUnitsLeavesAWholeRedrawsPixels) {
  // frame by frame, as a flight, a drag or a fade would change the table
  const std::function<void()> frames[] = {
      [&] { marker->x = 40, marker->y = 20; },                         // the top moves: the rest is kept
      [&] { marker->x = 180, marker->y = 150; },
      [&] { cards[3]->x = 10, cards[3]->y = 10, marker->x = 20; },     // a card flies
      [&] { cards[3]->x = 200, cards[3]->y = 160; },
      [&] { cards[1]->toFront(), cards[1]->x = 20; },                  // picked up
      [&] { table->alpha = 0.5, marker->x = 100; },                    // a group fades
      [&] { table->alpha = 0.25; },
      [&] { table->alpha = 1, stage->child(0)->removeSelf(); },       // the bottom goes
      [&] { stage->insertAt(0, std::make_shared<Rect>(500, 500)); },   // and another comes
      [&] { masked->mask->x = 40, marker->y = 10; },
      [&] { label->setText("Victory!"), marker->alpha = 0; },
      [&] { table->alpha = 0.7; },                                     // a fade over a still bottom
      [&] { table->alpha = 0.6, stage->child(0)->fill = {0.5f, 0, 0, 1}; },  // the bottom changes under it
      [&] { table->alpha = 0.5, cards[0]->x = 120; },                  // and its content
      [&] { panel->alpha = 0.5, masked->alpha = 0.3; },                // layers within a layer
      [&] { table->alpha = 0.4; },
      [&] { stage->insertAt(0, std::make_shared<Circle>(30)), stage->child(0)->fill = {0, 0, 0, 1}; },
      [&] { stage->child(0)->alpha = 0.5, stage->child(0)->x = 60; },  // black at the bottom: nothing shows
      [&] { stage->insert(std::make_shared<Rect>(120, 400)), stage->child(stage->numChildren() - 1)->fill = {0, 0, 0, 1}; },
      [&] { stage->child(stage->numChildren() - 1)->alpha = 0.5; },    // a black cover fades over a part
      [&] { stage->child(stage->numChildren() - 1)->x = 200; },
      [&] {  // a shadow put in under a card raised over the others, as a pick-up does
        auto shadow = std::make_shared<Rect>(60, 60);
        shadow->fill = {0, 0, 0, 0.4f};
        shadow->x = 110, shadow->y = 130;
        table->insertAt(2, shadow);
        cards[2]->toFront();
      },
      [&] { cards[0]->toFront(), cards[3]->toFront(); },  // two cards that overlap others swap places
  };
  int step = 0;
  for (const auto& change : frames) {
    change();
    updateAndCompare("frame " + std::to_string(++step));
  }
}

// Changes far apart are drawn as boxes of their own, and only they need to be shown anew; a box
// that cuts a turned card draws its part of it, one that cuts an upright scaled picture takes
// it in whole.
TEST_F(CachedDrawing, ChangesFarApartAreDrawnAsSeparateBoxes) {
  cached.setPixel(120, 90, 0xFF123456);  // between the two changes
  marker->x = 205;                       // top right
  cards[0]->alpha = 0.5;                 // bottom left, upright
  ASSERT_EQ(cache.update(*stage, content), FrameCache::Drawn::Box);
  ASSERT_EQ(cache.drawnBoxes().size(), 2u);
  EXPECT_EQ(cached.pixel(120, 90), 0xFF123456u) << "drawn between the boxes";
  cached.setPixel(120, 90, whole.pixel(120, 90));
  whole.drawer->draw(*stage, content);
  cached.setPixel(120, 90, whole.pixel(120, 90));
  EXPECT_EQ(firstDifference(cached, whole), "");
  for (const SDL_Rect& box : cache.drawnBoxes()) EXPECT_LT(box.w * box.h, kWidth * kHeight / 4);

  // The boxes below take in whole what they cut of the units above the still ones (here those
  // above card 0, which changes in each frame), unless those are drawn exactly in part.
  // A dot over the turned card 3 (centre 140, 134; 40 wide): the card is drawn in part.
  auto dot = std::make_shared<Rect>(4, 4);
  dot->x = 140, dot->y = 134;
  table->insert(dot);
  cards[0]->alpha = 0.6;
  ASSERT_EQ(updateAndCompare("a dot over a turned card"), FrameCache::Drawn::Box);
  ASSERT_EQ(cache.drawnBoxes().size(), 2u);
  const SDL_Point dotAt{140, 134};
  for (const SDL_Rect& box : cache.drawnBoxes())
    if (SDL_PointInRect(&dotAt, &box)) {
      EXPECT_LT(box.w, 30) << "the turned card was drawn in part";
    }
  // over the upright text (centre 190, 150): the box it enters takes the text in whole
  dot->x = 190, dot->y = 150;
  cards[0]->alpha = 0.7;
  ASSERT_EQ(updateAndCompare("a dot over an upright text"), FrameCache::Drawn::Box);
  int widest = 0;
  for (const SDL_Rect& box : cache.drawnBoxes()) widest = std::max(widest, box.w);
  EXPECT_GE(widest, label->width()) << "the text was drawn whole";
}

// A run of turned cards kept as one picture, dragged over a table: every frame leaves the
// pixels of a whole redraw, the picture is made once for the whole drag, and it looks as the
// cards drawn one by one do.
TEST_F(CachedDrawing, AGroupKeptAsAPictureIsMadeOnceAndMovedWhole) {
  auto run = std::make_shared<Group>();
  run->keptAsPicture = true;
  for (int k = 0; k < 3; ++k) {
    auto card = std::make_shared<Image>("icons/plenwick-32.png", 40, 40);
    card->x = 30, card->y = 30 + k * 12;
    card->rotation = 2 + k;
    run->insert(card);
  }
  auto tint = std::make_shared<RoundedRect>(40, 40, 6);
  tint->x = 30, tint->y = 54;
  tint->fill = {1, 0, 0, 0.2f};
  run->insert(tint);
  stage->insert(run);
  for (int frame = 1; frame <= 6; ++frame) {
    run->x = frame * 23.4, run->y = frame * 9.7;  // a place between pixels is rounded
    EXPECT_EQ(updateAndCompare("frame " + std::to_string(frame)), FrameCache::Drawn::Box);
  }
  // drawn by one drawer alone (the other would make its own), the picture is made once
  run->x = 45;
  cache.update(*stage, content);
  const void* picture = run->renderCache.get();
  for (int frame = 1; frame <= 6; ++frame) {
    run->x = 40 - frame * 5.2, run->y = 20 + frame * 3;
    cache.update(*stage, content);
    EXPECT_EQ(run->renderCache.get(), picture) << "frame " << frame << " made the picture again";
  }
  tint->fill = {0, 0, 0, 0.4f};
  cache.update(*stage, content);
  EXPECT_NE(run->renderCache.get(), picture) << "a card of the run changed";
  whole.drawer->draw(*stage, content);
  EXPECT_EQ(firstDifference(cached, whole), "");

  // the picture blends as its children do, within a step of rounding (its edges not darkened)
  run->x = 40, run->y = 20;
  cache.forget();
  cache.update(*stage, content);
  run->keptAsPicture = false;
  whole.drawer->draw(*stage, content);
  int worst = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      for (int shift : {0, 8, 16}) {
        const int a = int(cached.pixel(x, y) >> shift & 255), b = int(whole.pixel(x, y) >> shift & 255);
        worst = std::max(worst, std::abs(a - b));
      }
  EXPECT_LE(worst, 2);
}

// Two overlapping opaque squares in a group at half opacity over a grey ground.
struct FadedGroup : ::testing::Test {
  Target target;
  std::shared_ptr<Group> stage = std::make_shared<Group>();
  std::shared_ptr<Group> group = std::make_shared<Group>();
  ContentArea content;

  void SetUp() override {
    auto ground = std::make_shared<Rect>(kWidth, kHeight);
    ground->x = kWidth / 2, ground->y = kHeight / 2;
    ground->fill = {0.5f, 0.5f, 0.5f, 1};
    stage->insert(ground);
    for (int i = 0; i < 2; ++i) {
      auto square = std::make_shared<Rect>(60, 60);
      square->x = 80 + i * 30, square->y = 80;
      square->fill = i ? Color{0, 0, 1, 1} : Color{1, 0, 0, 1};
      group->insert(square);
    }
    group->alpha = 0.5;
    stage->insert(group);
  }
};

TEST_F(FadedGroup, FadesEachChildOnItsOwnSoTheyShowThroughEachOther) {
  target.drawer->draw(*stage, content);
  const Uint32 topAlone = target.pixel(130, 80), overlap = target.pixel(95, 80), bottomAlone = target.pixel(60, 80);
  EXPECT_NE(overlap, topAlone) << "the red square under the blue one shows through it";
  EXPECT_NE(overlap, bottomAlone);
  EXPECT_NE(topAlone, target.pixel(5, 5)) << "the group is drawn at all";
  group->alpha = 1;
  target.drawer->draw(*stage, content);
  EXPECT_EQ(target.pixel(95, 80), 0xFF0000FFu) << "at full opacity the group is drawn child by child";
}

TEST(FrameCacheWithoutKeptPixels, DrawsSmallChangesIntoAKeptFrameAndLargeOnesStraightOntoTheTarget) {
  // a target that loses its pixels at every present, as OpenGL's back buffer does
  Target cached, whole;
  FrameCache cache{cached.renderer, *cached.drawer, false, SDL_PIXELFORMAT_ARGB8888};
  auto stage = std::make_shared<Group>();
  for (int i = 0; i < 3; ++i) {
    auto r = std::make_shared<Rect>(60, 60);
    r->x = 40 + i * 70, r->y = 60;
    r->fill = {0.3f * i, 0.5f, 0.7f, 0.8f};
    stage->insert(r);
  }
  ContentArea content;
  ASSERT_EQ(cache.update(*stage, content), FrameCache::Drawn::Whole);
  EXPECT_FALSE(cache.drewIntoFrameTexture()) << "the first frame goes straight onto the target";
  struct Case {
    double width, height;
    FrameCache::Drawn drawn;
    bool intoFrameTexture;
    const char* what;
  };
  const Case cases[] = {
      {10, 60, FrameCache::Drawn::Whole, true, "a small change: the kept frame is made whole first"},
      {20, 60, FrameCache::Drawn::Box, true, "then only the box is drawn into it"},
      {30, 50, FrameCache::Drawn::Box, true, "and again"},
      {400, 400, FrameCache::Drawn::Whole, false, "a large change goes straight onto the target"},
      {10, 10, FrameCache::Drawn::Whole, false, "and so does shrinking back from it"},
      {12, 10, FrameCache::Drawn::Whole, true, "then a small change makes the kept frame whole again"},
  };
  for (const Case& c : cases) {
    SDL_FillRect(cached.surface, nullptr, 0xFF00FF00);  // the present before left garbage
    stage->child(2)->setSize(c.width, c.height);
    EXPECT_EQ(cache.update(*stage, content), c.drawn) << c.what;
    EXPECT_EQ(cache.drewIntoFrameTexture(), c.intoFrameTexture) << c.what;
    cache.present();
    whole.drawer->draw(*stage, content);
    EXPECT_EQ(firstDifference(cached, whole), "") << c.what;
  }
}

}  // namespace
}  // namespace eng
