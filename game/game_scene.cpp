/*
 * Runs one game on screen, from the deal to the victory or the way out. The session changes the
 * model first; the scene then moves the card views to match and runs realignCards(), the pass that
 * lays out the piles, turns exposed cards, hands out touch rights and notices a win. Timed steps
 * go through after(), which counts them so that the table dump can tell when the screen is at
 * rest. Each way out calls killRuntimesGame() before changing scene, so that pending writes are
 * flushed and no listener or timer acts on a scene being left.
 */
#include "game/game_scene.h"

#include <array>

#include "game/controls.h"
#include "game/drag_controller.h"
#include "game/game_tuning.h"
#include "game/model/game_session.h"
#include "game/pending_writes.h"
#include "game/table_dump.h"
#include "game/table_layout.h"
#include "game/table_look.h"
#include "game/table_view.h"
#include "game/victory.h"
#include "game/warning_panel.h"
#include "engine/core/runtime.h"
#include "modules/tamberlo/tamberlo.h"
#include "storage/settings_store.h"

namespace plenwick {

namespace {

using model::PileKind;
using model::PileRef;
namespace t = tuning;

const std::vector<std::string> kSupportedLayouts = {"widescreen", "widescreen_vert", "ipad",    "ipad_vert",
                                                    "ultrawide",  "ultrawide_vert",  "iphonex", "iphonex_vert"};
std::int64_t setting(SettingsPort& s, const char* key) { return asInt(s.get(key)); }

// The scene wires the model of the game to its drawn table, the drag, the warning, the
// controls and the victory, and runs the screen's timetable.
class GameScene : public eng::Scene {
 public:
  GameScene(AppContext& app, PlatformGameService* gameService)
      : app_(app), rt_(app.rt), gameService_(gameService) {}

  // The order matters: the session comes first because the layers, look and grid read it, and the
  // table is built before the controls because they take their raise from its grid.
  void create(eng::Group& view, const eng::SceneParams&) override;
  void destroy() override {
    // Does nothing when a way out has already stopped the scene; it is needed here for a scene
    // destroyed by other means.
    killRuntimesGame();
    // The dumper's idle check captures this scene, so the entry must not outlive it.
    app_.screenDumps.erase("table");
  }

 private:
  void buildLayers(eng::Group& view);
  TableGrid calculateGrid();
  void buildControls();
  void addListeners();
  // A timer of the screen's timetable; the dump is idle only once none is left to fire.
  void after(double ms, std::function<void()> fn);

  void startDeal();
  void afterDeal();
  void realignCards(bool withMovement);
  void attachColumnHandlers(const model::TablePickUp& pickUp);

  void onReleased(int cardIndex, bool accepted);
  bool onCardTap(CardView& c, const eng::TapEvent& e);
  void sendToFoundation(int cardIndex, int slot);
  void doubleTap(int column);
  void bgDoubleTap();
  void undo();
  void moveAccepted();
  void refreshScore();

  void killRuntimesGame();
  void leaveToMenu();
  void restart(bool sameDeal);
  bool onKey(const eng::KeyEvent& e);
  void onOrientationChangeGame();
  void startVictory();
  void placeCardsLeftOnFoundations();
  bool animationsIdle() const;

  AppContext& app_;
  eng::Runtime& rt_;
  // Reaches the session only at the victory, and only when loggedIntoGC is set; otherwise
  // gameOver() gets null.
  PlatformGameService* gameService_;
  // Members are destroyed in reverse order, so the session outlives the writes, table and drag
  // declared below it, which were built on it.
  std::unique_ptr<model::GameSession> session_;
  std::unique_ptr<PendingWrites> writes_;
  bool lefthanded_ = false, fullwidth_ = false;
  double moveMs_ = t::kGlideNormal;

