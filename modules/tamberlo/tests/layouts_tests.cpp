/*
 * Checks how display objects get registered with named layout placements and are then moved to
 * them, either at once through setLayout or by a tween through changeLayout. Each test registers
 * objects with addLayout, triggers one of those calls and, for tweens, steps the fake app clock to
 * chosen moments to read positions between start and end. Registry, per-object record and lock
 * flag are separate pieces of state, and several tests change one while the others stay. The list
 * of supported layouts has to be installed before objects are added, since clearLayout also
 * empties the registry.
 */
#include <gtest/gtest.h>

#include <deque>
#include <nlohmann/json.hpp>

#include "modules/tamberlo/display_helpers.h"
#include "modules/tamberlo/tests/library_fixture.h"

namespace plenwick::tamberlo {
namespace {

using testing::Library;

const std::vector<std::string> kAppLayouts{"widescreen", "widescreen_vert", "ipad",    "ipad_vert",
                                           "ultrawide",  "ultrawide_vert",  "iphonex", "iphonex_vert"};

// A 1024 × 768 content area: the "ipad" layout once the app's list is supported.
class LayoutsTest : public ::testing::Test {
 protected:
  // The listeners write both kinds of announcement into one list, so a test can check their order
  // as well as their number.
  LayoutsTest() {
    // Must run before any addLayout: the call replaces the supported list and drops whatever is
    // registered.
    layouts.clearLayout(kAppLayouts);
    dispatcher.addEventListener("setLayout", [this](const nlohmann::json& e) { events.push_back("set " + e.value("layoutName", "")); });
    dispatcher.addEventListener("changeLayout", [this](const nlohmann::json& e) { events.push_back("change " + e.value("layoutName", "")); });
  }
  // The default 100 × 200 size feeds the fit cases: 768 / 200 = 3.84 for the height and 1024 / 100
  // = 10.24 for the width.
  std::shared_ptr<eng::Rect> rect(double w = 100, double h = 200) { return env.lib.display().newRect(nullptr, 0, 0, w, h); }

