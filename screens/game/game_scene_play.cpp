// The game scene at play: the listeners of touches, frames, turns and keys, the moves, undo, the
// demo's moves, leaving, turning and the victory.
#include "context/platform_game_service.h"
#include "engine/core/runtime.h"
#include "screens/game/game_scene_impl.h"
#include "model/card.h"
#include "modules/tamberlo/tamberlo.h"

namespace plenwick::game_scene {

namespace {

using model::PileKind;
using model::PileRef;
namespace t = tuning;

}  // namespace

// ---------------------------------------------------------------- listeners

void GameScene::addListeners() {
  listeners_.push_back(rt_.addTouchListener([this](eng::TouchEvent& e) {
    if (e.phase == eng::Phase::Began) {
      // the player takes over: the hint goes and the demo stops
      assist_->clearHint();
      assist_->stopDemo(true);
    }
    return drag_->onScreenTouch(e);
  }));
  listeners_.push_back(rt_.addEnterFrameListener([this](double) {
    drag_->follow();
    assist_->frame();
    winnable_->fill(assist_->solver());
    // a window that sleeps would collect the solver's answer only at the clock's next tick
    if (assist_->solver().checking()) rt_.requestFrame();
    if (session_->fireworksActive()) {
      victory_->frame();
      rt_.requestFrame();  // the rockets and the falling cards move every frame
    }
  }));
  listeners_.push_back(rt_.addOrientationListener([this](const std::string&) { onOrientationChangeGame(); }));
  // sent to the background, the game writes its pending save at once: the app may not come back
  listeners_.push_back(rt_.addBackgroundListener([this] {
    if (writes_) writes_->flush();
  }));
  keyListener_ = rt_.addKeyListener([this](const eng::KeyEvent& e) { return onKey(e); }, /*hearsRepeats=*/true);
  listeners_.push_back(keyListener_);
}

// ---------------------------------------------------------------- moves

void GameScene::onReleased(int cardIndex, bool accepted) {
  if (accepted) {
    const PileRef to = session_->table().card(cardIndex).pile();
    std::vector<int> run = {cardIndex};
    for (int index : DragController::cardsOnTop(session_->table(), cardIndex)) run.push_back(index);
    table_->moveCards(run, to, {.ms = moveMs_});
    moveAccepted();
  }
  realignCards(true);
}

bool GameScene::onCardTap(CardView& c, const eng::TapEvent& e) {
  // A double tap on a card belongs to that card; only the bare table sweeps all columns. It
  // counts when the card's double-tap handler is on now, or was when this touch began (a press
  // picks the card up, and its release's pass takes the handlers off for a while).
  if (e.numTaps >= 2 && (c.doubleTapArmed || c.canDoubleTap)) {
    const model::Card& m = session_->table().card(c.cardIndex());
    if (m.position == PileKind::stack && session_->table().isTop(c.cardIndex())) doubleTap(m.positionIndex);
  }
  return true;
}

void GameScene::sendToFoundation(int cardIndex, int slot) {
  table_->raisePile(model::stashSlot(slot));
  app_.sounds.soundDeal();
  table_->card(cardIndex).clearDimming();
  table_->moveCards({cardIndex}, model::stashSlot(slot), {.ms = moveMs_});
}

void GameScene::doubleTap(int column) {
  const model::Card* top = session_->table().top(model::column(column));
  if (!top) return;
  const int index = top->cardIndex;
  std::optional<int> slot = session_->doubleTap(column);
  if (!slot) return;
  sendToFoundation(index, *slot);
  refreshScore();
  realignCards(false);
  writes_->scheduleSave();
  tableChanged();
}

void GameScene::bgDoubleTap() {
  if (drag_->dragging()) return;
  std::vector<model::FoundationMove> moves = session_->bgDoubleTap();
  for (const auto& mv : moves) sendToFoundation(mv.cardIndex, mv.slot);
  if (!moves.empty()) {
    refreshScore();
    writes_->scheduleSave();
    tableChanged();  // the hint and the solver see the table as it is now, not after the pass
  }
  after(t::kTableDoubleTapPass, [this] { realignCards(false); });
}

void GameScene::undo() {
  app_.sounds.soundClick();
  // during the demo the first undo stops it, and says so
  if (assist_->demoRunning()) {
    assist_->stopDemo(true);
    return;
  }
  undoStep();
}

bool GameScene::undoStep() {
  if (drag_->dragging()) return false;
  // An undo writes no record: a game left now resumes at the position before the undo.
  writes_->writeDueSave();
  std::optional<model::UndoStep> step = session_->undo();
  if (!step) return false;
  table_->moveCards(step->cards, step->from, {.ms = moveMs_});
  for (std::size_t i = 0; i < step->cards.size(); ++i) app_.sounds.soundDeal();
  refreshScore();
  realignCards(true);
  tableChanged();
  return true;
}

// A move of the demo, made as the player's drop of that card on that pile.
bool GameScene::playMove(const solver::SolverMove& move) {
  if (drag_->dragging() || session_->fireworksActive()) return false;
  table_->raisePile(move.from);
  const bool accepted = move.to.kind == PileKind::stack ? session_->dropOnColumn(move.cardIndex, move.to.index)
                                                        : session_->dropOnStash(move.cardIndex, move.to.index);
  onReleased(move.cardIndex, accepted);
  return accepted;
}

void GameScene::tableChanged() {
  if (!session_->fireworksActive()) assist_->tableChanged();
}

void GameScene::moveAccepted() {
  app_.sounds.soundDeal();
  refreshScore();
  writes_->scheduleSave();
  tableChanged();
}

void GameScene::refreshScore() {
  if (controls_) controls_->setScoreText(std::to_string(session_->score()));
}

// ---------------------------------------------------------------- leaving, turning, winning

void GameScene::killRuntimesGame() {
  if (stopped_) return;
  stopped_ = true;
  if (writes_) writes_->flush();
  if (idleTimerTaken_) rt_.setIdleTimerDisabled(false);
  for (int id : listeners_) rt_.removeListener(id);
  app_.timers().cancel();
  if (controls_) controls_->closeAlerts();
}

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
  if (sameDeal) rt_.scenes().gotoScene("loader", {.params = {{"script", "game"}, {"isRestart", true}}});
  else rt_.scenes().gotoScene("loader");
}

