/*
 * Checks how typed text, erasing and submitting reach a text field through the runtime's keyboard,
 * which has one focused target at a time. Text arrives either by the type command of Automation or
 * by direct calls to the keyboard. The fields report back through onEdited and onSubmitted.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/automation.h"
#include "engine/core/text_field.h"
#include "engine/core/tests/fake_services.h"

namespace eng {
namespace {

// Automation needs a host, but the type command needs neither time nor a picture from it.
struct NoHost : AutomationHost {
  void advance(double) override {}
  plenwick::Result<void> screenshot(const std::string&) override { return plenwick::Result<void>::success(); }
  bool settle(double) override { return true; }
};

struct TextFields : ::testing::Test {
  testing::Engine e;
  NoHost host;
  // Declared after the engine and the host because it is built from both; members are initialized
  // in this order.
  Automation automation{e.rt, host};
  std::unique_ptr<TextField> field(std::size_t maxLength = 64) {
    TextFieldStyle style;
    style.placeholder = "CODE";
    style.maxLength = maxLength;
    return std::make_unique<TextField>(e.rt, nullptr, 100, 100, style);
  }
};

TEST_F(TextFields, TypedTextReachesTheFocusedFieldAlone) {
  auto first = field(), second = field();
  EXPECT_FALSE(automation.execute("type ABC").ok()) << "no field has the keyboard";
  std::string edited;
  first->onEdited = [&](const std::string& t) { edited = t; };
  first->focus();
  EXPECT_TRUE(automation.execute("type ABC 12").ok());
  EXPECT_EQ(first->text(), "ABC 12");
  EXPECT_EQ(edited, "ABC 12");
  second->focus();
  EXPECT_TRUE(automation.execute("type x").ok());
  EXPECT_EQ(first->text(), "ABC 12");
  EXPECT_EQ(second->text(), "x");
}

// The limit of 4 counts characters, not bytes: the text that fits takes 1 + 2 + 3 + 3 = 9 bytes in
// UTF-8. Each erase must remove all the bytes of the last character, or a broken sequence would
// remain.
TEST_F(TextFields, EditingKeysEraseWholeCharactersAndSubmit) {
  auto f = field(4);
  std::string submitted;
  f->onSubmitted = [&](const std::string& t) { submitted = t; };
  f->focus();
  e.rt.keyboard().typeText("aé");
  e.rt.keyboard().typeText("日本語");  // only two of these still fit
  EXPECT_EQ(f->text(), "aé日本");
  EXPECT_EQ(utf8Length(f->text()), 4u);
  e.rt.keyboard().eraseLast();
  EXPECT_EQ(f->text(), "aé日");
  e.rt.keyboard().eraseLast();
  e.rt.keyboard().eraseLast();
  EXPECT_EQ(f->text(), "a");
  e.rt.keyboard().submit();
  EXPECT_EQ(submitted, "a");
  e.rt.keyboard().eraseLast();
  e.rt.keyboard().eraseLast();  // nothing left to erase
  EXPECT_EQ(f->text(), "");
}

TEST_F(TextFields, AFieldGoneOrBlurredGivesTheKeyboardBack) {
  auto f = field();
  f->focus();
  f->blur();
  EXPECT_FALSE(e.rt.keyboard().hasFocus());
  f->focus();
  // Destroying a focused field must give up the focus as blur does; otherwise the next typed text
  // would go to a dead object.
  f.reset();
  EXPECT_FALSE(e.rt.keyboard().hasFocus());
  EXPECT_FALSE(automation.execute("type late").ok());
}

}  // namespace
}  // namespace eng