  // Has to stay the first member, because the two references below are bound to objects inside it
  // during construction.
  Library env;
  Layouts& layouts = env.lib.layouts();
  eng::EventDispatcher& dispatcher = env.lib.tamberloEventDispatcher();
  std::vector<std::string> events;
};

TEST_F(LayoutsTest, PlacementKeysSetTheirProperties) {
  struct Case {
    const char* key;
    double value;
    eng::Prop prop;
    double expected;
  };
  // Offsets count inwards from the named edge, or rightwards and downwards from the centre: xC 10
  // gives 512 + 10 = 522, xR 10 gives 1024 - 10 = 1014, yC -5 gives 384 - 5 = 379 and yB 5 gives
  // 768 - 5 = 763. The fit keys scale both axes alike, and a fitHeight of 0 leaves the scale at 1.
  const Case cases[] = {
      {"xL", 10, eng::Prop::X, 10},           {"xC", 10, eng::Prop::X, 522},
      {"xR", 10, eng::Prop::X, 1014},         {"yT", 5, eng::Prop::Y, 5},
      {"yC", -5, eng::Prop::Y, 379},          {"yB", 5, eng::Prop::Y, 763},
      {"scale", 2, eng::Prop::XScale, 2},     {"scale", 2, eng::Prop::YScale, 2},
      {"fitHeight", 1, eng::Prop::XScale, 3.84}, {"fitHeight", 1, eng::Prop::YScale, 3.84},
      {"fitWidth", 1, eng::Prop::YScale, 10.24}, {"fitHeight", 0, eng::Prop::XScale, 1},
      {"alpha", 0.5, eng::Prop::Alpha, 0.5},  {"rotation", 30, eng::Prop::Rotation, 30},
      {"x", 7, eng::Prop::X, 7},              {"xScale", 0.5, eng::Prop::XScale, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.key << " " << eng::propName(c.prop));
    auto r = rect();
    // Starting at 1 instead of 0 shows that a key overwrites the position: xL 10 must give 10, not
    // 11.
    r->x = r->y = 1;
    layouts.addLayout(r, "ipad", {{c.key, c.value}});
    layouts.setLayout();
    EXPECT_NEAR(eng::getProp(*r, c.prop), c.expected, 1e-9);
  }
}

TEST_F(LayoutsTest, KeysThatNameNoPropertyChangeNothing) {
  auto r = rect();
  r->x = 4, r->y = 6;
  // The keys time and easing are timing for changeLayout, so an immediate setLayout has nothing to
  // apply from them; an unknown key is skipped without an error.
  layouts.addLayout(r, "ipad", {{"bogus", 3}, {"time", 100}, {"easing", eng::Easing::Linear}});
  layouts.setLayout();
  EXPECT_DOUBLE_EQ(r->x, 4);
  EXPECT_DOUBLE_EQ(r->y, 6);
  EXPECT_DOUBLE_EQ(r->xScale, 1);
  EXPECT_DOUBLE_EQ(r->alpha, 1);
}

TEST_F(LayoutsTest, AppliesTheDetectedOrForcedLayoutToObjectsThatHaveIt) {
  auto both = rect(), vertOnly = rect();
  layouts.addLayout(both, "ipad", {{"xL", 10}});
  layouts.addLayout(both, "ipad_vert", {{"xL", 20}});
  layouts.addLayout(vertOnly, "ipad_vert", {{"xL", 30}});
  // 99 occurs in no placement, so finding it later proves that the object was passed over and not
  // moved to some default.
  vertOnly->x = 99;

  layouts.setLayout();
  EXPECT_DOUBLE_EQ(both->x, 10);
  EXPECT_DOUBLE_EQ(vertOnly->x, 99);
  // A name given by the caller wins over detection: the screen is still landscape, yet the
  // vertical placements apply.
  layouts.setLayout("ipad_vert");
  EXPECT_DOUBLE_EQ(both->x, 20);
  EXPECT_DOUBLE_EQ(vertOnly->x, 30);
  // One announcement per call, however many objects were moved.
  EXPECT_EQ(events, (std::vector<std::string>{"set ipad", "set ipad_vert"}));
}

TEST_F(LayoutsTest, OneObjectAtATimeAndOnlyWhenRegistered) {
  auto a = rect(), b = rect(), stranger = rect();
  layouts.addLayout(a, "ipad", {{"xL", 10}});
  layouts.addLayout(b, "ipad", {{"xL", 20}});
  stranger->ext<LayoutRecord>().layouts["ipad"] = {{"xL", 30}};  // has a record but is not registered

  // The empty first argument asks for the detected layout; the second limits the call to one
  // object.
  layouts.setLayout({}, b);
  EXPECT_DOUBLE_EQ(a->x, 0);
  EXPECT_DOUBLE_EQ(b->x, 20);
  layouts.setLayout({}, stranger);
  EXPECT_DOUBLE_EQ(stranger->x, 0);
  EXPECT_DOUBLE_EQ(a->x, 0);
  EXPECT_EQ(events, (std::vector<std::string>{"set ipad", "set ipad"}));  // still announced
}

TEST_F(LayoutsTest, SecondAddLayoutKeepsTheFirstRecordButUnlocks) {
  auto r = rect();
  layouts.addLayout(r, "ipad", {{"xL", 10}});
  setLockLayout(*r, true);
  // The new placement is dropped, so x ends at 10 and not 50, but the call still resets the lock
  // and adds no second registry entry.
  layouts.addLayout(r, "ipad", {{"xL", 50}});
  EXPECT_FALSE(isLayoutLocked(*r));
  EXPECT_EQ(layouts.currentLayout().size(), 1u);
  layouts.setLayout();
  EXPECT_DOUBLE_EQ(r->x, 10);
}

TEST_F(LayoutsTest, LockedObjectStaysUntilUnlocked) {
  auto r = rect();
  layouts.addLayout(r, "ipad", {{"xL", 10}});
  setLockLayout(*r, true);
  r->x = 400;
  // Both routes have to respect the lock. Stepping to 400 ms goes past the default 300 ms tween,
  // so a tween started by mistake would have moved the object by then.
  layouts.setLayout();
  layouts.changeLayout();
  env.advanceTo(400);
  EXPECT_DOUBLE_EQ(r->x, 400);

  setLockLayout(*r, false);
  // This tween starts at 400 ms on the app clock and ends at 700, before the check at 800.
  layouts.changeLayout();
  env.advanceTo(800);
  EXPECT_DOUBLE_EQ(r->x, 10);
}

TEST_F(LayoutsTest, ShadowKeepsItsOffsetAndTakesRotationAndScale) {
  auto text = env.lib.display().newText(nullptr, "Title", 100, 100, {});
  auto shadow = addShadow(*text, 3, 3, "serif", 0, 0, 0, 1);
  layouts.addLayout(text, "ipad", {{"xC", 10}, {"yT", 20}, {"rotation", 15}, {"scale", 2}});
  layouts.setLayout();
  EXPECT_DOUBLE_EQ(text->x, 522);
  // The offset is added to the text's new position and is not scaled with it: 522 + 3 = 525
  // although the scale is 2.
  EXPECT_DOUBLE_EQ(shadow->x, 525);
  EXPECT_DOUBLE_EQ(shadow->y, 23);
  EXPECT_DOUBLE_EQ(shadow->rotation, 15);
  EXPECT_DOUBLE_EQ(shadow->xScale, 2);
  EXPECT_DOUBLE_EQ(shadow->yScale, 2);
}

TEST_F(LayoutsTest, ChangeLayoutTweensInOutCubicOver300ms) {
  auto r = rect();
  layouts.addLayout(r, "ipad", {{"xL", 300}, {"scale", 3}});
  layouts.changeLayout();
  // The announcement is made inside the call itself, before any frame has run.
  EXPECT_EQ(events, (std::vector<std::string>{"change ipad"}));
  env.advanceTo(100);  // in-out-cubic at a third: 4 / 27
  EXPECT_NEAR(r->x, 300 * 4.0 / 27, 1e-9);
  env.advanceTo(150);
  // Half the time is half the way: x is 150 of 300, and the scale is 1 + (3 - 1) / 2 = 2.
  EXPECT_NEAR(r->x, 150, 1e-9);
  EXPECT_NEAR(r->xScale, 2, 1e-9);
  env.advanceTo(300);
  EXPECT_DOUBLE_EQ(r->x, 300);
  EXPECT_DOUBLE_EQ(r->yScale, 3);
}

TEST_F(LayoutsTest, PlacementMayCarryItsOwnTiming) {
  auto r = rect();
  layouts.addLayout(r, "ipad", {{"xL", 100}, {"time", 600}, {"delay", 100}, {"easing", eng::Easing::Linear}});
  layouts.changeLayout();
  env.advanceTo(100);
  EXPECT_DOUBLE_EQ(r->x, 0);
  // Of these 400 ms the first 100 are delay, which leaves 300 of the 600 ms tween: half of the way
  // to 100.
  env.advanceTo(400);
  EXPECT_NEAR(r->x, 50, 1e-9);
}

TEST_F(LayoutsTest, TransitionParamsOverrideThePlacementAndDefaults) {
  auto r = rect();
  layouts.addLayout(r, "ipad", {{"xL", 100}, {"time", 600}});
  int completed = 0;
  TransitionParams tp;
  // Replaces the 600 ms stored in the placement. With the 100 ms delay the tween runs from 100 to
  // 300, so it is halfway at 200.
  tp.time = 200;
  tp.delay = 100;
  tp.easing = eng::Easing::Linear;
  tp.onComplete = [&](eng::DisplayObject&) { ++completed; };
  layouts.changeLayout({}, tp);
  env.advanceTo(200);
  EXPECT_NEAR(r->x, 50, 1e-9);
  env.advanceTo(300);
  EXPECT_DOUBLE_EQ(r->x, 100);
  EXPECT_EQ(completed, 1);
}

TEST(LayoutsRandom, RangedTimesAreDrawnAnewForEachObject) {
  std::vector<std::pair<int, int>> asked;
  // One answer per expected draw, two for each object. Both answers of a pair are equal, so it
  // does not matter whether time or delay is drawn first.
  std::deque<int> answers{300, 300, 500, 500};
  // The callback holds references to the two containers above, which are declared earlier so that
  // they outlive the library.
  Library env({}, [&](int low, int high) {
    asked.emplace_back(low, high);
    int v = answers.front();
    answers.pop_front();
    return v;
  });
  auto& layouts = env.lib.layouts();
  layouts.clearLayout(kAppLayouts);
  auto first = env.lib.display().newRect(nullptr, 0, 0, 10, 10);
  auto second = env.lib.display().newRect(nullptr, 0, 0, 10, 10);
  layouts.addLayout(first, "ipad", {{"xL", 100}});
  layouts.addLayout(second, "ipad", {{"xL", 100}});
  TransitionParams tp;
  tp.time = TweenTime(300, 500);
  tp.delay = TweenTime(300, 500);
  layouts.changeLayout({}, tp);

  // All four draws happen during changeLayout, before the first frame; a single draw shared by
  // both objects would give only two entries.
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>(4, {300, 500})));
  env.advanceTo(300);
  EXPECT_DOUBLE_EQ(first->x, 0);
  env.advanceTo(500);
  EXPECT_GT(first->x, 0);
  EXPECT_DOUBLE_EQ(second->x, 0);  // its 500 ms delay is just over
  env.advanceTo(600);              // delay 300 + time 300
  EXPECT_DOUBLE_EQ(first->x, 100);
  EXPECT_LT(second->x, 100);
  // The second object waits 500 ms and then moves for 500 ms.
  env.advanceTo(1000);
  EXPECT_DOUBLE_EQ(second->x, 100);
}

