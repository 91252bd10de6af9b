#include "engine/core/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/frame_clock.h"
#include "engine/core/runtime.h"

namespace eng {

namespace {
// Below this speed (units per ms) a coasting list has come to rest.
constexpr double kRestSpeed = 0.01;
// A finger that stood still this long before lifting throws nothing.
constexpr double kStillMs = 100;
}  // namespace

ScrollView::ScrollView(Runtime& runtime, Group& parent, double left, double top, ScrollViewParams params)
    : rt_(runtime), params_(params) {
  frame_ = rt_.newContainer(&parent, params_.width, params_.height);
  frame_->anchorX = 0, frame_->anchorY = 0;  // the frame's box runs from its origin, like its content
  frame_->x = left, frame_->y = top;
  frame_->name = "scrollView";
  background_ = rt_.newRect(frame_.get(), params_.width / 2, params_.height / 2, params_.width, params_.height);
  background_->isVisible = false;
  background_->isHitTestable = true;
  content_ = rt_.newGroup(frame_.get());
  frame_->addTouchListener([this](TouchEvent& e) { return onTouch(e); });
  frameListener_ = rt_.addEnterFrameListener([this](double now) { coast(now); });
}

ScrollView::~ScrollView() {
  rt_.removeListener(frameListener_);
  if (rt_.focus() == frame_.get()) rt_.setFocus(nullptr);
}

double ScrollView::maxScroll() const {
  const Bounds box = content_->childrenBox();
  const double bottom = content_->numChildren() == 0 ? 0 : box.yMax;
  return std::max(0.0, bottom - params_.height);
}

void ScrollView::scrollTo(double offset) { content_->y = -std::clamp(offset, 0.0, maxScroll()); }

bool ScrollView::takeFocusIfMoved(const TouchEvent& e) {
  if (dragging_) return true;
  if (std::hypot(e.x - e.xStart, e.y - e.yStart) <= params_.handOverDistance) return false;
  startDrag(e);
  return true;
}

bool ScrollView::onTouch(TouchEvent& e) {
  switch (e.phase) {
    case Phase::Began:
      tracking_ = true;
      velocity_ = 0;  // a finger on a coasting list stops it
      return true;
    case Phase::Moved:
      if (dragging_)
        drag(e);
      else if (tracking_)
        takeFocusIfMoved(e);
      return true;
    case Phase::Ended:
    case Phase::Cancelled:
      if (dragging_) drag(e);
      release();
      return true;
    case Phase::Completed:
      break;
  }
  return false;
}

void ScrollView::startDrag(const TouchEvent& e) {
  dragging_ = true;
  tracking_ = false;
  velocity_ = 0;
  // the list follows the finger from where it touched down, so the hand-over distance scrolls too
  dragStartOffset_ = scrollOffset();
  lastY_ = e.yStart;
  lastTime_ = e.time;
  rt_.setFocus(frame_.get());
  drag(e);
}

void ScrollView::drag(const TouchEvent& e) {
  scrollTo(dragStartOffset_ - (e.y - e.yStart));
  if (e.time > lastTime_) {
    velocity_ = (lastY_ - e.y) / (e.time - lastTime_);
    lastY_ = e.y;
    lastTime_ = e.time;
  } else if (e.y != lastY_) {
    lastY_ = e.y;  // several moves in one instant: the speed of the last interval stands
  }
}

void ScrollView::release() {
  if (dragging_ && rt_.now() - lastTime_ > kStillMs) velocity_ = 0;
  if (!dragging_) velocity_ = 0;
  dragging_ = false;
  tracking_ = false;
  lastFrame_ = rt_.now();
  if (rt_.focus() == frame_.get()) rt_.setFocus(nullptr);
}

void ScrollView::coast(double now) {
  if (dragging_ || velocity_ == 0) return;
  const double dt = std::max(0.0, now - lastFrame_);
  lastFrame_ = now;
  const double before = scrollOffset();
  scrollTo(before + velocity_ * dt);
  velocity_ *= std::pow(params_.friction, dt / kFrameMs);
  const bool stopped = scrollOffset() == before && dt > 0;  // at an end of the list
  if (std::abs(velocity_) < kRestSpeed || stopped) velocity_ = 0;
  if (velocity_ != 0) rt_.requestFrame();
}

}  // namespace eng
