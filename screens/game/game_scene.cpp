// The game scene built: the session, the table, the controls and the listeners, and its timetable
// (its parts are made and wired in game_scene_parts.cpp, the deal and the pass in game_scene_deal.cpp).
#include "screens/game/game_scene.h"

#include <array>

#include "engine/core/runtime.h"
#include "screens/game/game_scene_impl.h"
#include "screens/game/table_dump.h"
#include "screens/game/table_layout.h"
#include "screens/game/table_look.h"
#include "modules/tamberlo/tamberlo.h"

namespace plenwick::game_scene {

namespace {

namespace t = tuning;

const std::vector<std::string> kSupportedLayouts = {"widescreen", "widescreen_vert", "ipad",    "ipad_vert",
                                                    "ultrawide",  "ultrawide_vert",  "iphonex", "iphonex_vert"};
std::int64_t setting(SettingsPort& s, SettingName key) { return asInt(s.get(key)); }

}  // namespace

// ---------------------------------------------------------------- building

void GameScene::create(eng::Group& view, const eng::SceneParams&) {
  app_.currentScene = "game";
  app_.cur_app_state = AppState::Window;
  // seeded with the time in whole seconds; the session counts the deal, checks the saved game
  // and shuffles the deck
  session_ = std::make_unique<model::GameSession>(app_.settings(), static_cast<std::uint32_t>(app_.now()),
                                                  [this] { warning_->show(session_->capacity()); });
  writes_ = std::make_unique<PendingWrites>(*session_, app_.timers());
  SettingsPort& s = app_.settings();
  lefthanded_ = setting(s, "lefthanded") == 1;
  fullwidth_ = setting(s, "fullwidth") == 1;
  moveMs_ = moveDuration(setting(s, "animspeed"));
  hintsShown_ = setting(s, "hints") == 1;
  // A resumed game keeps the table it was saved with, so a winnable deck is sought for a new deal
  // alone.
  winnableDealsOnly_ = setting(s, "winnable_deals") == 1 && !session_->isResumed();
  // the stock is filled on from the deck as shuffled and the random source as it stands now
  if (winnableDealsOnly_) {
    stockFrom_.emplace(session_->table().pile(model::deckPile()), session_->random());
    winnableDeck_ = takeWinnableDeck();  // before the stock is looked at again
  }
  TableLook look = readTableLook(s, session_->random(), app_.deckSheetPrefix);
  buildLayers(view);
  // The arguments matter for order: calculateGrid() also sets layoutName_, which the controls need
  // later. The listeners hold each CardView by reference, so the views must stay in place as long
  // as their groups can receive touches. On a touch's start onCardTouch() marks the card and
  // returns false, leaving the pick-up to the screen-wide handler.
  table_->build(look, calculateGrid(), app_.screen.W, app_.screen.H, session_->random(), [this](CardView& c) {
    c.group()->addTouchListener([this, &c](eng::TouchEvent& e) { return drag_->onCardTouch(c, e); });
    c.group()->addTapListener([this, &c](eng::TapEvent& e) { return onCardTap(c, e); });
  });
  // A single tap is taken as well, though only a double one acts.
  table_->background().addTapListener([this](eng::TapEvent& e) {
    if (e.numTaps >= 2) bgDoubleTap();
    return true;
  });
  buildControls();
  // The marks stay hidden during the deal; afterDeal() brings them back after kMarksBack.
  table_->setColumnMarksShown(session_->options().columns, false);
  app_.timers().performWithDelay(t::kClockTick, [this](const eng::TimerEvent&) {
    if (session_->tick()) controls_->setClockText(session_->clockText());
  }, 0, "gameClock");
  if (setting(s, "backlight") == 1) {
    // With the idle timer off, the device does not dim or lock by itself during a game; the flag
    // records that this scene turned it off.
    rt_.setIdleTimerDisabled(true);
    idleTimerTaken_ = true;
  }
  addListeners();
  laidOutW_ = app_.screen.W;
  laidOutH_ = app_.screen.H;
  // This callback and the table dump are kept in app_ but reach into the scene through `this`, so
  // they may be called only while the scene exists.
  app_.backgroundJobs = [this] { return assist_->solver().busy() ? 1 : 0; };
  app_.screenDumps["table"] = tableDumper({*session_, *table_, *drag_, *warning_, *controls_, *victory_, *assist_,
                                           layoutName_, [this] { return animationsIdle(); },
                                           [this] { return stockFull_; }});
  // Comes last, as the deal uses the session, table and controls set up above. Going through
  // after(), it counts as pending until it starts.
  after(t::kDealDelay, [this] { startDeal(); });
}

// Besides returning the grid, this renews layoutName_, so it must run before buildControls()
// whenever the screen's shape may have changed.
TableGrid GameScene::calculateGrid() {
  app_.tamberlo->layouts().clearLayout(kSupportedLayouts);
  layoutName_ = app_.tamberlo->layouts().detectLayout();
  GridInput in;
  in.W = app_.screen.W;
  in.H = app_.screen.H;
  in.insets = rt_.safeAreaContent();
  in.layoutName = layoutName_;
  in.columns = session_->options().columns;
  in.fullwidth = fullwidth_;
  in.lefthanded = lefthanded_;
  in.upsideDown = rt_.deviceOrientation() == eng::DeviceOrientation::PortraitUpsideDown;
  // Qualified because the member of the same name hides the free function here.
  return plenwick::calculateGrid(in);
}

// Needs a built table, since the raise is read from its grid.
void GameScene::buildControls() {
  ControlsLayoutInput in;
  in.layoutName = layoutName_;
  in.W = app_.screen.W;
  in.H = app_.screen.H;
  in.leftInset = rt_.safeAreaContent().left;
  in.raise = table_->grid().raise;
  in.lefthanded = lefthanded_;
  in.scoresShown = session_->isScoreShown();
  in.hintShown = hintsShown_;
  controls_->build(in);
  // build() keeps the texts shown before, at first "00:00" and "0", so the session's score and
  // clock are put in afterwards; a resumed game would otherwise start with the wrong ones.
  refreshScore();
  controls_->setClockText(session_->clockText());
}

// Runs `fn` once after `ms` and counts it in timetablePending_ until then. The two calls in
// afterDeal(), for instance, raise the count by 2, and each lowers it by 1 as it fires.
void GameScene::after(double ms, std::function<void()> fn) {
  ++timetablePending_;
  app_.timers().performWithDelay(ms, [this, fn = std::move(fn)](const eng::TimerEvent&) {
    // Lowered before `fn` runs, so the step does not count itself as pending, while any step it
    // schedules adds its own count.
    --timetablePending_;
    fn();
  });
}

}  // namespace plenwick::game_scene

namespace plenwick {

// The session, and with it the saved or new game, is made in create().
std::unique_ptr<eng::Scene> makeGameScene(AppContext& app, PlatformGameService* gameService) {
  return std::make_unique<game_scene::GameScene>(app, gameService);
}

}  // namespace plenwick
