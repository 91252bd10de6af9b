/*
 * Once a frame sync() compares the open alert's id and the content size with those last drawn, and
 * rebuilds or removes the drawing when they differ. The drawn buttons and the two keys all end in
 * answer(), which passes a 1-based index to the native side and syncs again at once. Both
 * listeners capture this object, so the destructor removes them before it takes the drawing down.
 */
#include "engine/core/alert_view.h"

#include <algorithm>
#include <string>

#include "engine/core/runtime.h"

namespace eng {

namespace {

// The box's look, in content units.
constexpr double kMaxWidth = 600, kMargin = 24, kPadding = 28, kGap = 16;
constexpr double kTitleSize = 30, kMessageSize = 24, kButtonHeight = 64, kButtonTextSize = 26, kCorner = 18;
constexpr Color kShade{0, 0, 0, 0.45};
constexpr Color kBox{0.11, 0.12, 0.14, 0.97};
constexpr Color kButton{0.24, 0.27, 0.31, 1};
constexpr Color kConfirm{0.18, 0.45, 0.26, 1};  // the last button, the one Enter presses
constexpr Color kText{0.96, 0.94, 0.9, 1};

}  // namespace

AlertView::AlertView(Runtime& rt) : rt_(rt) {
  frameListener_ = rt_.addEnterFrameListener([this](double) { sync(); });
  keyListener_ = rt_.addKeyListener([this](const KeyEvent& e) { return onKey(e); });
}

AlertView::~AlertView() {
  rt_.removeListener(frameListener_);
  rt_.removeListener(keyListener_);
  take();
}

void AlertView::sync() {
  const Alert* open = rt_.native().openAlert();
  // 0 stands for no alert, so an open one needs another id to be drawn.
  const int id = open ? open->id : 0;
  const ContentArea& c = rt_.content();
  const bool resized = c.width != drawnW_ || c.height != drawnH_;
  if (id != shownId_ || (open && resized)) {
    // take() zeroes shownId_, which is why the new id is stored after it.
    take();
    if (open) draw(*open);
    shownId_ = id;
  }
  const auto& onStage = rt_.stage().children();
  // Objects added to the stage later would cover the alert; the call is skipped while the group is
  // already last.
  if (group_ && (onStage.empty() || onStage.back() != group_)) group_->toFront();
}

void AlertView::take() {
  if (group_) group_->removeSelf();
  group_.reset();
  shownId_ = 0;
}

void AlertView::answer(int index) {
  AlertResult r;
  r.index = index;
  rt_.native().answerAlert(r);
  sync();  // the drawing goes at once, or the next alert comes
}

bool AlertView::onKey(const KeyEvent& e) {
  const Alert* open = rt_.native().openAlert();
  if (!open || (e.key != Key::back() && e.key != Key::enter())) return false;
  // The press is claimed but does nothing, so a key held down cannot answer several alerts in a
  // row.
  if (e.phase == KeyPhase::Up) {
    // draw() shows a lone OK when no buttons are listed, hence at least 1; with three buttons
    // Enter gives 3.
    const int buttons = std::max<int>(1, static_cast<int>(open->buttons.size()));
    answer(e.key == Key::back() ? 1 : buttons);
  }
  return true;
}

void AlertView::draw(const Alert& alert) {
  const ContentArea& c = rt_.content();
  const double cx = c.width / 2, cy = c.height / 2;
  drawnW_ = c.width, drawnH_ = c.height;
  group_ = rt_.newGroup();
  group_->name = "alert";
  // the shade reaches past a letterboxed screen's edges and swallows every touch and tap
  auto shade = rt_.newRect(group_.get(), cx, cy, 3 * c.width, 3 * c.height);
  shade->fill = kShade;
  shade->addTouchListener([](TouchEvent&) { return true; });
  shade->addTapListener([](TapEvent&) { return true; });

  const double width = std::min(kMaxWidth, c.width - 2 * kMargin), inner = width - 2 * kPadding;
  // Made before the texts so that it lies beneath them; its height depends on how they wrap, so it
  // starts at 0 and is set below.
  auto box = rt_.newRoundedRect(group_.get(), cx, cy, width, 0, kCorner);
  box->fill = kBox;
  auto title = rt_.newText(group_.get(), alert.title, cx, 0, {"", kTitleSize, inner, TextAlign::Center});
  auto message = rt_.newText(group_.get(), alert.message, cx, 0, {"", kMessageSize, inner, TextAlign::Center});
  for (auto* t : {&title, &message}) (*t)->fill = kText;
  // The three paddings lie above the title, between message and buttons, and below the buttons.
  const double height = 3 * kPadding + title->height() + kGap + message->height() + kButtonHeight;
  box->setSize(width, height);
  double y = cy - height / 2 + kPadding;
  title->y = y + title->height() / 2;
  y += title->height() + kGap;
  message->y = y + message->height() / 2;
  y += message->height() + kPadding + kButtonHeight / 2;

  std::vector<std::string> labels = alert.buttons;
  if (labels.empty()) labels.push_back("OK");
  const double n = static_cast<double>(labels.size());
  // On content 480 wide the box is 432 and inner 376; two buttons are then (376 - 16) / 2 = 180
  // wide, centred 98 left and right of cx.
  const double buttonWidth = (inner - kGap * (n - 1)) / n;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const double x = cx - inner / 2 + buttonWidth / 2 + static_cast<double>(i) * (buttonWidth + kGap);
    auto button = rt_.newRoundedRect(group_.get(), x, y, buttonWidth, kButtonHeight, kCorner / 2);
    button->name = "alert button " + std::to_string(i + 1);
    button->fill = i + 1 == labels.size() && labels.size() > 1 ? kConfirm : kButton;
    const int index = static_cast<int>(i) + 1;
    button->addTouchListener([this, index](TouchEvent& e) {
      if (e.phase == Phase::Ended) answer(index);
      return true;
    });
    auto label = rt_.newText(group_.get(), labels[i], x, y, {"", kButtonTextSize, 0, TextAlign::Center});
    label->fill = kText;
  }
}

}  // namespace eng
