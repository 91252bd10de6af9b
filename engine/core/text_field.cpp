/*
 * Keeps a string of UTF-8 text and mirrors it in a label drawn over a box. A tap on the box hands
 * the keyboard to the field, after which typeText, eraseLast and submit change or report the text.
 * Changes to the text end in show(), which picks between the text and the placeholder, and
 * keyboard edits call onEdited after that. Edits work on whole characters, so a multi-byte one is
 * not cut by them.
 */
#include "engine/core/text_field.h"

#include "engine/core/runtime.h"

namespace eng {

namespace {

constexpr double kPadding = 12;  // between the box's left edge and the text

// UTF-8 continuation bytes have the form 10xxxxxx. In "é" (C3 A9) the second byte matches and the
// first does not.
bool isContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::size_t utf8Length(const std::string& text) {
  std::size_t n = 0;
  for (unsigned char c : text) n += !isContinuationByte(c);
  return n;
}

// Steps back over continuation bytes, then drops the lead byte too: for "aé" (61 C3 A9) `end` goes
// from 3 to 2 and one byte is kept.
std::string withoutLastCharacter(const std::string& text) {
  std::size_t end = text.size();
  while (end > 0 && isContinuationByte(static_cast<unsigned char>(text[end - 1]))) --end;
  return text.substr(0, end > 0 ? end - 1 : 0);
}

TextField::TextField(Runtime& rt, Group* parent, double x, double y, TextFieldStyle style)
    : rt_(rt), style_(std::move(style)) {
  view_ = rt_.newGroup(parent);
  view_->name = "text field";
  view_->x = x;
  view_->y = y;
  auto box = rt_.newRect(view_.get(), 0, 0, style_.width, style_.height);
  box->fill = style_.box;
  box->strokeColor = style_.border;
  box->strokeWidth = 2;
  box->addTapListener([this](TapEvent&) {
    focus();
    return true;
  });
  // Child coordinates start at the box's centre, so a 400 wide box puts the text's left edge at
  // -188.
  label_ = rt_.newText(view_.get(), "", -style_.width / 2 + kPadding, 0, style_.text);
  label_->anchorX = 0;
  show();
}

TextField::~TextField() { rt_.keyboard().release(this); }

// Takes the text as given: maxLength limits typing only, and onEdited is not called.
void TextField::setText(const std::string& text) {
  text_ = text;
  show();
}

void TextField::focus() { rt_.keyboard().focus(this); }
void TextField::blur() { rt_.keyboard().release(this); }
bool TextField::focused() const { return rt_.keyboard().focusedOn(this); }

void TextField::typeText(const std::string& utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    std::size_t next = i + 1;
    while (next < utf8.size() && isContinuationByte(static_cast<unsigned char>(utf8[next]))) ++next;
    // Checked before each character, so input that is too long is cut between characters and the
    // rest dropped.
    if (utf8Length(text_) >= style_.maxLength) break;
    text_ += utf8.substr(i, next - i);
    i = next;
  }
  show();
  if (onEdited) onEdited(text_);
}

void TextField::eraseLast() {
  if (text_.empty()) return;
  text_ = withoutLastCharacter(text_);
  show();
  if (onEdited) onEdited(text_);
}

void TextField::submit() {
  if (onSubmitted) onSubmitted(text_);
}

void TextField::show() {
  const bool empty = text_.empty();
  label_->setText(empty ? style_.placeholder : text_);
  label_->fill = empty ? style_.placeholderColor : style_.textColor;
}

}  // namespace eng
