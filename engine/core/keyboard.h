#pragma once
// The keyboard's focus: at most one text field takes what is typed. The platform (or the
// automation's `type`) hands text and editing keys here; without a focused field nothing takes them.
#include <string>

namespace eng {

class KeyboardTarget {
 public:
  virtual ~KeyboardTarget() = default;
  virtual void typeText(const std::string& utf8) = 0;
  virtual void eraseLast() = 0;  // backspace
  virtual void submit() = 0;     // enter
};

class Keyboard {
 public:
  void focus(KeyboardTarget* target) { target_ = target; }
  // Gives the keyboard up, only when `target` still has it.
  void release(KeyboardTarget* target) {
    if (target_ == target) target_ = nullptr;
  }
  bool hasFocus() const { return target_ != nullptr; }
  bool focusedOn(const KeyboardTarget* target) const { return target_ == target; }

  // Each returns false when no field has the focus.
  bool typeText(const std::string& utf8) { return target_ && (target_->typeText(utf8), true); }
  bool eraseLast() { return target_ && (target_->eraseLast(), true); }
  bool submit() { return target_ && (target_->submit(), true); }

 private:
  KeyboardTarget* target_ = nullptr;
};

}  // namespace eng
