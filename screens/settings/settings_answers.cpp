// The settings screen answering the player: a row's touches and press, a switch flipped, a value
// chosen, the slides between the list and the choices, the back key and leaving.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/failure_log.h"
#include "engine/core/runtime.h"
#include "l10n/translation.h"
#include "modules/tamberlo/timer_registry.h"
#include "screens/settings/settings_screen.h"
#include "screens/settings/settings_tuning.h"

namespace plenwick {

namespace t = settings_tuning;

namespace {
// A switch's or a choice's key is a catalogue text; the catalogue's tests keep each among the store's names.
void storeValue(SettingsPort& settings, const std::string& key, const SettingValue& value) {
  if (const std::optional<SettingName> name = findSettingName(key)) {
    settings.set(*name, value);
  } else {
    logFailureOnce("settings " + key, "not a key of the settings store: the change is not kept");
  }
}
}  // namespace

void SettingsScreen::wireRow(std::vector<SettingsRow>& rows, std::size_t index, eng::ScrollView& list) {
  if (rows[index].kind == SettingsRow::Kind::Band) return;  // a touch on a band scrolls the list
  rows[index].background->addTouchListener([this, &rows, index, &list](eng::TouchEvent& e) {
    if (busy()) return true;
    switch (e.phase) {
      case eng::Phase::Began:
        pressed_ = index;
        break;
      case eng::Phase::Moved:
        if (list.takeFocusIfMoved(e)) pressed_.reset();  // the list scrolls; the row does nothing
        break;
      case eng::Phase::Ended:
        if (pressed_ == index) {
          pressed_.reset();
          onRowReleased(rows, index);
        }
        break;
      default:
        pressed_.reset();
        break;
    }
    return true;
  });
}

void SettingsScreen::onRowReleased(std::vector<SettingsRow>& rows, std::size_t index) {
  SettingsRow& row = rows[index];
  flash(row, app_.rt.tweens());
  auto act = [this](const std::string& lockLink, const std::string& locked) {
    const std::string& action = lockLink.empty() ? locked : lockLink;
    takeLockedAction(
        action, app_.rt.native(), [this](const std::string& key) -> const std::string& { return app_.text(key); },
        links_);
  };
  if (row.kind == SettingsRow::Kind::Choice) {
    const SettingsChoice& choice = row.entry->values[row.choice];
    if (row.locked)
      act(choice.lock_link, choice.locked);
    else
      chooseValue(index);
    return;
  }
  const SettingsEntry& entry = *row.entry;
  if (row.locked || entry.type == EntryType::Support) {
    act(entry.lock_link, entry.locked);
  } else if (entry.type == EntryType::Switch) {
    flipSwitch(row);
  } else {
    buildChoices(index);
    page_ = Page::Choices;
    app_.cur_app_state = AppState::SettingsChoices;
    slideTo(-app_.screen.W);
  }
}

void SettingsScreen::flipSwitch(SettingsRow& row) {
  const bool on = !row.switchOn;
  storeValue(app_.settings(), row.entry->key, std::int64_t{on ? 1 : 0});
  setSwitch(row, on, &app_.rt.tweens());
  // the click follows the sound setting as it reads after the change: turning sound on clicks
  app_.sounds.soundClickSettings();
}

void SettingsScreen::chooseValue(std::size_t index) {
  const SettingsRow& chosen = choicesPage_.rows[index];
  const SettingsEntry& entry = *chosen.entry;
  app_.cur_app_state = AppState::SettingsList;
  storeValue(app_.settings(), entry.key, entry.values[chosen.choice].value);
  SettingsRow& entryRow = listPage_.rows[openEntryRow_];
  if (entryRow.value) entryRow.value->setText(choiceTitle(entry, chosen.choice, lang_));
  for (std::size_t i = 0; i < choicesPage_.rows.size(); ++i) setTick(choicesPage_.rows[i], i == index);
  backPending_ = app_.timers().performWithDelay(t::kBackAfterChoiceMs, [this](const eng::TimerEvent&) {
    backPending_.reset();
    page_ = Page::List;
    slideTo(0);
  });
}

void SettingsScreen::slideTo(double x, std::function<void()> done) {
  eng::TweenService& tweens = app_.rt.tweens();
  tweens.cancelAll(pages_.get());
  sliding_ = true;
  tweens.to(pages_, {{eng::Prop::X, x}},
            {.time = t::kSlideMs, .easing = eng::Easing::InOutCubic, .onComplete = [this, done](eng::DisplayObject&) {
               sliding_ = false;
               if (done) done();
             }});
}

void SettingsScreen::leave() {
  leaving_ = true;
  app_.cur_app_state = AppState::Menu;
  eng::TweenService& tweens = app_.rt.tweens();
  tweens.cancelAll(pages_.get());
  tweens.cancelAll(cover_.get());
  const eng::TweenParams slide{.time = t::kSlideMs, .delay = t::kLeaveDelayMs, .easing = eng::Easing::InOutCubic};
  tweens.to(cover_, {{eng::Prop::Alpha, 0}}, slide);
  eng::TweenParams out = slide;
  out.onComplete = [this](eng::DisplayObject&) { takeDown(); };
  tweens.to(pages_, {{eng::Prop::X, app_.screen.W}}, out);
}

void SettingsScreen::backToList() {
  app_.cur_app_state = AppState::SettingsList;
  page_ = Page::List;
  slideTo(0);
}

void SettingsScreen::back() {
  if (!open()) return;
  // a choice just made has put the screen back on its list (state 3): the key closes it
  const bool onChoices = page_ == Page::Choices && !backPending_;
  if (backPending_) {
    app_.timers().cancel(backPending_);
    backPending_.reset();
    page_ = Page::List;
  }
  if (onChoices)
    backToList();
  else
    leave();
}

void SettingsScreen::remove() {
  if (built_) takeDown();
  app_.cur_app_state = AppState::Menu;
}

}  // namespace plenwick