TEST_F(LayoutsTest, ShadowTweensAlongWithItsOffset) {
  auto text = env.lib.display().newText(nullptr, "Title", 100, 100, {});
  auto shadow = addShadow(*text, 3, 3, "serif", 0, 0, 0, 1);
  layouts.addLayout(text, "ipad", {{"xL", 200}, {"yT", 50}, {"alpha", 0.5}});
  TransitionParams tp;
  tp.easing = eng::Easing::Linear;
  layouts.changeLayout({}, tp);
  env.advanceTo(150);
  // Halfway through the default 300 ms, x has gone from 100 to 150 and y from 100 to 75; the
  // shadow is 3 further on both axes.
  EXPECT_NEAR(text->x, 150, 1e-9);
  EXPECT_NEAR(shadow->x, 153, 1e-9);
  EXPECT_NEAR(shadow->y, 78, 1e-9);
  env.advanceTo(300);
  EXPECT_DOUBLE_EQ(shadow->x, 203);
  EXPECT_DOUBLE_EQ(shadow->y, 53);
  EXPECT_DOUBLE_EQ(shadow->alpha, 0.5);
}

TEST_F(LayoutsTest, RemovingAGroupUnregistersItAndItsDirectChildrenOnly) {
  auto& d = env.lib.display();
  auto group = d.newGroup();
  auto child = d.newGroup(group.get());
  auto grandchild = d.newRect(child.get(), 0, 0, 5, 5);
  auto other = rect();
  // All four are registered one by one, so what is missing afterwards was taken out by the removal
  // alone.
  for (auto o : std::vector<eng::ObjectPtr>{group, child, grandchild, other}) layouts.addLayout(o, "ipad", {{"xL", 1}});

  d.remove(group);
  EXPECT_TRUE(group->isRemoved());
  EXPECT_FALSE(layouts.isRegistered(group.get()));
  EXPECT_FALSE(layouts.isRegistered(child.get()));
  // Unregistering goes one level down: the grandchild keeps its entry even though its ancestors
  // are gone from the display.
  EXPECT_TRUE(layouts.isRegistered(grandchild.get()));
  EXPECT_TRUE(layouts.isRegistered(other.get()));
}

