#pragma once
// The open alert drawn by the app itself over every scene, so that the app goes on while it
// waits for an answer: frames are drawn, timers and tweens run, the window can be closed and a
// stop signal heard. It takes every touch; its buttons answer it, and so do the keys: the back
// key (Escape) as its first button, Enter as its last. The automation's `alert` answers it too.
#include <memory>

#include "engine/core/display.h"
#include "engine/core/events.h"

namespace eng {

class Runtime;

class AlertView {
 public:
  explicit AlertView(Runtime& rt);
  ~AlertView();
  AlertView(const AlertView&) = delete;
  AlertView& operator=(const AlertView&) = delete;

  // Draws the alert that is open now (again at a new screen size), takes down one answered or
  // cancelled, and keeps the drawing above the scenes. Runs once a frame.
  void sync();

 private:
  void draw(const struct Alert& alert);
  void take();
  void answer(int index);
  bool onKey(const KeyEvent& e);

  Runtime& rt_;
  std::shared_ptr<Group> group_;
  int shownId_ = 0;
  double drawnW_ = 0, drawnH_ = 0;  // the content size it was drawn for; a new one draws it again
  int frameListener_ = 0, keyListener_ = 0;
};

}  // namespace eng
