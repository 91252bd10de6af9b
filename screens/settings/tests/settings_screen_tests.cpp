// The settings screen's parts on a real runtime and app context: what rows show, where the knob
// and the pictures stand, and how the screen comes and goes.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "base/failure_log.h"
#include "screens/game/tests/app_fixture.h"
#include "screens/settings/settings_screen.h"
#include "screens/settings/settings_tuning.h"

namespace plenwick {
namespace {

namespace t = settings_tuning;

// Members are built in this order and torn down in reverse: the layer and the screen both come
// from fx, and the screen's destructor still reaches into the app, so fx must stay first.
struct SettingsScreenParts : ::testing::Test {
  testing::AppFixture fx{"settings-screen"};
  std::shared_ptr<eng::Group> layer = fx.engine.rt.newGroup();
  SettingsScreen screen{fx.app, {.storePage = "https://store.example/app"}};

  // The card art is loaded before any page is built, because the rows take their pictures from
  // app.cardArt while they are being made.
  SettingsScreenParts() {
    fx.engine.rt.resize(768, 2048);  // tall enough that the whole list shows without scrolling
    fx.app.cardArt.load(PLENWICK_ASSET_DIR);
  }
  // Runs 50 ms past the slide, 450 ms in all, since rows and header swallow touches while the
  // screen is busy.
  void open() {
    screen.show(*layer, "PTSans");
    fx.engine.run(t::kSlideMs + 50);
  }
  // Looks only at the page now shown. An entry row is found by its key, any row with a title also
  // by its text, and the first match wins. The reference points into the page's live rows, so it
  // must not be used after that page is cleared or taken down. A missing row throws, which names
  // it in the test's failure.
  const SettingsRow& row(const std::string& key) {
    for (const auto& r : *screen.view().rows)
      if ((r.entry && r.kind == SettingsRow::Kind::Entry && r.entry->key == key) || (r.title && r.title->text() == key))
        return r;
    throw std::runtime_error("no row " + key);
  }
  // Presses and releases on the middle of the row with no move between, so the list has no reason
  // to take the touch for a scroll. No time runs here: what a test checks straight after is what
  // the release itself did.
  void tap(const SettingsRow& r) {
    const eng::Bounds b = r.background->contentBounds();
    const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
    fx.engine.rt.touch(eng::Phase::Began, x, y);
    fx.engine.rt.touch(eng::Phase::Ended, x, y);
  }
  // The track's x is its centre, so its right edge is 54 further. A knob 32 from that edge stands
  // 22 right of the centre, one 76 from it 22 left.
  double trackRight(const SettingsRow& r) { return r.track->x + t::kTrackW / 2; }
};

TEST_F(SettingsScreenParts, SlidesInFromTheRightOverADimmingCover) {
  screen.show(*layer, "PTSans");
  ASSERT_EQ(layer->numChildren(), 2u);  // the cover, then the pages
  const auto& cover = layer->child(0);
  const auto& pages = layer->child(1);
  // Nothing has run yet, so this is the very first state: the pages one screen width to the right
  // and the cover fully clear.
  EXPECT_EQ(pages->x, fx.app.screen.W);
  EXPECT_EQ(cover->alpha, 0);
  EXPECT_EQ(fx.app.cur_app_state, AppState::SettingsList);
  EXPECT_FALSE(screen.view().idle);
  fx.engine.run(t::kSlideMs + 20);
  EXPECT_EQ(pages->x, 0);
  EXPECT_NEAR(cover->alpha, t::kCoverAlpha, 1e-9);
  EXPECT_TRUE(screen.view().idle);
  EXPECT_FALSE(fx.app.screenDump("settings").is_null());
}

TEST_F(SettingsScreenParts, SwitchKnobStandsByTheValueAndSlidesFortyFourUnits) {
  open();
  // The same row is measured before and after the tap, so the test also relies on a switch
  // changing its row in place.
  const SettingsRow& sound = row("sound");
  ASSERT_TRUE(sound.knob);
  EXPECT_NEAR(trackRight(sound) - sound.knob->x, t::kKnobOnFromRight, 1e-9);
  EXPECT_EQ(sound.knob->fill, eng::Color{});
  tap(sound);
  // Read before any time has run: the value is stored at the release, not when the knob arrives.
  EXPECT_EQ(fx.app.settingsModule->get("sound"), SettingValue{std::int64_t{0}});
  // 50 of the slide's 100 ms: the distance must lie strictly between 32 and 76, which a knob that
  // jumped would fail. The second run brings the total to 150 ms, well past the end.
  fx.engine.run(t::kKnobSlideMs / 2);
  const double halfway = trackRight(sound) - sound.knob->x;
  EXPECT_GT(halfway, t::kKnobOnFromRight);
  EXPECT_LT(halfway, t::kKnobOffFromRight);
  fx.engine.run(t::kKnobSlideMs);
  EXPECT_NEAR(trackRight(sound) - sound.knob->x, t::kKnobOffFromRight, 1e-9);
  EXPECT_LT(sound.knob->fill.r, 1) << "an off knob is grey";
  EXPECT_EQ(sound.knob->fill.r, sound.knob->fill.b);
}

TEST_F(SettingsScreenParts, ChoicesShowCardsOnTheirSideAndLockedOnesFaint) {
  open();
  tap(row("decktype"));
  fx.engine.run(t::kSlideMs + 50);
  EXPECT_EQ(fx.app.cur_app_state, AppState::SettingsChoices);
  const SettingsRow& maya = row("Maya");
  ASSERT_TRUE(maya.picture);
  EXPECT_EQ(maya.picture->kind(), eng::Kind::Sprite);
  EXPECT_EQ(maya.picture->rotation, t::kCardPictureRotation);
  EXPECT_EQ(maya.picture->xScale, t::kCardPictureScale);
  EXPECT_EQ(maya.picture->yScale, t::kCardPictureScale);
  // Maya's choice names a flag, and a flag that does not read as the integer 1 keeps it locked.
  EXPECT_TRUE(maya.locked);
  // Picture and title each carry the fainter 0.4 of a locked choice, not the 0.5 of a locked
  // entry.
  EXPECT_EQ(maya.picture->alpha, t::kLockedChoiceAlpha);
  EXPECT_EQ(maya.title->alpha, t::kLockedChoiceAlpha);
  const SettingsRow& classic = row("Classic");
  EXPECT_FALSE(classic.locked);
  EXPECT_EQ(classic.picture->alpha, 1);
  // the picture keeps clear of the tick
  EXPECT_LT(classic.picture->contentBounds().xMax, classic.tick->contentBounds().xMin);
}

TEST_F(SettingsScreenParts, AValueNoChoiceHasShowsNothingUntilAChoiceIsTaken) {
  // Set before the screen opens, because the list works out each entry's value text while it is
  // built.
  fx.app.settingsModule->set("back", std::int64_t{113});  // a rare card, chosen on the collections screen
  open();
  EXPECT_EQ(row("back").value->text(), "");
  tap(row("back"));
  fx.engine.run(t::kSlideMs + 50);
  // A tick needs a choice whose value equals the stored one; none equals 113, so no row has it.
  for (const auto& r : *screen.view().rows) EXPECT_FALSE(r.ticked) << r.title->text();
  tap(row("Design 1"));
  // The choices page stays up for 200 ms after a choice, so the row can still be found here and
  // its tick seen.
  EXPECT_TRUE(row("Design 1").ticked);
  EXPECT_EQ(fx.app.settingsModule->get("back"), SettingValue{std::int64_t{1}});
  // The wait, the slide back and a margin: 200 + 400 + 50 = 650 ms.
  fx.engine.run(t::kBackAfterChoiceMs + t::kSlideMs + 50);
  EXPECT_EQ(fx.app.cur_app_state, AppState::SettingsList);
  EXPECT_EQ(row("back").value->text(), "Design 1");
}

TEST_F(SettingsScreenParts, RemoveTakesItDownAtOnce) {
  open();
  // Starts the slide to the choices page, and no time runs before the removal, so the screen is
  // taken down in the middle of its animation.
  tap(row("columns"));
  screen.remove();
  EXPECT_EQ(layer->numChildren(), 0u);
  EXPECT_EQ(fx.app.cur_app_state, AppState::Menu);
  EXPECT_FALSE(screen.open());
  // The dump's function holds a reference to the screen, so its entry has to go when the screen
  // does.
  EXPECT_TRUE(fx.app.screenDump("settings").is_null());
  fx.engine.run(1000);  // nothing left over fires
  EXPECT_TRUE(fx.engine.rt.errors().empty());
}

// A catalogue with a locked entry and a support row, as a later catalogue may have. The entry
// borrows a key the standard catalogue does not show, so that a write would be kept.
SettingsCatalogue lockedCatalogue() {
  SettingsCatalogue c = standardCatalogue();
  SettingsEntry locked;
  locked.name = {"Chinese table", "", "", "", "", ""};
  locked.key = "nogoogle";
  locked.type = EntryType::Switch;
  locked.defaultValue = std::int64_t{0};
  // One flag does two jobs: its stored value decides whether the row is locked, and its name picks
  // the action when the locked row is tapped.
  locked.locked = "collected_chinese";
  c.groups.front().settings.push_back(locked);
  return c;
}

TEST_F(SettingsScreenParts, ALockedEntryShowsHalfFaintAndItsFlagNamesTheAlert) {
  // The store is replaced before the screen opens, since the rows are built from the catalogue it
  // holds at that moment.
  fx.app.settingsModule = std::make_unique<SettingsStore>(fx.tmp.path, "English", lockedCatalogue());
  open();
  const SettingsRow& locked = row("nogoogle");
  EXPECT_TRUE(locked.locked);
  EXPECT_FALSE(locked.knob) << "a locked switch shows its lock instead";
  EXPECT_EQ(locked.title->alpha, t::kLockedEntryAlpha);
  tap(locked);
  const eng::Alert* alert = fx.engine.native.openAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->message, fx.app.text("collection_chinese_need"));
  // Still the default: tapping a locked switch brings the alert and leaves the value alone.
  EXPECT_EQ(fx.app.settingsModule->get("nogoogle"), SettingValue{std::int64_t{0}});
}

// A switch whose key the store does not name (a catalogue that outgrew the store's names) says
// so in the failure log and writes no row; the screen goes on.
TEST_F(SettingsScreenParts, ASwitchOutsideTheStoresNamesIsLoggedAndNotWritten) {
  SettingsCatalogue c = standardCatalogue();
  SettingsEntry stray;
  stray.name = {"Stray", "", "", "", "", ""};
  stray.key = "stray_switch";
  stray.type = EntryType::Switch;
  stray.defaultValue = std::int64_t{0};
  c.groups.front().settings.push_back(stray);
  fx.app.settingsModule = std::make_unique<SettingsStore>(fx.tmp.path, "English", c);
  fx.app.sounds.load(fx.engine.rt.audio(), *fx.app.settingsModule);  // the switch clicks as it reads "sound"
  // Emptied just before the screen opens, so the single failure counted below can only come from
  // this screen's run.
  clearFailureLog();
  open();
  tap(row("stray_switch"));
  // 120 ms outlast the knob's 100 ms, so a refused write must not leave the screen busy.
  fx.engine.run(t::kKnobSlideMs + 20);
  const auto failures = loggedFailures();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].where, "settings stray_switch");
  EXPECT_EQ(fx.app.settingsModule->shownValue("stray_switch"), SettingValue{std::int64_t{0}}) << "nothing set";
  EXPECT_TRUE(screen.view().idle);
}

