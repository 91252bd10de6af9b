/*
 * Checks the colour, shadow, scale and move helpers, and the state that display constructors
 * attach to new objects. Each test builds a Library, a real runtime over fake services, makes
 * objects through its Display and reads their public fields after the call. The shadow tests share
 * a fixture with one text in a group, because a shadow goes into its text's parent. No frames are
 * stepped here, since the helpers take effect at once.
 */
#include <gtest/gtest.h>

#include "engine/core/image_sheet.h"
#include "modules/tamberlo/display_helpers.h"
#include "modules/tamberlo/object_extras.h"
#include "modules/tamberlo/tests/library_fixture.h"

namespace plenwick::tamberlo {
namespace {

using testing::expectFill;
using testing::Library;

eng::TextStyle style(double size, std::string font = "serif") {
  eng::TextStyle s;
  s.font = std::move(font);
  s.size = size;
  return s;
}

TEST(HexColor, ReadsThreePairsIgnoringHashesAndCase) {
  struct Case {
    const char* hex;
    int r, g, b;
  };
  // Each pair is one hexadecimal byte: in "FFA600", FF is 255, A6 is 10 × 16 + 6 = 166 and 00 is
  // 0.
  const Case cases[] = {
      {"FFA600", 255, 166, 0},   {"#FFA600", 255, 166, 0}, {"ffa600", 255, 166, 0},
      {"F#FA6#00", 255, 166, 0},  // every "#" goes, wherever it stands
      {"D3C098", 211, 192, 152}, {"#ebdbc4", 235, 219, 196},
      {"FFA600AA", 255, 166, 0},  // past the sixth character nothing counts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hex);
    auto rgb = parseHexColor(c.hex);
    // Stops the test here when parsing fails, because the lines below dereference the optional.
    ASSERT_TRUE(rgb.has_value());
    EXPECT_EQ(rgb->r, c.r);
    EXPECT_EQ(rgb->g, c.g);
    EXPECT_EQ(rgb->b, c.b);
  }
}

TEST(HexColor, MalformedTextLeavesTheFillAlone) {
  Library env;
  auto rect = env.lib.display().newRect(nullptr, 0, 0, 10, 10);
  // The alpha of 0.5 matters as much as the colours: a successful call makes the fill opaque, so a
  // write before the text was fully checked would show.
  rect->fill = {0.25f, 0.5f, 0.75f, 0.5f};
  // "FFA6" is one pair short, "GG0000" and "12345Z" hold a non-digit at the start and at the end,
  // and "#FF A600" has a space where its second pair begins, which a number parser that skips
  // leading blanks would let through.
  for (const char* hex : {"", "#", "FFA6", "GG0000", "12345Z", "#FF A600"}) {
    SCOPED_TRACE(hex);
    EXPECT_FALSE(hexColor(*rect, hex));
    EXPECT_FALSE(setHexColor(*rect, hex));
    expectFill(*rect, 0.25 * 255, 0.5 * 255, 0.75 * 255, 0.5);
  }
}

TEST(HexColor, FillsEveryKindOpaque) {
  Library env;
  auto& d = env.lib.display();
  auto text = d.newText(nullptr, "label", 0, 0, style(20));
  auto rect = d.newRect(nullptr, 0, 0, 10, 10);
  auto rounded = d.newRoundedRect(nullptr, 0, 0, 10, 10, 4);
  auto image = d.newImageRect(nullptr, "images/button.png", 120, 40);
  auto sheet = std::make_shared<eng::ImageSheet>("images/sheet", std::vector<eng::SheetFrame>{{"a", 0, 0, 8, 8}}, 8, 8);
  auto sprite = d.newSprite(nullptr, sheet, std::make_shared<eng::SequenceTable>(eng::SequenceTable{{"a", sheet}}));
  std::vector<eng::DisplayObject*> all{text.get(), rect.get(), rounded.get(), image.get(), sprite.get()};
  // Starts every object translucent, so that the final alpha of 1 can only come from the helper.
  for (auto* o : all) o->fill.a = 0.3f;

  EXPECT_TRUE(hexColor(*text, "#FFA600"));
  EXPECT_TRUE(setHexColor(*rect, "FFA600"));
  EXPECT_TRUE(hexColor(*rounded, "ffa600"));
  EXPECT_TRUE(setHexColor(*image, "FFA600"));
  EXPECT_TRUE(hexColor(*sprite, "FFA600"));
  for (auto* o : all) {
    SCOPED_TRACE(eng::kindName(o->kind()));
    expectFill(*o, 255, 166, 0, 1);
  }
}

TEST(SetColor, DividesBy255AndMakesOpaque) {
  Library env;
  auto& d = env.lib.display();
  auto text = d.newText(nullptr, "label", 0, 0, style(20));
  auto other = d.newText(nullptr, "label", 0, 0, style(20));
  auto rounded = d.newRoundedRect(nullptr, 0, 0, 10, 10, 4);
  text->fill.a = other->fill.a = rounded->fill.a = 0.2f;
  // 51, 102 and 204 over 255 give 0.2, 0.4 and 0.8. The two function names must give the same
  // result on a text.
  setColor(*text, 51, 102, 204);
  setRGBColor(*other, 51, 102, 204);
  setColor(*rounded, 51, 102, 204);
  // The casts give the braced list a single element type; text and rounded rectangle pointers
  // differ, so the loop would not compile without them.
  for (auto* o : {static_cast<eng::DisplayObject*>(text.get()), static_cast<eng::DisplayObject*>(other.get()),
                  static_cast<eng::DisplayObject*>(rounded.get())})
    expectFill(*o, 51, 102, 204, 1);
  EXPECT_DOUBLE_EQ(rounded->cornerRadius, 4);
}

// One text at (100, 50) inside a group. The member order matters: `parent` and `text` are built
// from `env`, and `text` needs `parent`, so `env` has to be declared first.
class ShadowTest : public ::testing::Test {
 protected:
  Library env;
  std::shared_ptr<eng::Group> parent = env.lib.display().newGroup();
  std::shared_ptr<eng::Text> text = env.lib.display().newText(parent.get(), "Menu", 100, 50, style(30, "serif"));
};

TEST_F(ShadowTest, ShadowSitsBelowTheTextAtTheTopOfTheParent) {
  // The fixture's text is child 0, so these two rectangles start above it. The call must lift the
  // text to the top and slip the shadow in just below: rectangle, rectangle, shadow, text.
  auto below = env.lib.display().newRect(parent.get(), 0, 0, 5, 5);
  env.lib.display().newRect(parent.get(), 0, 0, 5, 5);  // was the topmost child
  // Set before the call, because the shadow takes over the text's anchors when it is made.
  text->anchorX = 0;
  text->anchorY = 1;
  auto shadow = addShadow(*text, 3, 2, "sans", 0, 0, 0, 0.8);
  ASSERT_NE(shadow, nullptr);

  ASSERT_EQ(parent->numChildren(), 4u);
  EXPECT_EQ(parent->child(0), below);
  EXPECT_EQ(parent->child(2), shadow);
  EXPECT_EQ(parent->child(3), text);
  EXPECT_EQ(shadowOf(*text), shadow);
  EXPECT_EQ(shadow->text(), "Menu");
  EXPECT_EQ(shadow->style().font, "sans");
  EXPECT_DOUBLE_EQ(shadow->style().size, 30);
  EXPECT_DOUBLE_EQ(shadow->style().wrapWidth, 0);
  // The shadow stands at the text's position plus the offset: 100 + 3 and 50 + 2.
  EXPECT_DOUBLE_EQ(shadow->x, 103);
  EXPECT_DOUBLE_EQ(shadow->y, 52);
  EXPECT_DOUBLE_EQ(shadow->anchorX, 0);
  EXPECT_DOUBLE_EQ(shadow->anchorY, 1);
  expectFill(*shadow, 0, 0, 0, 0.8);
}

TEST_F(ShadowTest, WrapWidthAndAlignApplyWhenGiven) {
  auto shadow = addShadow(*text, 0, 2, "serif", 10, 20, 30, 1, 200.0, eng::TextAlign::Center);
  EXPECT_DOUBLE_EQ(shadow->style().wrapWidth, 200);
  EXPECT_EQ(shadow->style().align, eng::TextAlign::Center);
  expectFill(*shadow, 10, 20, 30, 1);
}

// A second call neither removes nor reuses the first shadow. It overwrites the link in the text's
// TextExtras, so whoever wants the older shadow gone has to keep its pointer.
TEST_F(ShadowTest, SecondShadowStaysOnScreenButTheTextKnowsOnlyTheLatest) {
  auto first = addShadow(*text, 3, 3, "serif", 0, 0, 0, 1);
  auto second = addShadow(*text, 2, 2, "serif", 0, 0, 0, 1);
  ASSERT_EQ(parent->numChildren(), 3u);
  EXPECT_EQ(parent->child(0), first);
  EXPECT_EQ(parent->child(1), second);
  EXPECT_EQ(parent->child(2), text);
  EXPECT_EQ(shadowOf(*text), second);
}

// The shadow receives its string once, when it is made. `textValue` likewise keeps the text from
// creation and does not follow setText.
TEST_F(ShadowTest, ChangingTheTextLeavesTheShadowShowingTheOldOne) {
  auto shadow = addShadow(*text, 3, 3, "serif", 0, 0, 0, 1);
  text->setText("Back");
  EXPECT_EQ(shadow->text(), "Menu");
  EXPECT_EQ(text->findExt<TextExtras>()->textValue, "Menu");
}

TEST_F(ShadowTest, ScalingScalesBothAboutTheirOwnAnchors) {
  auto shadow = addShadow(*text, 3, 3, "serif", 0, 0, 0, 1);
  setScale(*text, 1.5);
  EXPECT_DOUBLE_EQ(text->xScale, 1.5);
  EXPECT_DOUBLE_EQ(text->yScale, 1.5);
  EXPECT_DOUBLE_EQ(shadow->xScale, 1.5);
  EXPECT_DOUBLE_EQ(shadow->yScale, 1.5);
  // The offset itself is not scaled: it stays 3 and does not grow to 4.5.
  EXPECT_DOUBLE_EQ(shadow->x - text->x, 3);
  EXPECT_DOUBLE_EQ(shadow->y - text->y, 3);
}

// The target is an absolute position, not a step. The shadow keeps its distance: 10 + 3 = 13 and
// 400 - 2 = 398.
TEST_F(ShadowTest, MoveCarriesTheShadowByTheSameOffset) {
  auto shadow = addShadow(*text, 3, -2, "serif", 0, 0, 0, 1);
  move(*text, 10, 400);
  EXPECT_DOUBLE_EQ(text->x, 10);
  EXPECT_DOUBLE_EQ(text->y, 400);
  EXPECT_DOUBLE_EQ(shadow->x, 13);
  EXPECT_DOUBLE_EQ(shadow->y, 398);
}

// Removal does not follow the link to the shadow, so code that drops a shadowed text must remove
// the shadow too, or the group around both.
TEST_F(ShadowTest, RemovingTheTextLeavesItsShadow) {
  auto shadow = addShadow(*text, 3, 3, "serif", 0, 0, 0, 1);
  env.lib.display().remove(text);
  EXPECT_TRUE(text->isRemoved());
  EXPECT_FALSE(shadow->isRemoved());
  EXPECT_EQ(shadow->parent(), parent.get());
}

TEST_F(ShadowTest, TextWithoutParentGetsNoShadow) {
  // The fixture's pointer keeps the detached text alive, so it can still be passed on. With no
  // parent to hold a shadow, the call returns null and records no link.
  text->removeSelf();
  EXPECT_EQ(addShadow(*text, 3, 3, "serif", 0, 0, 0, 1), nullptr);
  EXPECT_EQ(shadowOf(*text), nullptr);
}

TEST(SetScale, ScalesPicturesAndGroups) {
  Library env;
  auto& d = env.lib.display();
  auto group = d.newGroup();
  auto image = d.newImage(group.get(), "images/button.png");
  ASSERT_NE(image, nullptr);
  setScale(*group, 0.5);
  setScale(*image, 2);
  EXPECT_DOUBLE_EQ(group->xScale, 0.5);
  EXPECT_DOUBLE_EQ(group->yScale, 0.5);
  EXPECT_DOUBLE_EQ(image->xScale, 2);
  EXPECT_DOUBLE_EQ(image->yScale, 2);
}

TEST(Constructors, TouchableKindsStartUnlockedAndTextsHaveNoFlag) {
  Library env;
  auto& d = env.lib.display();
  auto sheet = std::make_shared<eng::ImageSheet>("images/sheet", std::vector<eng::SheetFrame>{{"a", 0, 0, 8, 8}}, 8, 8);
  // newImage needs a picture whose size FakeImages knows, while newImageRect is given its size and
  // so works with an unregistered path.
  std::vector<eng::ObjectPtr> touchable{
      d.newGroup(),
      d.newRect(nullptr, 0, 0, 1, 1),
      d.newRoundedRect(nullptr, 0, 0, 1, 1, 1),
      d.newImage(nullptr, "images/button.png"),
      d.newImageRect(nullptr, "images/other.png", 5, 5),
      d.newImageFrame(nullptr, sheet, 1),
      d.newSprite(nullptr, sheet, std::make_shared<eng::SequenceTable>(eng::SequenceTable{{"a", sheet}})),
  };
  for (const auto& o : touchable) {
    SCOPED_TRACE(eng::kindName(o->kind()));
    // An optional that holds false is not the same as an empty one: the first means unlocked, the
    // second that the object carries no flag at all.
    EXPECT_EQ(lockFlag(*o), std::optional<bool>(false));
    EXPECT_TRUE(isUnlocked(*o));
  }
  for (auto text : {d.newText(nullptr, "a", 0, 0, style(10)), d.newEmbossedText(nullptr, "b", 0, 0, style(10))}) {
    EXPECT_EQ(lockFlag(*text), std::nullopt);
    EXPECT_FALSE(isUnlocked(*text));  // a text used as a button never passes the test
    EXPECT_EQ(text->findExt<TextExtras>()->textValue, text->text());
  }
}

TEST(Constructors, GroupGoesIntoItsParentOrTheStage) {
  Library env;
  auto& d = env.lib.display();
  auto outer = d.newGroup();
  auto inner = d.newGroup(outer.get());
  // A group made without a parent lands on the stage.
  EXPECT_EQ(outer->parent(), &env.runtime.stage());
  EXPECT_EQ(inner->parent(), outer.get());
  EXPECT_EQ(outer->numChildren(), 1u);
}

TEST(Constructors, UnknownPictureGivesNothingAndRemovingNothingIsHarmless) {
  Library env;
  EXPECT_EQ(env.lib.display().newImage(nullptr, "images/missing.png"), nullptr);
  // The stage's child count is taken before the call, to show that removing null takes nothing
  // else away.
  std::size_t before = env.runtime.stage().numChildren();
  env.lib.display().remove(nullptr);
  EXPECT_EQ(env.runtime.stage().numChildren(), before);
}

}  // namespace
}  // namespace plenwick::tamberlo
