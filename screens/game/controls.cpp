#include "screens/game/controls.h"

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "modules/tamberlo/display_helpers.h"
#include "modules/tamberlo/object_extras.h"
#include "engine/core/runtime.h"
#include "modules/tamberlo/tamberlo.h"

namespace plenwick {

namespace {

constexpr double kButtonArt = 115;
constexpr double kIconArtWidth = 20, kIconArtHeight = 19;
constexpr double kTextSize = 37;
constexpr const char* kTextColor = "FEE9AA";
constexpr double kLefthandedTextOffset = 35;
constexpr double kLefthandedVertIconX = 29;
constexpr double kLefthandedIconMirror = 200;  // landscape: the icons' block moves this far in from the right

// The clock must show more than this before the menu button leaves the game.
constexpr std::int64_t kMenuAfterSeconds = 5;
// Restart and new game need this much on the clock, and ask first above the second limit.
constexpr std::int64_t kRestartFromSeconds = 2;
constexpr std::int64_t kRestartAsksAboveSeconds = 10;

const char* const kButtonArtPaths[kControlCount] = {"images/buttons/btn-menu.png", "images/buttons/btn-undo.png",
                                                   "images/buttons/btn-replay.png", "images/buttons/btn-new.png",
                                                   "images/buttons/btn-hint.png"};
const char* const kButtonNames[kControlCount] = {"menu", "undo", "restart", "new", "hint"};
// The hint control is smaller than the four others: it sits where they leave room, after the
// column in landscape and above the last button of the row in portrait.
constexpr double kHintScale = 0.8;
constexpr double kLostMarkRadius = 13, kLostMarkGap = 18;
// The mark's touch target, a square of 44 points on the narrowest phone (320 points across the
// 768 units of the short side: 2.4 units a point); larger screens give it more points.
constexpr double kLostMarkTouchSide = 44 * 2.4;

// Where the controls of one group of screen layouts stand, in content units: four buttons in a
// column (landscape) or a row (portrait), and the clock and score icons near the bottom edge,
// their texts beside them.
struct ControlsShape {
  std::vector<std::string> layouts;
  double firstX, firstY;           // the first button; firstY counts from the bottom edge when buttonsInRow
  bool buttonsInRow;
  double step;                     // from one button to the next, down the column or along the row
  double buttonScale;
  double iconX;                    // the icons' left edge; from the right edge when iconsFromRight
  bool iconsFromRight;
  double clockUp, scoreUp;         // the icons' centres above the bottom edge
  double iconScale, textOffset, textScale;
  // On a screen with a left inset (a notch), the column moves right by this share of the inset
  // and down by notchDrop; the icons follow by iconInsetShare and rise by notchRise × notchDrop.
  double insetShare = 0, notchDrop = 0, iconInsetShare = 0, notchRise = 0;
};

// The last shape serves every layout not named before it.
const ControlsShape kShapes[] = {
    {{"widescreen", "ultrawide", "iphonex"}, 69, 77, false, 135, 1.2, 29, false, 43, 85, 1.5, 38, 1,
     0.89, 25, 0.8 * 0.89, 0.62},
    {{"ipad"}, 63, 71, false, 112.5, 1, 24.2, false, 37.28, 71.28, 1.2, 35, 0.78},
    {{"ipad_vert"}, 64, 64, true, 112.5, 1, 291, true, 51, 85, 1.2, 35, 0.8},
    {{}, 72, 66, true, 135, 1.2, 201, true, 54, 95, 1.5, 37, 1},
};

const ControlsShape& shapeFor(const std::string& layoutName) {
  for (const ControlsShape& shape : kShapes)
    for (const std::string& name : shape.layouts)
      if (name == layoutName) return shape;
  return kShapes[std::size(kShapes) - 1];
}


}  // namespace

ControlsPlacement placeControls(const ControlsLayoutInput& in) {
  const ControlsShape& shape = shapeFor(in.layoutName);
  const double W = in.W, H = in.H, L = in.leftInset, r = in.raise;
  const double drop = L > 0 ? shape.notchDrop : 0;
  ControlsPlacement p;
  for (int k = 0; k < 4; ++k) {
    const double along = shape.step * k;
    p.buttons[k] = shape.buttonsInRow
                       ? ControlsPlacement::Spot{shape.firstX + along, H - shape.firstY - r, shape.buttonScale}
                       : ControlsPlacement::Spot{shape.firstX + shape.insetShare * L, shape.firstY + along + drop,
                                                 shape.buttonScale};
  }
  const ControlsPlacement::Spot& last = p.buttons[3];
  p.buttons[4] = shape.buttonsInRow ? ControlsPlacement::Spot{last.x, last.y - shape.step, kHintScale}
                                    : ControlsPlacement::Spot{last.x, last.y + shape.step, kHintScale};
  double iconX = shape.iconsFromRight ? W - shape.iconX : shape.iconX + shape.iconInsetShare * L;
  p.textOffset = shape.textOffset;
  p.textScale = shape.textScale;
  if (in.lefthanded) {
    for (auto& b : p.buttons) b.x = W - b.x;
    iconX = in.layoutName.find("vert") != std::string::npos ? kLefthandedVertIconX : W - kLefthandedIconMirror + iconX;
    p.textOffset = kLefthandedTextOffset;
  }
  const double rise = shape.notchRise * drop;
  p.clockIcon = {iconX, H - shape.clockUp - r - rise, shape.iconScale};
  p.scoreIcon = {iconX, H - shape.scoreUp - r - rise, shape.iconScale};
  return p;
}

GameControls::GameControls(AppContext& app, eng::Group& layer, ControlsActions actions)
    : app_(app), layer_(layer), actions_(std::move(actions)) {}

GameControls::~GameControls() {
  alive_.reset();
  closeAlerts();
  // the buttons' handlers refer to these controls
  if (root_) root_->removeSelf();
}

void GameControls::build(const ControlsLayoutInput& in) {
  tamberlo::Display& display = app_.tamberlo->display();
  if (root_) display.remove(root_);
  root_ = display.newGroup(&layer_);
  root_->name = "game controls";

  const ControlsPlacement p = placeControls(in);
  for (int k = 0; k < kControlCount; ++k) {
    buttons_[k] = nullptr;
    if (static_cast<Control>(k) == Control::hint && !in.hintShown) continue;
    auto b = display.newImageRect(root_.get(), kButtonArtPaths[k], kButtonArt, kButtonArt);
    b->name = kButtonNames[k];
    b->x = p.buttons[k].x;
    b->y = p.buttons[k].y;
    tamberlo::setScale(*b, p.buttons[k].scale);
    const Control c = static_cast<Control>(k);
    b->addTouchListener([this, c](eng::TouchEvent& e) { return onButtonTouch(c, e); });
    // a quick second tap must not reach the table beneath as a double tap
    b->addTapListener([](eng::TapEvent&) { return true; });
    buttons_[k] = std::move(b);
  }

  auto makeIcon = [&](const char* path, const ControlsPlacement::Spot& spot) {
    auto icon = display.newImageRect(root_.get(), path, kIconArtWidth, kIconArtHeight);
    icon->anchorX = 0;
    icon->x = spot.x;
    icon->y = spot.y;
    tamberlo::setScale(*icon, spot.scale);
    icon->isVisible = in.scoresShown;
    return icon;
  };
  auto makeLabel = [&](const std::string& text, const ControlsPlacement::Spot& icon) {
    eng::TextStyle style;
    style.font = app_.fontsBase.serifBold;
    style.size = kTextSize;
    style.align = eng::TextAlign::Left;
    auto label = display.newText(root_.get(), text, icon.x + p.textOffset, icon.y, style);
    label->anchorX = 0;
    tamberlo::hexColor(*label, kTextColor);
    tamberlo::setScale(*label, p.textScale);
    label->isVisible = in.scoresShown;
    return label;
  };
  clockIcon_ = makeIcon("images/time.png", p.clockIcon);
  scoreIcon_ = makeIcon("images/score.png", p.scoreIcon);
  clockLabel_ = makeLabel(clockText_, p.clockIcon);
  scoreLabel_ = makeLabel(scoreText_, p.scoreIcon);
  buildLostMark();
}

void GameControls::buildLostMark() {
  tamberlo::Display& display = app_.tamberlo->display();
  lostMark_ = display.newGroup(root_.get());
  lostMark_->name = "lost mark";
  auto dot = display.newRoundedRect(lostMark_.get(), 0, 0, 2 * kLostMarkRadius, 2 * kLostMarkRadius, kLostMarkRadius);
  dot->fill = {0.72, 0.12, 0.1, 0.9};
  eng::TextStyle style;
  style.font = app_.fontsBase.serifBold;
  style.size = kLostMarkRadius * 1.6;
  display.newText(lostMark_.get(), "!", 0, 0, style);
  auto target = display.newRect(lostMark_.get(), 0, 0, kLostMarkTouchSide, kLostMarkTouchSide);
  target->name = "lost mark target";
  target->alpha = 0;
  target->isHitTestable = true;
  target->addTapListener([this](eng::TapEvent&) {
    call(actions_.lostMarkTap);
    return true;
  });
  placeLostMark();
}

void GameControls::setLostMark(bool shown) {
  lostMarkShown_ = shown;
  placeLostMark();
}

void GameControls::placeLostMark() {
  if (!lostMark_ || !scoreLabel_) return;
  lostMark_->isVisible = lostMarkShown_ && scoreLabel_->isVisible;
  lostMark_->x = scoreLabel_->x + scoreLabel_->width() * scoreLabel_->xScale + kLostMarkGap;
  lostMark_->y = scoreLabel_->y;
}

void GameControls::closeAlerts() {
  std::vector<int> open = std::move(openAlerts_);
  openAlerts_.clear();
  for (int id : open) app_.rt.native().cancelAlert(id);
}

void GameControls::setClockText(const std::string& text) {
  clockText_ = text;
  if (clockLabel_) clockLabel_->setText(text);
}

void GameControls::setScoreText(const std::string& text) {
  scoreText_ = text;
  if (scoreLabel_) scoreLabel_->setText(text);
  placeLostMark();
}

// A touch at the button's centre would reach it first: nothing that takes touches (the
// victory's window, a panel) lies over it.
bool GameControls::reachable(const eng::Image& b) const {
  for (const eng::ObjectPtr& o : eng::objectsAt(app_.rt.stage(), b.localToContent({0, 0})))
    if (!o->isRemoved() && o->hasTouchListeners()) return o.get() == &b;
  return false;
}

void GameControls::press(Control c) {
  const std::shared_ptr<eng::Image>& b = buttons_[static_cast<int>(c)];
  if (!b || !b->isVisible || !reachable(*b)) return;
  app_.sounds.soundClick();
  runAction(c);
}

bool GameControls::onButtonTouch(Control c, eng::TouchEvent& e) {
  // One restart or new game per run of fast presses: the screen it builds has the same button
  // in the same place, and a restarted deal's clock may allow it at once.
  const bool sameRun = e.tapCount > 1 && (c == Control::restart || c == Control::newGame);
  if (e.phase == eng::Phase::Ended && e.target && tamberlo::isUnlocked(*e.target) && !sameRun) {
    tamberlo::setLocked(*e.target, true);
    app_.tamberlo->push(e.target->shared_from_this());
    app_.sounds.soundClick();
  } else if (e.phase == eng::Phase::Completed) {
    runAction(c);
  }
  return true;
}

void GameControls::runAction(Control c) {
  const std::int64_t seconds = actions_.clockSeconds ? actions_.clockSeconds() : 0;
  switch (c) {
    case Control::menu:
      if (seconds > kMenuAfterSeconds) call(actions_.menu);
      break;
    case Control::undo:
      call(actions_.undo);
      break;
    case Control::restart:
    case Control::newGame:
      restartOrNew(c, seconds);
      break;
    case Control::hint:
      call(actions_.hint);
      break;
  }
}

void GameControls::restartOrNew(Control c, std::int64_t seconds) {
  if (seconds < kRestartFromSeconds) return;
  const std::function<void()>& action = c == Control::restart ? actions_.restart : actions_.newGame;
  if (seconds <= kRestartAsksAboveSeconds) {
    call(action);
    return;
  }
  askThen(c == Control::restart ? "restart_game" : "start_new_game", action);
}

void GameControls::askThen(const std::string& messageKey, std::function<void()> action) {
  eng::Alert alert;
  alert.title = app_.text("zarnith_solitaire");
  alert.message = app_.text(messageKey);
  alert.buttons = {app_.text("close"), app_.text("yes")};
  auto id = std::make_shared<int>(0);
  std::weak_ptr<bool> alive = alive_;
  alert.onComplete = [this, alive, id, action = std::move(action)](const eng::AlertResult& answer) {
    if (alive.expired()) return;
    // an alert taken down by closeAlerts gives no answer, even if the platform still sends one
    if (std::erase(openAlerts_, *id) == 0) return;
    // only the second button confirms; the first or a dismissal keeps the game
    if (!answer.cancelled && answer.index == 2) call(action);
  };
  *id = app_.rt.native().showAlert(std::move(alert));
  openAlerts_.push_back(*id);
}

}  // namespace plenwick
