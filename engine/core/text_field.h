#pragma once
// A one-line text field: a box showing what was typed into it, or a grey placeholder while it is
// empty. It takes the keyboard while focused; typing appends (up to a length), backspace takes the
// last character back, enter submits.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/display.h"
#include "engine/core/keyboard.h"

namespace eng {

class Runtime;

struct TextFieldStyle {
  double width = 400, height = 60;
  TextStyle text;
  Color textColor{0, 0, 0, 1};
  Color box{1, 1, 1, 1};
  Color border{0.6, 0.6, 0.6, 1};
  Color placeholderColor{0.55, 0.55, 0.55, 1};
  std::string placeholder;
  std::size_t maxLength = 64;  // in characters
};

class TextField final : public KeyboardTarget {
 public:
  TextField(Runtime& rt, Group* parent, double x, double y, TextFieldStyle style);
  ~TextField() override;
  TextField(const TextField&) = delete;
  TextField& operator=(const TextField&) = delete;

  const std::shared_ptr<Group>& view() const { return view_; }
  const std::string& text() const { return text_; }
  void setText(const std::string& text);
  void focus();
  void blur();
  bool focused() const;

  std::function<void(const std::string&)> onEdited;     // after every change by the keyboard
  std::function<void(const std::string&)> onSubmitted;  // enter

  void typeText(const std::string& utf8) override;
  void eraseLast() override;
  void submit() override;

 private:
  void show();

  Runtime& rt_;
  TextFieldStyle style_;
  std::string text_;
  std::shared_ptr<Group> view_;
  std::shared_ptr<Text> label_;
};

// The number of characters of a UTF-8 text, and the text without its last character.
std::size_t utf8Length(const std::string& text);
std::string withoutLastCharacter(const std::string& text);

}  // namespace eng