  std::shared_ptr<eng::Group> bgLayer_, marksLayer_, pilesLayer_, fallingLayer_, controlsLayer_, warnLayer_,
      windowLayer_, fireworksLayer_;
  std::unique_ptr<TableView> table_;
  std::unique_ptr<DragController> drag_;
  std::unique_ptr<WarningPanel> warning_;
  std::unique_ptr<GameControls> controls_;
  std::unique_ptr<Victory> victory_;
  // Set by calculateGrid() and read by buildControls(), so the grid has to be worked out first.
  std::string layoutName_;
  bool lastLandscape_ = false;

  std::vector<int> listeners_;
  // Also in listeners_; kept apart so that onKey() can remove this one listener by itself.
  int keyListener_ = 0;
  // Timers set by after() that have not fired yet.
  int timetablePending_ = 0;
  bool stopped_ = false;
  // Set only when this scene turned the idle timer off, so that it does not turn it back on
  // without having done so.
  bool idleTimerTaken_ = false;
};

// ---------------------------------------------------------------- building

void GameScene::create(eng::Group& view, const eng::SceneParams&) {
  app_.currentScene = "game";
  app_.cur_app_state = 2;
  // seeded with the time in whole seconds; the session counts the deal, checks the saved game
  // and shuffles the deck
  session_ = std::make_unique<model::GameSession>(*app_.settingsModule, static_cast<std::uint32_t>(app_.now()),
                                                  [this] { warning_->show(session_->capacity()); });
  writes_ = std::make_unique<PendingWrites>(*session_, app_.timers());
  SettingsPort& s = *app_.settingsModule;
  lefthanded_ = setting(s, "lefthanded") == 1;
  fullwidth_ = setting(s, "fullwidth") == 1;
  moveMs_ = moveDuration(setting(s, "animspeed"));
  // The look and the table's build are both handed the session's generator, so neither can come
  // before the session exists.
  TableLook look = readTableLook(s, session_->random(), app_.deckSheetPrefix);
  buildLayers(view);
  // The listeners hold a reference to their card's view, and look drag_ up only when a touch
  // arrives.
  table_->build(look, calculateGrid(), app_.screen.W, app_.screen.H, session_->random(), [this](CardView& c) {
    c.group()->addTouchListener([this, &c](eng::TouchEvent& e) { return drag_->onCardTouch(c, e); });
    c.group()->addTapListener([this, &c](eng::TapEvent& e) { return onCardTap(c, e); });
  });
  table_->background().addTapListener([this](eng::TapEvent& e) {
    if (e.numTaps >= 2) bgDoubleTap();
    return true;
  });
  buildControls();
  // The marks stay hidden during the deal; a timer in afterDeal() shows them.
  table_->setColumnMarksShown(session_->options().columns, false);
  // Set past after() on purpose: a clock counted in timetablePending_ would keep the table from
  // counting as idle.
  app_.timers().performWithDelay(t::kClockTick, [this](const eng::TimerEvent&) {
    if (session_->tick()) controls_->setClockText(session_->clockText());
  }, 0, "gameClock");
  if (setting(s, "backlight") == 1) {
    rt_.setIdleTimerDisabled(true);
    idleTimerTaken_ = true;
  }
  addListeners();
  lastLandscape_ = table_->grid().landscape;
  app_.screenDumps["table"] = tableDumper({*session_, *table_, *drag_, *warning_, *controls_, *victory_, layoutName_,
                                           [this] { return animationsIdle(); }});
  after(t::kDealDelay, [this] { startDeal(); });
}

void GameScene::buildLayers(eng::Group& view) {
  // The layers join the view in this order, from background to fireworks, and must all exist
  // before the parts below are given references to them.
  for (auto* layer : {&bgLayer_, &marksLayer_, &pilesLayer_, &fallingLayer_, &controlsLayer_, &warnLayer_,
                      &windowLayer_, &fireworksLayer_})
    *layer = app_.tamberlo->display().newGroup(&view);
  bgLayer_->name = "background";
  pilesLayer_->name = "piles";
  controlsLayer_->name = "controls";
  warnLayer_->name = "warning";
  table_ = std::make_unique<TableView>(app_.tamberlo->display(), app_.cardArt, session_->table(),
                                       TableLayers{*bgLayer_, *marksLayer_, *pilesLayer_});
  // The drag reports here after it has offered the card to the session, so onReleased() finds the
  // model already changed if the move was accepted.
  drag_ = std::make_unique<DragController>(rt_, *session_, *table_, *pilesLayer_,
                                           [this](int cardIndex, bool accepted) { onReleased(cardIndex, accepted); });
  warning_ = std::make_unique<WarningPanel>(app_, *warnLayer_);
  controls_ = std::make_unique<GameControls>(
      app_, *controlsLayer_,
      ControlsActions{[this] { return session_->time(); }, [this] { leaveToMenu(); }, [this] { undo(); },
                      [this] { restart(true); }, [this] { restart(false); }});
  victory_ = std::make_unique<Victory>(
      app_, *fallingLayer_, *windowLayer_, *fireworksLayer_,
      VictoryHooks{[this](int cardIndex) -> eng::ObjectPtr { return table_->card(cardIndex).group(); },
                   [this] {
                     // Stops the game before the scene changes, so that its writes are flushed and
                     // its timers are gone when the collections open.
                     killRuntimesGame();
                     victory_->clearParticles();
                     app_.sounds.soundClick();
                     rt_.scenes().gotoScene("collections", {.params = {{"redeem", std::int64_t{1}}}});
                   }},
      static_cast<std::uint32_t>(app_.now()));
}

// More than a calculation: it clears and detects the layout anew and stores its name in
// layoutName_.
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
  // Qualified because the bare name would find this member function, which takes no argument.
  return plenwick::calculateGrid(in);
}

// Runs at the start and again after a turn; the score and clock are set after each build so that
// the new controls show the current values.
void GameScene::buildControls() {
  ControlsLayoutInput in;
  in.layoutName = layoutName_;
  in.W = app_.screen.W;
  in.H = app_.screen.H;
  in.leftInset = rt_.safeAreaContent().left;
  in.raise = table_->grid().raise;
  in.lefthanded = lefthanded_;
  in.scoresShown = session_->isScoreShown();
  controls_->build(in);
  refreshScore();
  controls_->setClockText(session_->clockText());
}

void GameScene::addListeners() {
  listeners_.push_back(rt_.addTouchListener([this](eng::TouchEvent& e) { return drag_->onScreenTouch(e); }));
  // The drag follows on every frame, not only on touch moves, which keeps the run and shadow with
  // the held card.
  listeners_.push_back(rt_.addEnterFrameListener([this](double) {
    drag_->follow();
    if (session_->fireworksActive()) victory_->frame();
  }));
  listeners_.push_back(rt_.addOrientationListener([this](const std::string&) { onOrientationChangeGame(); }));
  keyListener_ = rt_.addKeyListener([this](const eng::KeyEvent& e) { return onKey(e); });
  listeners_.push_back(keyListener_);
}

void GameScene::after(double ms, std::function<void()> fn) {
  ++timetablePending_;
  app_.timers().performWithDelay(ms, [this, fn = std::move(fn)](const eng::TimerEvent&) {
    // Counted down before the step runs, so a step that sets further timers, as a realign pass
    // does, adds to a count that no longer includes itself.
    --timetablePending_;
    fn();
  });
}

// ---------------------------------------------------------------- the deal and the pass

void GameScene::startDeal() {
  app_.sounds.soundShuffle();
  // For a resumed game the cards are placed from the table's piles, and this list goes unused.
  std::vector<model::DealtCard> dealt = session_->deal();
  if (session_->isResumed()) {
    // every card straight to its pile's base position, face up; they fan out later
    const model::Table& table = session_->table();
    // Covers all kColumnCount columns, not just the number in the session's options.
    for (int i = 1; i <= model::kColumnCount; ++i)
      table_->moveCards(table.pile(model::column(i)), model::column(i), {.toBase = true});
    for (int i = 1; i <= model::kStashSlotCount; ++i)
      table_->moveCards(table.pile(model::stashSlot(i)), model::stashSlot(i), {.toBase = true});
    for (const PileRef& pile : {model::deckPile(), model::deckoutPile()})
      table_->moveCards(table.pile(pile), pile, {.toBase = true});
  } else {
    // card k leaves the deck spot k × 10 ms after the deal began
    for (std::size_t k = 0; k < dealt.size(); ++k)
      table_->moveCards({dealt[k].cardIndex}, model::column(dealt[k].column),
                        {.ms = t::kDealFlight,
                         .easing = eng::Easing::Linear,
                         .delay = static_cast<double>(k + 1) * t::kDealStagger,
                         .toBase = true});
  }
  afterDeal();
}

void GameScene::afterDeal() {
  // Two passes follow a deal: this one without movement, then one with movement when the kFanOut
  // timer fires.
  realignCards(false);
  after(t::kMarksBack, [this] { table_->setColumnMarksShown(session_->options().columns, true); });
  // Noted as due now but written only after the fan-out. Leaving before then cancels that timer,
  // and killRuntimesGame() calls flush() first.
  writes_->dealRecordDue();
  after(t::kFanOut, [this] {
    realignCards(true);
    writes_->writeDealRecord();
  });
}

// The pass run after every change of the table. Columns are laid out first; the session then
// reports exposed cards, points, looks and touch rights, which are applied to the views.
void GameScene::realignCards(bool withMovement) {
  // once won, the cards belong to the victory's physics
  if (session_->fireworksActive()) return;
  table_->layOutColumns(withMovement, moveMs_);
  model::RealignResult result = session_->realignCards();
  for (int index : result.exposed) table_->card(index).showFace(true);
  if (result.pointsEarned) refreshScore();
  for (const auto& column : result.pickUp.columns)
    for (const auto& p : column) table_->card(p.cardIndex).setLook(p.look);
  attachColumnHandlers(result.pickUp);
  table_->layOutStash(withMovement);
  // Stash tops get their right at once, unlike column cards, so a drag in progress has to be
  // checked here and not in a timer.
  for (int index : result.pickUp.stashTops) table_->card(index).canPick = !drag_->dragging();
  // Last, because startVictory() takes the touch rights from every card; run earlier, the line
  // above would give some back.
  if (result.won) startVictory();
}

void GameScene::attachColumnHandlers(const model::TablePickUp& pickUp) {
  // a handler goes to whatever card stands at that place of that column when the timer fires
  for (std::size_t col = 0; col < pickUp.columns.size(); ++col) {
    for (std::size_t place = 0; place < pickUp.columns[col].size(); ++place) {
      const model::CardPickUp& p = pickUp.columns[col][place];
      // A card with neither right needs no timer, which also keeps the idle count down.
      if (!p.canDrag && !p.canDoubleTap) continue;
      // The list counts from 0 and columns from 1: entry [0][2] is the third card of column 1.
      const PileRef column = model::column(static_cast<int>(col) + 1);
      // The two flags are copied into the timer because the pass's result is gone by the time it
      // fires.
      after(t::kHandlerDelay, [this, column, place, drag = p.canDrag, tap = p.canDoubleTap] {
        if (drag_->dragging()) return;  // a drag began meanwhile: every other card stays without handlers
        const std::vector<int>& pile = session_->table().pile(column);
        // The column may have become shorter since the timer was set.
        if (place >= pile.size()) return;
        CardView& c = table_->card(pile[place]);
        c.canPick = drag;
        c.canDoubleTap = tap;
      });
    }
  }
}

// ---------------------------------------------------------------- moves

void GameScene::onReleased(int cardIndex, bool accepted) {
  if (accepted) {
    const PileRef to = session_->table().card(cardIndex).pile();
    std::vector<int> run = {cardIndex};
    // The model has already moved the run, so it is read from its new pile. A card with two others
    // on it gives a run of three, the held card first; on a stash slot the run is that card alone.
    for (int index : DragController::cardsOnTop(session_->table(), cardIndex)) run.push_back(index);
    table_->moveCards(run, to, {.ms = moveMs_});
    moveAccepted();
  }
  // After a refused drop this pass alone brings the cards back to their pile.
  realignCards(true);
}

bool GameScene::onCardTap(CardView& c, const eng::TapEvent& e) {
  // A double tap on a card belongs to that card; only the bare table sweeps all columns. It
  // counts when the card's double-tap handler is on now, or was when this touch began (a press
  // picks the card up, and its release's pass takes the handlers off for a while).
  if (e.numTaps >= 2 && (c.doubleTapArmed || c.canDoubleTap)) {
    const model::Card& m = session_->table().card(c.cardIndex());
    // Only the top card of a column can go to a foundation this way; a tap on a buried or stashed
    // card has no effect.
    if (m.position == PileKind::stack && session_->table().isTop(c.cardIndex())) doubleTap(m.positionIndex);
  }
  // A single tap is taken too, so it does not go on to the background's handler.
  return true;
}

// Shows a move the session has already made; both callers change the model first.
void GameScene::sendToFoundation(int cardIndex, int slot) {
  table_->raisePile(model::stashSlot(slot));
  app_.sounds.soundDeal();
  table_->card(cardIndex).clearDimming();
  table_->moveCards({cardIndex}, model::stashSlot(slot), {.ms = moveMs_});
}

void GameScene::doubleTap(int column) {
  const model::Card* top = session_->table().top(model::column(column));
  if (!top) return;
  // Noted before session_->doubleTap(), which takes this card off the column and so changes what
  // its top is.
  const int index = top->cardIndex;
  std::optional<int> slot = session_->doubleTap(column);
  if (!slot) return;
  sendToFoundation(index, *slot);
  refreshScore();
  realignCards(false);
  writes_->scheduleSave();
}

void GameScene::bgDoubleTap() {
  if (drag_->dragging()) return;
  std::vector<model::FoundationMove> moves = session_->bgDoubleTap();
  for (const auto& mv : moves) sendToFoundation(mv.cardIndex, mv.slot);
  if (!moves.empty()) {
    refreshScore();
    writes_->scheduleSave();
  }
  // Runs even when no card moved.
  after(t::kTableDoubleTapPass, [this] { realignCards(false); });
}

void GameScene::undo() {
  // The click is heard for every press, even if a drag or an empty history stops the undo below.
  app_.sounds.soundClick();
  if (drag_->dragging()) return;
  std::optional<model::UndoStep> step = session_->undo();
  if (!step) return;
  // The step's from is where the cards came from, and so where they now fly back to.
  table_->moveCards(step->cards, step->from, {.ms = moveMs_});
  // One sound for each card returned: an undone run of three plays three.
  for (std::size_t i = 0; i < step->cards.size(); ++i) app_.sounds.soundDeal();
  refreshScore();
  realignCards(true);
  writes_->scheduleSave();  // a game left after an undo resumes as the player last saw it
}

void GameScene::moveAccepted() {
  app_.sounds.soundDeal();
  refreshScore();
  writes_->scheduleSave();
}

void GameScene::refreshScore() {
  if (controls_) controls_->setScoreText(std::to_string(session_->score()));
}

// ---------------------------------------------------------------- leaving, turning, winning

void GameScene::killRuntimesGame() {
  // May be called more than once: a way out runs it, and destroy() runs it again later.
  if (stopped_) return;
  stopped_ = true;
  // Flushed before the timers are cancelled below, so a scheduled save is not left to a timer that
  // will never fire.
  if (writes_) writes_->flush();
  if (idleTimerTaken_) rt_.setIdleTimerDisabled(false);
  for (int id : listeners_) rt_.removeListener(id);
  app_.timers().cancel();
  if (controls_) controls_->closeAlerts();
}

// The session is told of the leaving only after the pending writes are flushed; restart() and
// onKey() keep the same order.
void GameScene::leaveToMenu() {
  app_.currentScene = "menu";
  killRuntimesGame();
  victory_->clearParticles();
  session_->leave(model::LeaveBy::menu);
  app_.sounds.soundClick();
  rt_.scenes().gotoScene("menu");
}

void GameScene::restart(bool sameDeal) {
  killRuntimesGame();
  victory_->clearParticles();
  session_->leave(sameDeal ? model::LeaveBy::restart : model::LeaveBy::newGame);
  app_.sounds.soundClick();
  // Both choices go through the loader; only the same deal carries the isRestart parameter.
  if (sameDeal) rt_.scenes().gotoScene("loader", {.params = {{"script", "game"}, {"isRestart", true}}});
  else rt_.scenes().gotoScene("loader");
}

bool GameScene::onKey(const eng::KeyEvent& e) {
  if (e.keyName != "back") return false;
  // The press is claimed but does nothing; the game is left on the release. Phases other than
  // these two are not claimed.
  if (e.phase != "up") return e.phase == "down";
  rt_.removeListener(keyListener_);
  app_.sounds.soundClick();
  killRuntimesGame();
  session_->leave(model::LeaveBy::backKey);
  // Set after killRuntimesGame(), whose cancel() would otherwise drop this timer and leave the
  // player on a stopped game.
  app_.timers().performWithDelay(t::kBackKeyDelay, [this](const eng::TimerEvent&) {
    rt_.scenes().gotoScene("menu", {.effect = eng::SceneEffect::Fade, .time = t::kBackKeyFade});
  });
  return true;
}

void GameScene::onOrientationChangeGame() {
  if (app_.currentScene != "game") return;
  const bool landscape = app_.screen.W > app_.screen.H;
  // Only a change between upright and sideways counts: turning from one landscape to the opposite
  // one rebuilds nothing.
  if (landscape == lastLandscape_) return;
  victory_->recentre();
  // Comes before the controls and the pass, which both use the new grid.
  table_->setGrid(calculateGrid(), app_.screen.W, app_.screen.H);
  buildControls();
  realignCards(true);
  // The pass above returns at once during the victory, so the cards still on the foundations are
  // moved separately.
  if (session_->fireworksActive()) placeCardsLeftOnFoundations();
  lastLandscape_ = landscape;
}

// During the victory the passes no longer run; the cards that have not flown yet still move to
// their foundations' new places (the flying ones keep flying).
void GameScene::placeCardsLeftOnFoundations() {
  // Entry 0 belongs to stash slot 1, the order in which startVictory() filled the foundations.
  const auto& left = victory_->cardsLeft();
  for (std::size_t i = 0; i < left.size(); ++i)
    table_->moveCards(left[i], model::stashSlot(static_cast<int>(i) + 1), {});
}

void GameScene::startVictory() {
  std::optional<model::VictoryResults> results = session_->gameOver(app_.loggedIntoGC ? gameService_ : nullptr);
  // Without results there is no victory to show, and the table stays as it is.
  if (!results) return;
  app_.sounds.soundWin();
  // the victory's window swallows every touch from here on; no drag may be left half done
  drag_->abandon();
  for (int i = 1; i <= model::kCardCount; ++i) table_->card(i).canPick = table_->card(i).canDoubleTap = false;
  // Each call puts its layer above the previous ones, so the falling cards end lowest of the four
  // and the fireworks on top.
  fallingLayer_->toFront();
  controlsLayer_->toFront();
  windowLayer_->toFront();
  fireworksLayer_->toFront();
  Victory::Foundations foundations;
  for (int slot = 1; slot <= model::kFoundationCount; ++slot)
    foundations[static_cast<std::size_t>(slot - 1)] = session_->table().pile(model::stashSlot(slot));
  victory_->initFireworks();
  victory_->start(foundations, lefthanded_);
}

// Column cards waiting for their handlers count as unrest, so an idle table is one whose cards can
// already be picked up.
bool GameScene::animationsIdle() const {
  return timetablePending_ == 0 && !drag_->dragging() && table_->cardsAtRest();
}

}  // namespace

// The caller owns the scene. It keeps a reference to app and the bare gameService pointer, so both
// must outlive it; a null service is passed on as null.
std::unique_ptr<eng::Scene> makeGameScene(AppContext& app, PlatformGameService* gameService) {
  return std::make_unique<GameScene>(app, gameService);
}

}  // namespace plenwick
