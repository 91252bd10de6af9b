// The collections overview's life as a scene: entering, leaving, the back key, a turn of the
// device, and the moves between its views.
#include "screens/collection/overview.h"

namespace plenwick::collection {

namespace t = tuning;

Overview::Overview(AppContext& app, const CollectionSettings& decks)
    : kit_(app, decks),
      frame_(kit_),
      navigation_(kit_, {.arrow = [this](int side) { onArrow(side); }, .close = [this] { onClose(); }}),
      blocksPage_(kit_, frame_, [this](int position, const ShowcaseSpots& spots) { showDeck(position, spots); }),
      deckView_(kit_, frame_, navigation_),
      awardShow_(kit_) {
  kit_.placeEdges = [this] { placeEdges(); };
}

void Overview::create(eng::Group&, const eng::SceneParams&) {}

void Overview::show(eng::ScenePhase phase, const eng::SceneParams& params) {
  AppContext& app = kit_.app;
  eng::Runtime& rt = kit_.rt;
  if (phase == eng::ScenePhase::Will) {
    left_ = false;
    app.currentScene = "collections";
    app.cur_app_state = AppState::Menu;
    // the screens this one replaces are built afresh next time; not from inside their own handler
    kit_.after(0, [&rt] {
      rt.scenes().removeScene("menu");
      rt.scenes().removeScene("game");
      rt.scenes().removeHidden();
    });
    turnListener_ = rt.addOrientationListener([this](const std::string&) { changeOrientation(); });
    return;
  }
  eng::Group& view = *this->view();
  view.removeAll();
  kit_.blocks = kit_.decks.getCollections();
  kit_.layouts().clearLayout(kSupportedLayouts);
  buildLayers(view);
  kit_.view = View::Blocks;
  navigation_.turnPage(0);  // the first page
  deckView_.clear();
  awardShow_.clear();
  frame_.drawBackground();
  blocksPage_.render(navigation_.pageStart());
  navigation_.draw();
  kit_.layouts().setLayout();
  app.screenDumps["collection"] = dumper();
  if (params.number("redeem") == 1) awardShow_.redeem();
  keyListener_ = rt.addKeyListener([this](const eng::KeyEvent& e) { return onKey(e); });
}

void Overview::buildLayers(eng::Group& view) {
  OverviewLayers& l = kit_.layers;
  const std::pair<std::shared_ptr<eng::Group>*, const char*> layers[] = {
      {&l.background, "background"}, {&l.navigation, "navigation"}, {&l.headers, "headers"},
      {&l.cards, "deckCards"},       {&l.blocks, "blocks"},         {&l.overlay, "overlay"}};
  for (const auto& [layer, name] : layers) {
    *layer = kit_.display().newGroup(&view);
    (*layer)->name = name;
  }
}

void Overview::placeEdges() {
  const eng::SafeArea inset = kit_.rt.safeAreaContent();
  frame_.placeHeaders(inset);
  navigation_.placeEdges(inset);
}

namespace {

// Every tween of the screen's objects ends with the screen: none may call back into it later.
void cancelTweensBelow(eng::TweenService& tweens, const eng::DisplayObject& o) {
  tweens.cancelAll(&o);
  if (o.isGroup())
    for (const auto& child : static_cast<const eng::Group&>(o).children()) cancelTweensBelow(tweens, *child);
}

}  // namespace

void Overview::hide(eng::ScenePhase phase) {
  if (phase != eng::ScenePhase::Will) return;
  kit_.layouts().clearLayout();
  kit_.app.timers().cancel();
  kit_.pendingTimers = 0;
  if (view()) cancelTweensBelow(kit_.rt.tweens(), *view());
  for (int* id : {&keyListener_, &turnListener_}) {
    if (*id) kit_.rt.removeListener(*id);
    *id = 0;
  }
  deckView_.stopCardListeners();
  kit_.app.screenDumps.erase("collection");
}

void Overview::destroy() { hide(eng::ScenePhase::Will); }

void Overview::leave() {
  if (left_) return;
  left_ = true;
  kit_.app.timers().cancel();
  kit_.rt.tweens().cancelAll();
  kit_.app.currentScene = "menu";
  kit_.rt.scenes().gotoScene("menu");
}

bool Overview::onKey(const eng::KeyEvent& e) {
  if (e.key != eng::Key::back()) return false;
  if (e.phase != eng::KeyPhase::Up) return true;
  kit_.app.sounds.soundClick();
  kit_.after(t::kBackKeyDelayMs, [this] { leave(); });
  return true;
}

void Overview::changeOrientation() {
  ++kit_.turns;
  deckView_.turned();
  navigation_.fitPageSize();
  if (frame_.hasBackground()) frame_.fitBackground();
  placeEdges();
  kit_.layouts().changeLayout({}, {.time = t::kTurnMs, .easing = eng::Easing::InOutCubic});
  if (kit_.view == View::Blocks) navigation_.applyPageRule();
}

void Overview::showDeck(int position, const ShowcaseSpots& spots) {
  if (deckView_.render(position, spots)) return;
  kit_.view = View::Blocks;
  blocksPage_.render(navigation_.pageStart());
}

void Overview::onArrow(int side) {
  const Arrow& a = navigation_.arrow(side);
  if (!a.active) return;
  if (a.action == ArrowAction::Pages) {
    if (kit_.view != View::Blocks) return;
    navigation_.turnPage(side);
    navigation_.draw();
    blocksPage_.render(navigation_.pageStart());
    return;
  }
  if (a.target > 0 && kit_.view == View::Deck) {
    const int target = a.target;
    kit_.view = View::Switching;
    deckView_.hide();
    kit_.after(t::kViewHandOverMs, [this, target] { showDeck(target, {}); });
  }
}

void Overview::onClose() {
  if (navigation_.closeMode() == CloseMode::Menu) {
    leave();
    return;
  }
  if (kit_.view != View::Deck) return;
  kit_.view = View::Closing;
  deckView_.hide();
  navigation_.setCloseMode(CloseMode::Menu);
  kit_.after(t::kViewHandOverMs, [this] {
    kit_.view = View::Blocks;
    blocksPage_.render(navigation_.pageStart());
  });
  navigation_.pointArrowsAtPages();
}

}  // namespace plenwick::collection
