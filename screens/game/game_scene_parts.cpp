// The game scene's parts, made in their layers and wired to the scene: the table, the drag, the
// warning, the controls, the solver's assistance and the victory.
#include "engine/core/runtime.h"
#include "screens/game/game_scene_impl.h"
#include "modules/tamberlo/tamberlo.h"

namespace plenwick::game_scene {

// Makes the layers in the listed order, then the parts that use them. session_ must exist already,
// because the table, the drag and the assistance are built from it here. The parts reach each
// other through lambdas that look members up through `this` only when they run, so one may name a
// part made further down, provided nothing calls it before this function ends.
void GameScene::buildLayers(eng::Group& view) {
  for (auto* layer : {&bgLayer_, &marksLayer_, &pilesLayer_, &hintLayer_, &fallingLayer_, &controlsLayer_,
                      &warnLayer_, &windowLayer_, &fireworksLayer_})
    *layer = app_.tamberlo->display().newGroup(&view);
  bgLayer_->name = "background";
  pilesLayer_->name = "piles";
  controlsLayer_->name = "controls";
  warnLayer_->name = "warning";
  hintLayer_->name = "hint";
  table_ = std::make_unique<TableView>(app_.tamberlo->display(), app_.cardArt, session_->table(),
                                       TableLayers{*bgLayer_, *marksLayer_, *pilesLayer_});
  // Takes *table_, so the table has to be made first. Refused drops are reported too: onReleased()
  // then skips the move, score and save and only realigns.
  drag_ = std::make_unique<DragController>(rt_, *session_, *table_, *pilesLayer_,
                                           [this](int cardIndex, bool accepted) { onReleased(cardIndex, accepted); });
  warning_ = std::make_unique<WarningPanel>(app_, *warnLayer_);
  controls_ = std::make_unique<GameControls>(
      app_, *controlsLayer_,
      ControlsActions{[this] { return session_->time(); }, [this] { leaveToMenu(); }, [this] { undo(); },
                      [this] { restart(true); }, [this] { restart(false); }, [this] { assist_->requestHint(); },
                      [this] { assist_->offerUndoToWinnable(); }});
  assist_ = std::make_unique<GameAssist>(
      app_, *table_, session_->table(), *hintLayer_, hintsShown_,
      AssistHooks{[this] {
                    // Put together at each call, so it holds the table of that moment with this
                    // game's column count and move rule.
                    return solver::Position{session_->table(), session_->options().columns,
                                            session_->options().unlimitedMove};
                  },
                  [this] { return session_->undoHistory().steps().size(); },
                  [this](const solver::SolverMove& move) { return playMove(move); }, [this] { return undoStep(); },
                  [this](const std::string& key, std::function<void()> action) { controls_->askThen(key, action); },
                  [this](bool shown) { controls_->setLostMark(shown); },
                  [this] { return !session_->fireworksActive() && !drag_->dragging(); },
                  [this] { return session_->atDealStart(); },
                  [this](double ms, std::function<void()> fn) { after(ms, std::move(fn)); }});
  victory_ = std::make_unique<Victory>(
      app_, *fallingLayer_, *windowLayer_, *fireworksLayer_,
      VictoryHooks{[this](int cardIndex) -> eng::ObjectPtr { return table_->card(cardIndex).group(); },
                   [this] {
                     // Writes the pending save and stops listeners and timers before the scene
                     // changes. It sets stopped_, so the call from destroy() returns at once.
                     // demoFinished_ is read only here, after startVictory() has set it.
                     killRuntimesGame();
                     victory_->clearParticles();
                     app_.sounds.soundClick();
                     // a game the demo played awards no card
                     rt_.scenes().gotoScene("collections",
                                            {.params = {{"redeem", std::int64_t{demoFinished_ ? 0 : 1}}}});
                   }},
      static_cast<std::uint32_t>(app_.now()));
}

}  // namespace plenwick::game_scene
