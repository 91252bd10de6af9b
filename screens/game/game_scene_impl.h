#pragma once
// The game scene's class, shared by its source files: game_scene.cpp builds the screen and runs
// its timetable; game_scene_parts.cpp makes and wires the parts; game_scene_deal.cpp deals and
// runs the re-evaluation pass; game_scene_play.cpp plays the moves, leaving, turning and the
// victory. Only these files include it.
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "context/app_context.h"
#include "context/platform_game_service.h"
#include "engine/core/scenes.h"
#include "screens/game/controls.h"
#include "screens/game/drag_controller.h"
#include "screens/game/game_assist.h"
#include "model/game_session.h"
#include "screens/game/pending_writes.h"
#include "screens/game/table_view.h"
#include "screens/game/victory.h"
#include "screens/game/warning_panel.h"
#include "screens/game/winnable_stock.h"
#include "screens/game/game_tuning.h"

namespace plenwick::game_scene {

// The scene wires the model of the game to its drawn table, the drag, the warning, the
// controls and the victory, and runs the screen's timetable.
class GameScene : public eng::Scene {
 public:
  GameScene(AppContext& app, PlatformGameService* gameService)
      : app_(app), rt_(app.rt), gameService_(gameService) {}

  void create(eng::Group& view, const eng::SceneParams&) override;
  // A window resized without turning is laid out again as a turn is.
  void resized() override { onOrientationChangeGame(); }
  void destroy() override {
    killRuntimesGame();
    app_.screenDumps.erase("table");
    app_.backgroundJobs = nullptr;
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
  bool undoStep();
  bool playMove(const solver::SolverMove& move);
  void tableChanged();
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
  PlatformGameService* gameService_;
  std::unique_ptr<model::GameSession> session_;
  std::unique_ptr<PendingWrites> writes_;
  bool lefthanded_ = false, fullwidth_ = false;
  double moveMs_ = tuning::kGlideNormal;

  std::shared_ptr<eng::Group> bgLayer_, marksLayer_, pilesLayer_, hintLayer_, fallingLayer_, controlsLayer_,
      warnLayer_, windowLayer_, fireworksLayer_;
  std::unique_ptr<TableView> table_;
  std::unique_ptr<DragController> drag_;
  std::unique_ptr<WarningPanel> warning_;
  std::unique_ptr<GameControls> controls_;
  std::unique_ptr<Victory> victory_;
  std::unique_ptr<GameAssist> assist_;
  bool hintsShown_ = false;
  bool demoFinished_ = false;  // the demo had a hand in the win: no win counted, no card
  std::unique_ptr<WinnableStock> winnable_;
  std::string layoutName_;
  double laidOutW_ = 0, laidOutH_ = 0;  // the content size the table was last laid out for

  std::vector<int> listeners_;
  int keyListener_ = 0;
  int timetablePending_ = 0;
  bool stopped_ = false;
  bool idleTimerTaken_ = false;
};

}  // namespace plenwick::game_scene