TEST_F(LayoutsTest, RemoveLayoutsTakesARegisteredShadowAlong) {
  auto text = env.lib.display().newText(nullptr, "Title", 0, 0, {});
  auto shadow = addShadow(*text, 3, 3, "serif", 0, 0, 0, 1);
  layouts.addLayout(text, "ipad", {{"xL", 1}});
  layouts.addLayout(shadow, "ipad", {{"xL", 4}});
  // The shadow has an entry of its own here, and it goes through its link to the text. Only the
  // registry changes; the text stays on the display.
  layouts.removeLayouts(text.get());
  EXPECT_TRUE(layouts.currentLayout().empty());
  EXPECT_FALSE(text->isRemoved());
}

TEST_F(LayoutsTest, ClearLayoutEmptiesTheRegistryButObjectsKeepTheirRecords) {
  auto r = rect();
  layouts.addLayout(r, "ipad", {{"xL", 10}});
  layouts.clearLayout({"ipad_vert"});
  EXPECT_TRUE(layouts.currentLayout().empty());
  EXPECT_EQ(layouts.supportedLayouts(), std::vector<std::string>{"ipad_vert"});
  // Naming the layout does not help while the registry is empty, so x stays 0 although the object
  // still carries its "ipad" record.
  layouts.setLayout("ipad");
  EXPECT_DOUBLE_EQ(r->x, 0);
  layouts.addLayout(r, "ipad_vert", {{"xL", 20}});
  // Registering again brings the old record back into use. The forced name works even though
  // "ipad" is no longer in the supported list.
  layouts.setLayout("ipad");
  EXPECT_DOUBLE_EQ(r->x, 10);
}

TEST(OrientationForwarding, EachTurnOfTheDeviceIsAnnounced) {
  Library env({1024, 768, {}});
  std::vector<std::string> types;
  env.lib.tamberloEventDispatcher().addEventListener(
      "orientationChanged", [&](const nlohmann::json& e) { types.push_back(e.value("type", "")); });
  // Swapping the sides turns landscape into portrait. The events depend on the orientation
  // changing, not on the size, so three resizes yield two entries.
  env.runtime.resize(768, 1024);
  env.runtime.resize(800, 1280);  // still portrait: no turn
  env.runtime.resize(1280, 800);
  EXPECT_EQ(types, (std::vector<std::string>{"portrait", "landscapeRight"}));
}

}  // namespace
}  // namespace plenwick::tamberlo
