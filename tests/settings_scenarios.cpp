// The settings screen as a player meets it: opened from the menu, every change stored at once.
#include <gtest/gtest.h>

#include <algorithm>

#include "storage/settings_catalogue.h"
#include "tests/settings_screen_fixture.h"

namespace plenwick::scenario {
namespace {

using SettingsScreenScenario = SettingsScreenTest;

// Drives the settings screen by taps, drags and keys, and after each step compares the dumped
// screen with the value in the store. Flags and starting values are stored before the screen
// opens. A tap that changes the page is followed by waitIdle before the new page's rows are read.
// The app state tells where the player is: 1 in the menu, 3 on the list, 4 on a page of choices.
// num wraps an integer for comparison with stored values.
SettingValue num(std::int64_t v) { return SettingValue{v}; }

// ---- switches and the settings click

struct SoundCase {
  // Becomes part of the test's name, so it must be unique within the suite and made of letters and
  // digits.
  const char* name;
  std::int64_t before;
  bool clicks;
};

class SoundSwitch : public SettingsScreenTest, public ::testing::WithParamInterface<SoundCase> {};

// The click depends on the value after the tap, not before it: going from 1 to 0 is silent, going
// from 0 to 1 clicks.
TEST_P(SoundSwitch, ClicksOnlyWhenSoundReadsOneAfterTheChange) {
  settings({{"sound", num(GetParam().before)}});
  openSettings();
  ASSERT_EQ(row("sound")["switch"], GetParam().before);
  // Counted once the screen is open, so sounds played on the way there do not enter the
  // difference.
  const std::size_t before = soundsPlayed();
  tapRow("sound");
  const std::int64_t after = 1 - GetParam().before;
  EXPECT_EQ(stored("sound"), num(after));
  EXPECT_EQ(row("sound")["switch"], after);
  EXPECT_EQ(soundsPlayed() - before, GetParam().clicks ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Settings, SoundSwitch,
                         ::testing::Values(SoundCase{"SwitchedOffIsSilent", 1, false},
                                           SoundCase{"SwitchedOnClicks", 0, true}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// ---- locked choices

struct LockCase {
  const char* name;
  // The settings key, which also names the row on the list.
  const char* entry;
  // The title of the choice's row, which the list shows as the entry's value once it is taken.
  const char* choice;
  // The setting that unlocks the choice when it reads 1.
  const char* flag;
  const char* message;  // the start of the alert's English message
  std::int64_t value;   // stored when the choice is taken
};

const LockCase kLocks[] = {
    {"Maya", "decktype", "Maya (vintage)", "collected", "Collect all 52 cards of the Maya deck", 2},
    {"Style", "decktype", "Russian style", "collected_style", "Collect all 52 cards", 7},
    {"Chinese", "decktype", "Chinese", "collected_chinese", "Collect all 52 cards", 11},
    {"Rare", "back", "Rare cards", "collectedrare", "Rare cards become card backs one by one", 101},
};

class LockedChoice : public SettingsScreenTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LockedChoice, ShowsItsLockAndAlertAndNothingIsStored) {
  const LockCase& c = GetParam();
  openSettings();
  // Read before the first tap, so the final comparison covers the whole visit to the choices page.
  const SettingValue was = stored(c.entry);
  tapRow(c.entry);
  waitIdle();
  ASSERT_EQ(screen()["page"], "choices");
  EXPECT_TRUE(row(c.choice)["locked"].get<bool>());
  tapRow(c.choice);
  const nlohmann::json alert = game->dump()["alert"];
  // The test stops here without an alert, because the lines below read fields that a null does not
  // have.
  ASSERT_FALSE(alert.is_null());
  EXPECT_EQ(alert["title"], "Plenwick Solitaire");
  EXPECT_EQ(alert["message"].get<std::string>().rfind(c.message, 0), 0u) << alert["message"];
  EXPECT_EQ(alert["buttons"], nlohmann::json::array({"Close"}));
  // Once the alert is answered the choices page must still be up, whereas a choice that is taken
  // leads back to the list.
  game->send("alert 1");
  waitIdle();
  EXPECT_EQ(screen()["page"], "choices");
  EXPECT_EQ(stored(c.entry), was);
  EXPECT_FALSE(row(c.choice)["tick"].get<bool>());
}

TEST_P(LockedChoice, IsSelectableOnceItsFlagReadsOne) {
  const LockCase& c = GetParam();
  // The flag is stored before the screen opens, so the rows are built with the choice already
  // unlocked.
  settings({{c.flag, num(1)}});
  openSettings();
  tapRow(c.entry);
  waitIdle();
  EXPECT_FALSE(row(c.choice)["locked"].get<bool>());
  tapRow(c.choice);
  EXPECT_TRUE(game->dump()["alert"].is_null());
  // Checked without waiting, while the choices page is still up: the value is stored and the tick
  // moved before the page goes back to the list.
  EXPECT_EQ(stored(c.entry), num(c.value));
  EXPECT_TRUE(row(c.choice)["tick"].get<bool>());
  waitIdle();
  EXPECT_EQ(screen()["page"], "list");
  EXPECT_EQ(row(c.entry)["value"], c.choice);
}

INSTANTIATE_TEST_SUITE_P(Settings, LockedChoice, ::testing::ValuesIn(kLocks),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// ---- scrolling

struct DragCase {
  const char* name;
  const char* row;
};

class SixUnitDrag : public SettingsScreenTest, public ::testing::WithParamInterface<DragCase> {};

// Six units are enough to make the touch a scroll instead of a tap. It starts on a row that would
// react to a tap, so an unchanged value and state 3 show that the row let go of it.
TEST_P(SixUnitDrag, ScrollsTheListAndActsOnNothing) {
  openSettings();
  const nlohmann::json before = row(GetParam().row);
  const SettingValue was = stored(GetParam().row);
  const double x = before["x"].get<double>(), y = before["y"].get<double>();
  // The finger moves up, from y to y - 6, which raises the scroll offset.
  game->send("drag " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(x) + " " +
             std::to_string(y - 6) + " 200");
  waitIdle();
  const nlohmann::json s = screen();
  EXPECT_EQ(s["page"], "list");
  EXPECT_GE(s["scrollOffset"].get<double>(), 6);
  EXPECT_EQ(row(GetParam().row)["switch"], before["switch"]);
  EXPECT_EQ(stored(GetParam().row), was);
  EXPECT_TRUE(game->dump()["alert"].is_null());
  EXPECT_EQ(appState(), 3);
}

INSTANTIATE_TEST_SUITE_P(Settings, SixUnitDrag,
                         ::testing::Values(DragCase{"OnASwitch", "sound"}, DragCase{"OnAChoiceEntry", "lang"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(SettingsScreenScenario, ScrollsToTheEndOfTheListAndNoFurther) {
  openSettings();
  // Six drags of 400 ask for 2400 units, meant to run past the end so that the offset is held at
  // its maximum.
  for (int i = 0; i < 6; ++i) scrollBy(-400);
  const nlohmann::json s = screen();
  EXPECT_EQ(s["scrollOffset"], s["maxScroll"]);
  // Without this the equality above would also hold for a list too short to scroll, with both
  // values 0.
  EXPECT_GT(s["maxScroll"].get<double>(), 0);
  EXPECT_TRUE(row("rate")["visible"].get<bool>());
  EXPECT_FALSE(row("sound")["visible"].get<bool>());
}

// ---- every setting of the catalogue

// The first open choice other than the ticked one, among those the page shows whole.
nlohmann::json otherChoice(const nlohmann::json& rows) {
  // The kind is tested first, so tick and locked are read only from choice rows. Visibility
  // matters because the caller taps the row's coordinates without scrolling.
  for (const auto& r : rows)
    if (r["kind"] == "choice" && !r["tick"].get<bool>() && !r["locked"].get<bool>() && r["visible"].get<bool>())
      return r;
  return nullptr;
}

// Switches are checked right after the tap; other entries go through their choices page and back.
// Support rows are left out here and have their own test.
TEST_F(SettingsScreenScenario, EverySettingIsChangedOnScreenAndStoredAtOnce) {
  openSettings();
  const auto catalogue = settings_catalogue::init();
  // These point into catalogue, which therefore has to stay alive and unchanged until the loop
  // ends.
  std::vector<const SettingsEntry*> entries;
  for (const auto& g : catalogue)
    for (const auto& e : g.settings)
      if (e.type != EntryType::Support && e.key != "lang") entries.push_back(&e);
  // the language last: its change takes the screen down
  entries.push_back(findEntry(catalogue, "lang"));

  for (const SettingsEntry* e : entries) {
    SCOPED_TRACE(e->key);
    const SettingValue was = stored(e->key);
    tapRow(e->key);
    if (e->type == EntryType::Switch) {
      // Any value other than 1 counts as off, so the tap turns it into 1.
      EXPECT_EQ(stored(e->key), num(asInt(was) == 1 ? 0 : 1));
      continue;
    }
    waitIdle();
    ASSERT_EQ(screen()["page"], "choices");
    EXPECT_EQ(appState(), 4);
    // A choice without a tick is taken, so the stored value has to change.
    const nlohmann::json choice = otherChoice(screen()["rows"]);
    ASSERT_FALSE(choice.is_null());
    tap(choice["x"].get<double>(), choice["y"].get<double>());
    const std::string title = choice["title"];
    SettingValue expected;
    // Translates the tapped title back into its catalogue value. The titles are looked up in
    // English, which holds because the language is changed last.
    for (std::size_t i = 0; i < e->values.size(); ++i)
      if (choiceTitle(*e, i, "en") == title) expected = e->values[i].value;
    EXPECT_EQ(stored(e->key), expected) << title;
    EXPECT_NE(stored(e->key), was);
    if (e->key == "lang") break;
    waitIdle();
    EXPECT_EQ(screen()["page"], "list");
    EXPECT_EQ(appState(), 3);
    EXPECT_EQ(row(e->key)["value"], title);
  }
  // the menu notices the new language within two seconds and takes the screen down
  game->wait(2100);
  // The wait of 2100 ms lies just beyond those two seconds.
  EXPECT_TRUE(screen().is_null());
  EXPECT_EQ(appState(), 1);
}

// ---- leaving

struct LeaveCase {
  const char* name;
  bool fromChoices;
  bool byBackKey;
};

class Leaving : public SettingsScreenTest, public ::testing::WithParamInterface<LeaveCase> {};

// From the choices page it takes two steps to reach the menu, from the list one, and both ways of
// leaving must behave alike.
TEST_P(Leaving, HeaderAndBackKeyGoBackOnePage) {
  openSettings();
  if (GetParam().fromChoices) {
    tapRow("columns");
    waitIdle();
    ASSERT_EQ(screen()["page"], "choices");
  }
  auto leave = [this] {
    if (GetParam().byBackKey) {
      game->send("key back");
    } else {
      // Read anew at each call, since the header belongs to the page shown at that moment.
      const nlohmann::json header = screen()["header"];
      tap(header["x"].get<double>(), header["y"].get<double>());
    }
  };
  leave();
  if (GetParam().fromChoices) {
    waitIdle();
    EXPECT_EQ(screen()["page"], "list");
    EXPECT_EQ(appState(), 3);
    leave();
  }
  // The state is back at the menu's before the screen is gone, hence the check ahead of waitGone.
  EXPECT_EQ(appState(), 1);
  waitGone();
  EXPECT_EQ(game->dump()["scene"], "menu");
  // the menu takes touches again: the settings button opens the screen afresh
  tapMenuButton("settings");
  waitIdle();
  // The screen starts on the list even when it was last left by way of a choices page.
  EXPECT_EQ(screen()["page"], "list");
}

INSTANTIATE_TEST_SUITE_P(Settings, Leaving,
                         ::testing::Values(LeaveCase{"ListByHeader", false, false},
                                           LeaveCase{"ListByBackKey", false, true},
                                           LeaveCase{"ChoicesByHeader", true, false},
                                           LeaveCase{"ChoicesByBackKey", true, true}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Turns the device with a choices page open, so both pages have to go, not just the list.
TEST_F(SettingsScreenScenario, TurningTheDeviceTakesTheScreenDownWithTheMenu) {
  openSettings();
  tapRow("columns");
  waitIdle();
  game->send("resize 1024 768");
  game->wait(100);
  EXPECT_TRUE(screen().is_null());
  EXPECT_EQ(appState(), 1);
  tapMenuButton("settings");  // the rebuilt menu opens it again, in the new shape
  waitIdle();
  EXPECT_EQ(screen()["page"], "list");
  // The header is centred: half of 1024 is 512.
  EXPECT_EQ(screen()["header"]["x"], 512) << "the header spans the landscape content, 1024 wide";
}

// A choice taken puts the screen back on its list (state 3) at once, though it slides there
// 200 ms later: the back key pressed meanwhile closes the screen, as on the list.
TEST_F(SettingsScreenScenario, TheBackKeyRightAfterAChoiceClosesTheScreen) {
  for (const double ms : {0.0, 100.0, 180.0}) {
    openSettings();
    tapRow("columns");
    waitIdle();
    tapRow("5 columns");
    ASSERT_EQ(appState(), 3) << ms;
    game->wait(ms);
    game->send("key back");
    EXPECT_EQ(appState(), 1) << "back " << ms << " ms after the choice";
    waitGone();
    EXPECT_EQ(game->dump()["scene"], "menu") << ms;
    EXPECT_EQ(stored("columns"), num(5)) << ms;
    game.reset();
  }
}

// ---- where the pages open and what they keep clear of

// A choices page opens on its ticked row: "Design 13" (the card back outside Russian) is the 15th.
TEST_F(SettingsScreenScenario, AChoicesPageOpensWithItsTickedRowInView) {
  struct Case {
    std::int64_t back;
    const char* title;
  } cases[] = {{13, "Design 13"}, {67, "Design 67"}, {0, "Random"}};
  for (const Case& c : cases) {
    settings({{"back", num(c.back)}});
    openSettings();
    tapRow("back");
    waitIdle();
    const nlohmann::json ticked = row(c.title);
    EXPECT_TRUE(ticked["tick"].get<bool>()) << c.title;
    EXPECT_TRUE(ticked["visible"].get<bool>()) << c.title << " at scroll " << screen()["scrollOffset"];
    if (c.back == 0) {
      EXPECT_EQ(screen()["scrollOffset"], 0) << "a row near the top leaves the list at its top";
    }
    game.reset();
  }
}

// On a notched phone the header's arrow and title and every row's texts and pictures stand
// inside the safe area, in both orientations.
TEST_F(SettingsScreenScenario, OnANotchedPhoneEverythingStandsInsideTheSafeArea) {
  struct Case {
    const char* size;
    const char* insets;  // top, left, bottom, right in pixels
    double shortSide;    // pixels
    double top, left, bottom, right, width;
  } cases[] = {{"1125x2436", "132,0,102,0", 1125, 132, 0, 102, 0, 1125},
               {"2436x1125", "0,132,63,132", 1125, 0, 132, 63, 132, 2436}};
  for (const Case& c : cases) {
    const double k = 768 / c.shortSide;  // content units a pixel
    const double top = c.top * k, left = c.left * k, right = (c.width - c.right) * k;
    openSettings(c.size, {"--safe-area", c.insets});
    for (const char* page : {"list", "choices"}) {
      if (std::string(page) == "choices") {
        tapRow("back");
        waitIdle();
      }
      const nlohmann::json s = screen();
      ASSERT_EQ(s["page"], page) << c.size;
      const auto& ink = s["header"]["ink"];
      EXPECT_GE(ink[0].get<double>(), left) << c.size << " " << page << ": the back arrow";
      EXPECT_GE(ink[1].get<double>(), top) << c.size << " " << page << ": the header under the notch";
      EXPECT_LE(ink[2].get<double>(), right) << c.size << " " << page;
      int checked = 0;
      for (const auto& r : s["rows"]) {
        if (!r["visible"].get<bool>() || !r.contains("inkLeft")) continue;
        ++checked;
        EXPECT_GE(r["inkLeft"].get<double>(), left) << c.size << " " << page << ": " << r["title"];
        EXPECT_LE(r["inkRight"].get<double>(), right) << c.size << " " << page << ": " << r["title"];
      }
      EXPECT_GT(checked, 3) << c.size << " " << page;
    }
    game.reset();
  }
}

// ---- support rows

// On the desktop there is no store page of this app: "rate" leads to the maker's site. The support
// page opens only when the service answers its probe, and no service listens here.
TEST_F(SettingsScreenScenario, RateOpensTheMakersSiteOnTheDesktopAndSupportWaitsForTheService) {
  openSettings();
  tapRow("support");
  waitIdle();
  EXPECT_TRUE(game->dump()["openedURLs"].empty());
  EXPECT_TRUE(game->dump()["alert"].is_null());
  EXPECT_EQ(screen()["page"], "list");
  tapRow("rate");
  const nlohmann::json urls = game->dump()["openedURLs"];
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_EQ(urls[0].get<std::string>().rfind("https://", 0), 0u) << urls[0];
  EXPECT_EQ(urls[0].get<std::string>().find("details?id="), std::string::npos) << "no phone store page: " << urls[0];
}

}  // namespace
}  // namespace plenwick::scenario
