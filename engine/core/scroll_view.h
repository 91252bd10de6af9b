#pragma once
// A vertical scrolling list: a clipping frame over a content group that the finger drags and
// that coasts on after release, slowing by `friction` each frame. The objects in the content
// keep their own touch handlers; a handler hands its touch to the list once the finger has
// moved far enough (takeFocusIfMoved), and from then on the touch scrolls and acts on nothing.
#include <memory>

#include "engine/core/display.h"
#include "engine/core/events.h"

namespace eng {

class Runtime;

struct ScrollViewParams {
  double width = 0, height = 0;  // the frame, in content units
  // The share of its speed the list keeps from one frame to the next while it coasts.
  double friction = 0.972;
  // How far a touch moves from where it began before the list takes it over.
  double handOverDistance = 5;
};

class ScrollView {
 public:
  // The frame's top-left corner stands at (left, top) in parent.
  ScrollView(Runtime& runtime, Group& parent, double left, double top, ScrollViewParams params);
  ~ScrollView();
  ScrollView(const ScrollView&) = delete;
  ScrollView& operator=(const ScrollView&) = delete;

  // The clipping frame, and the group that scrolls inside it; content y 0 is the frame's top.
  const std::shared_ptr<Container>& frame() const { return frame_; }
  Group& content() { return *content_; }
  const Group& content() const { return *content_; }

  // How far the content is scrolled up: 0 at the top, maxScroll() at the end.
  double scrollOffset() const { return -content_->y; }
  double maxScroll() const;
  void scrollTo(double offset);  // clamped to [0, maxScroll()]
  // Whether the finger drags the list or it still coasts.
  bool moving() const { return dragging_ || velocity_ != 0; }

  // For the content's touch handlers: once the touch has moved more than the hand-over
  // distance from where it began, the list takes it (it keeps the focus until the finger
  // lifts) and true comes back; the handler should then drop the touch.
  bool takeFocusIfMoved(const TouchEvent& e);

 private:
  bool onTouch(TouchEvent& e);
  void startDrag(const TouchEvent& e);
  void drag(const TouchEvent& e);
  void release();
  void coast(double now);

  Runtime& rt_;
  ScrollViewParams params_;
  std::shared_ptr<Container> frame_;
  std::shared_ptr<Group> content_;
  std::shared_ptr<Rect> background_;  // catches touches between the content's objects
  int frameListener_ = 0;
  bool tracking_ = false;  // a touch that began on the list's background
  bool dragging_ = false;
  double dragStartOffset_ = 0;
  double lastY_ = 0, lastTime_ = 0;  // the latest finger position, for the release speed
  double velocity_ = 0;              // content units per ms, positive scrolling down the list
  double lastFrame_ = -1;
};

}  // namespace eng
