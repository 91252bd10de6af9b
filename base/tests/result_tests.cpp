#include "base/result.h"

#include <gtest/gtest.h>

#include <memory>
#include <variant>

#include "base/tests/broken_contract.h"

namespace plenwick {
namespace {

Result<int> half(int n) {
  if (n % 2 != 0) return Result<int>::failure(std::to_string(n) + " is odd");
  return Result<int>::success(n / 2);
}

TEST(Result, HoldsTheValueOrTheReason) {
  const Result<int> even = half(8);
  ASSERT_TRUE(even.ok());
  EXPECT_EQ(even.value(), 4);
  EXPECT_EQ(even.error(), "");

  const Result<int> odd = half(7);
  EXPECT_FALSE(odd.ok());
  EXPECT_EQ(odd.error(), "7 is odd");
  testing::BrokenContractThrows throws;
  EXPECT_THROW(static_cast<void>(odd.value()), testing::BrokenContract);
  EXPECT_EQ(odd.valueOr(-1), -1);
  EXPECT_EQ(even.valueOr(-1), 4);
}

// A text value and a text reason share a type; which one was made must still decide ok().
TEST(Result, ATextValueIsNotMistakenForAReason) {
  struct Case {
    Result<std::string> result;
    bool ok;
    std::string value, error;
  } cases[] = {
      {Result<std::string>::success("fine"), true, "fine", ""},
      {Result<std::string>::success(""), true, "", ""},
      {Result<std::string>::failure("broken"), false, "", "broken"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.result.ok(), c.ok) << c.value << c.error;
    EXPECT_EQ(c.result.error(), c.error);
    if (c.ok) {
      EXPECT_EQ(c.result.value(), c.value);
    }
  }
}

TEST(Result, AValueThatOnlyMovesCanBeTakenOut) {
  Result<std::unique_ptr<int>> made = Result<std::unique_ptr<int>>::success(std::make_unique<int>(5));
  ASSERT_TRUE(made.ok());
  *made.value() += 1;
  std::unique_ptr<int> taken = std::move(made).value();
  ASSERT_TRUE(taken);
  EXPECT_EQ(*taken, 6);
}

// Work with nothing to hand back: an empty reason must still be a failure when it was made so.
TEST(Result, WorkWithoutAValueSaysWhetherItFailed) {
  const Result<void> done = Result<void>::success();
  EXPECT_TRUE(done.ok());
  EXPECT_EQ(done.error(), "");

  const Result<void> refused = Result<void>::failure("the folder is read-only");
  EXPECT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(), "the folder is read-only");
  EXPECT_FALSE(Result<void>::failure("").ok());
}

// A layer whose callers tell failures apart gives the reason a type of its own.
TEST(Result, AReasonMayBeATypeOfItsOwn) {
  struct Why {
    int code = 0;
    std::string text;
  };
  using Count = Result<int, Why>;
  using Done = Result<void, Why>;
  const Count refused = Count::failure({5, "locked"});
  EXPECT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().code, 5);
  EXPECT_EQ(Count::success(1).error().code, 0);
  EXPECT_EQ(Done::failure({7, "full"}).error().text, "full");
  EXPECT_TRUE(Done::success().ok());
}

}  // namespace
}  // namespace plenwick
