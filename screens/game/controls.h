#pragma once
// The game screen's controls: the menu, undo, restart and new game buttons, the clock and the
// score. They are laid out per screen shape and rebuilt at every build and turn of the device;
// a press runs its action once the press feedback completes, when the game clock allows it.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/display.h"
#include "context/app_context.h"
#include "engine/core/dump_value.h"

namespace plenwick {

struct ControlsLayoutInput {
  std::string layoutName;  // the detected screen layout
  double W = 0, H = 0;
  double leftInset = 0;    // safe-area left inset, content units
  double raise = 0;        // the controls stand this much higher (portrait held upside down)
  bool lefthanded = false;
  bool scoresShown = true; // false hides both icons and both texts
  bool hintShown = false;  // the hint control, only with the "hints" setting
};

struct ControlsActions {
  std::function<std::int64_t()> clockSeconds;  // the game clock in seconds
  std::function<void()> menu, undo, restart, newGame;
  std::function<void()> hint;         // the hint control
  std::function<void()> lostMarkTap;  // the mark of a game that can no longer be won
};

enum class Control { menu = 0, undo = 1, restart = 2, newGame = 3, hint = 4 };
inline constexpr int kControlCount = 5;

// Where every control stands in one screen shape. Icons and texts are anchored at their left
// edge and share their icon's y.
struct ControlsPlacement {
  struct Spot {
    double x = 0, y = 0, scale = 1;
  };
  std::array<Spot, kControlCount> buttons;  // by Control; the hint beside the four others
  Spot clockIcon, scoreIcon;
  double textOffset = 0;        // from an icon's left edge to its text's left edge
  double textScale = 1;
};

ControlsPlacement placeControls(const ControlsLayoutInput& in);

class GameControls {
 public:
  GameControls(AppContext& app, eng::Group& layer, ControlsActions actions);
  ~GameControls();
  GameControls(const GameControls&) = delete;
  GameControls& operator=(const GameControls&) = delete;

  // (Re)builds the four buttons, the two icons and the two texts; the texts keep what they
  // showed before.
  void build(const ControlsLayoutInput& in);
  void setClockText(const std::string& text);
  void setScoreText(const std::string& text);
  // The discreet mark by the score of a game that can no longer be won; tapping it runs
  // `lostMarkTap`.
  void setLostMark(bool shown);
  // Asks with the game's title and two buttons ("close" and "yes"); `action` runs on "yes",
  // unless the controls are gone or the alert was taken down.
  void askThen(const std::string& messageKey, std::function<void()> action);
  // A keyboard shortcut: the click and the control's action at once, with its timing rule and
  // confirmation, for every press (the press feedback's wait is for touches). Nothing happens
  // while something over the control would take its touch (the victory's window).
  void press(Control c);
  // Takes down an open confirmation without an answer. A screen being stopped calls it, so a
  // late "yes" cannot restart a game that was already left.
  void closeAlerts();

  // Null before the first build.
  std::shared_ptr<eng::Image> button(Control c) const { return buttons_[static_cast<int>(c)]; }
  std::shared_ptr<eng::Image> clockIcon() const { return clockIcon_; }
  std::shared_ptr<eng::Image> scoreIcon() const { return scoreIcon_; }
  std::shared_ptr<eng::Text> clockLabel() const { return clockLabel_; }
  std::shared_ptr<eng::Text> scoreLabel() const { return scoreLabel_; }

  // The buttons (name, x, y, scale, locked), the icons and the texts (text, x, y, scale, visible).
  eng::DumpValue dump() const;

 private:
  bool onButtonTouch(Control c, eng::TouchEvent& e);
  bool reachable(const eng::Image& b) const;
  void runAction(Control c);
  // Restart and new game: at once up to 10 s on the clock, after the player confirms above.
  void restartOrNew(Control c, std::int64_t seconds);
  void call(const std::function<void()>& fn) const {
    if (fn) fn();
  }

  AppContext& app_;
  eng::Group& layer_;
  ControlsActions actions_;
  std::shared_ptr<eng::Group> root_;
  void buildLostMark();
  void placeLostMark();

  std::array<std::shared_ptr<eng::Image>, kControlCount> buttons_;  // the hint's is null when not shown
  std::shared_ptr<eng::Group> lostMark_;
  bool lostMarkShown_ = false;
  std::shared_ptr<eng::Image> clockIcon_, scoreIcon_;
  std::shared_ptr<eng::Text> clockLabel_, scoreLabel_;
  std::string clockText_ = "00:00", scoreText_ = "0";
  // Alerts still open; they are taken down with the controls so no answer reaches a left screen.
  std::vector<int> openAlerts_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace plenwick