struct ActionCase {
  const char* action;
  const char* message;  // translation key of the alert, or "" for none
  bool opensStore;
};

class LockedActions : public ::testing::TestWithParam<ActionCase> {};

// Calls the action directly with a fake native side, without a screen or a runtime.
TEST_P(LockedActions, TakeTheirAction) {
  eng::testing::FakeNative native;
  static const std::string text = "text of ";
  std::string last;
  // The lookup returns a reference, so the text has to live outside the lambda; each call
  // overwrites the one before. The prefix shows that the alert's message went through the lookup:
  // "collection_need" must arrive as "text of collection_need".
  const TextLookup lookup = [&last](const std::string& key) -> const std::string& {
    last = text + key;
    return last;
  };
  bool supportOpened = false;
  const SettingsLinks links{.storePage = "https://store.example/app", .openSupport = [&] { supportOpened = true; }};
  const ActionCase& c = GetParam();
  takeLockedAction(c.action, native, lookup, links);
  if (*c.message) {
    ASSERT_EQ(native.open.size(), 1u);
    EXPECT_EQ(native.open[0].message, text + c.message);
    EXPECT_EQ(native.open[0].buttons.size(), 1u);
  } else {
    EXPECT_TRUE(native.open.empty());
  }
  EXPECT_EQ(native.urls.size(), c.opensStore ? 1u : 0u);
  // Expected from the action's own name, so every other case also proves that support stays
  // closed.
  EXPECT_EQ(supportOpened, std::string(c.action) == "support");
}

// The last case has a name no action knows and must do nothing at all. The lambda names each test
// after its action, so the actions must differ and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Settings, LockedActions,
                         ::testing::Values(ActionCase{"collected", "collection_maya_need", false},
                                           ActionCase{"collectedrare", "collection_need", false},
                                           ActionCase{"collected_style", "collection_style_need", false},
                                           ActionCase{"collected_chinese", "collection_chinese_need", false},
                                           ActionCase{"rate", "", true}, ActionCase{"support", "", false},
                                           ActionCase{"unknown", "", false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.action); });

// A platform that is neither android nor ios gets the web page, and an empty id gives an empty
// address rather than a link to nothing.
TEST(StorePage, FollowsThePlatform) {
  EXPECT_EQ(storePageFor("android", "com.example.app"), "market://details?id=com.example.app");
  EXPECT_EQ(storePageFor("ios", "123"), "itms-apps://itunes.apple.com/app/id123?action=write-review");
  EXPECT_EQ(storePageFor("linux", "x"), "https://play.google.com/store/apps/details?id=x");
  EXPECT_EQ(storePageFor("android", ""), "");
}

}  // namespace
}  // namespace plenwick