namespace {
// The desktop's shortcuts for the controls: Ctrl+Z undo, F2 or Ctrl+N a new game, Ctrl+R restart.
std::optional<Control> shortcutControl(const eng::Key& key) {
  if (key == eng::Key::ctrl('z')) return Control::undo;
  if (key == eng::Key::function(2) || key == eng::Key::ctrl('n')) return Control::newGame;
  if (key == eng::Key::ctrl('r')) return Control::restart;
  return std::nullopt;
}
}  // namespace

bool GameScene::onKey(const eng::KeyEvent& e) {
  // Ctrl+Z held down goes on undoing; any other key acts once per press
  using eng::Key, eng::KeyPhase;
  if (e.repeat && e.key != Key::ctrl('z')) return true;
  // the desktop's shortcuts: H a hint, D the demo
  if (e.key == Key::plain('h') || e.key == Key::plain('d')) {
    if (e.phase == KeyPhase::Up) e.key == Key::plain('h') ? assist_->requestHint() : assist_->startDemo();
    return true;
  }
  if (std::optional<Control> c = shortcutControl(e.key)) {
    if (e.phase == KeyPhase::Up) controls_->press(*c);
    return true;
  }
  if (e.key != Key::back()) return false;
  if (e.phase != KeyPhase::Up) return e.phase == KeyPhase::Down;
  rt_.removeListener(keyListener_);
  app_.sounds.soundClick();
  killRuntimesGame();
  session_->leave(model::LeaveBy::backKey);
  app_.timers().performWithDelay(t::kBackKeyDelay, [this](const eng::TimerEvent&) {
    rt_.scenes().gotoScene("menu", {.effect = eng::SceneEffect::Fade, .time = t::kBackKeyFade});
  });
  return true;
}

// A turn between portrait and landscape, and on the desktop any new window size: the content
// size differs from the one the table was laid out for. A turn within portrait or within
// landscape keeps the size and changes nothing.
void GameScene::onOrientationChangeGame() {
  if (app_.currentScene != "game") return;
  if (app_.screen.W == laidOutW_ && app_.screen.H == laidOutH_) return;
  victory_->recentre();
  assist_->clearHint();
  warning_->fitScreen();
  table_->setGrid(calculateGrid(), app_.screen.W, app_.screen.H);
  buildControls();
  realignCards(true);
  if (session_->fireworksActive()) placeCardsLeftOnFoundations();
  laidOutW_ = app_.screen.W;
  laidOutH_ = app_.screen.H;
}

// During the victory the passes no longer run; the cards that have not flown yet still move to
// their foundations' new places (the flying ones keep flying).
void GameScene::placeCardsLeftOnFoundations() {
  const auto& left = victory_->cardsLeft();
  for (std::size_t i = 0; i < left.size(); ++i)
    table_->moveCards(left[i], model::stashSlot(static_cast<int>(i) + 1), {});
}

void GameScene::startVictory() {
  demoFinished_ = assist_->demoPlayed();
  std::optional<model::VictoryResults> results = session_->gameOver(
      app_.loggedIntoGC ? gameService_ : nullptr, {}, demoFinished_ ? model::WinCount::notCounted : model::WinCount::counted);
  if (!results) return;
  app_.sounds.soundWin();
  // the victory's window swallows every touch from here on; no drag may be left half done
  drag_->abandon();
  assist_->stopDemo();
  assist_->clearHint();
  for (int i = 1; i <= model::kCardCount; ++i) table_->card(i).canPick = table_->card(i).canDoubleTap = false;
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

bool GameScene::animationsIdle() const {
  return timetablePending_ == 0 && !drag_->dragging() && table_->cardsAtRest();
}

}  // namespace plenwick::game_scene
