// The collections overview's life as a scene: entering, leaving, the back key, its timers
// (the frame of background, headers and edges is in overview_frame.cpp, a press in navigation.cpp).
#include "screens/collection/overview.h"

#include "storage/game_database.h"

namespace plenwick::collection {

namespace t = tuning;

Overview::Overview(AppContext& app, const CollectionSettings& decks)
    : app_(app), rt_(app.rt), decks_(decks), random_(tamberlo::seededRandom(static_cast<unsigned>(app.now()))) {}

// Nothing is built here, because show makes every object afresh each time the screen appears.
void Overview::create(eng::Group&, const eng::SceneParams&) {}

// Runs once for each phase. The first marks the screen as current and starts listening for turns;
// the second empties the view, resets the state of any earlier visit and builds the blocks view.
void Overview::show(eng::ScenePhase phase, const eng::SceneParams& params) {
  if (phase == eng::ScenePhase::Will) {
    left_ = false;
    app_.currentScene = "collections";
    app_.cur_app_state = AppState::Menu;
    // the screens this one replaces are built afresh next time; not from inside their own handler
    after(0, [this] {
      rt_.scenes().removeScene("menu");
      rt_.scenes().removeScene("game");
      rt_.scenes().removeHidden();
    });
    turnListener_ = rt_.addOrientationListener([this](const std::string&) { changeOrientation(); });
    return;
  }
  eng::Group& view = *this->view();
  view.removeAll();
  blocks_ = decks_.getCollections();
  // Layouts stored for the previous objects go before new ones are added.
  app_.tamberlo->layouts().clearLayout(kSupportedLayouts);
  // Later groups are drawn over earlier ones, so this order is the stacking: the background
  // lowest, the overlay above everything.
  for (auto* layer : {&background_, &navigation_, &headers_, &cardsLayer_, &blocksLayer_, &overlay_})
    *layer = rt_.newGroup(&view);
  background_->name = "background";
  navigation_->name = "navigation";
  headers_->name = "headers";
  cardsLayer_->name = "deckCards";
  blocksLayer_->name = "blocks";
  overlay_->name = "overlay";
  view_ = "blocks";
  currentPageStart_ = 0;
  deck_ = 0;
  cards_.clear();
  enlarged_.reset();
  award_.reset();
  awardPhase_.clear();
  drawBackground();
  renderBlocks();
  drawNavigation();
  // The blocks and buttons have to exist by now, since this moves them to their places for the
  // current layout.
  app_.tamberlo->layouts().setLayout();
  app_.screenDumps["collection"] = dumper();
  // The award comes last, over a finished screen. makeAward may yield nothing, and then the plain
  // blocks view stays.
  if (params.number("redeem") == 1) {
    award_ = makeAward(decks_, *app_.db_storage, random_, app_.now());
    if (award_) presentAward(*award_);
  }
  keyListener_ = rt_.addKeyListener([this](const eng::KeyEvent& e) { return onKey(e); });
}

namespace {

// Every tween of the screen's objects ends with the screen: none may call back into it later.
void cancelTweensBelow(eng::TweenService& tweens, const eng::DisplayObject& o) {
  // Cancels the object's own tweens and then goes down through its children, so nested groups are
  // reached at any depth.
  tweens.cancelAll(&o);
  if (o.isGroup())
    for (const auto& child : static_cast<const eng::Group&>(o).children()) cancelTweensBelow(tweens, *child);
}

}  // namespace

// Undoes what show set up, in the first phase only. It may run twice, as destroy calls it too, so
// each listener id is zeroed once removed.
void Overview::hide(eng::ScenePhase phase) {
  if (phase != eng::ScenePhase::Will) return;
  app_.tamberlo->layouts().clearLayout();
  app_.timers().cancel();
  // Cancelled timers never reach the line in after that counts them down, so the count is reset by
  // hand.
  pendingTimers_ = 0;
  if (view()) cancelTweensBelow(rt_.tweens(), *view());
  for (int* id : {&keyListener_, &turnListener_}) {
    if (*id) rt_.removeListener(*id);
    *id = 0;
  }
  stopCardListeners();
  app_.screenDumps.erase("collection");
}

void Overview::destroy() { hide(eng::ScenePhase::Will); }

// The flag lets one departure through, however many back presses are waiting on their delay; show
// clears it for the next visit.
void Overview::leave() {
  if (left_) return;
  left_ = true;
  app_.timers().cancel();
  rt_.tweens().cancelAll();
  app_.currentScene = "menu";
  rt_.scenes().gotoScene("menu");
}

// The back key is claimed in every phase but acts on release, so holding it down does nothing
// more. Other keys are left to whoever else listens.
bool Overview::onKey(const eng::KeyEvent& e) {
  if (e.keyName != "back") return false;
  if (e.phase != "up") return true;
  app_.sounds.soundClick();
  after(t::kBackKeyDelayMs, [this] { leave(); });
  return true;
}

void Overview::after(double ms, std::function<void()> fn) {
  ++pendingTimers_;
  app_.timers().performWithDelay(ms, [this, fn = std::move(fn)](const eng::TimerEvent&) {
    // Counted down before the call, so a timer that fn starts itself is the only one still pending
    // afterwards.
    --pendingTimers_;
    fn();
  });
}

}  // namespace plenwick::collection
