/*
 * Checks that a failed PLENWICK_ASSERT reaches the current handler with its details, and that the
 * program ends when that handler returns. The handler is shared by the whole process, so a test
 * that replaces it in this process also puts it back.
 */
#include "base/contract.h"

#include <gtest/gtest.h>

#include <string>

#include "base/tests/broken_contract.h"

namespace plenwick {
namespace {

int checkedHalf(int n) {
  PLENWICK_ASSERT(n % 2 == 0, "only even numbers are halved");
  return n / 2;
}

ContractBreach seen{};
void remember(const ContractBreach& breach) {
  seen = breach;
  throw 0;  // a handler must not return
}

TEST(Contract, AHeldContractCallsNoHandler) {
  testing::BrokenContractThrows throws;
  EXPECT_EQ(checkedHalf(8), 4);
}

TEST(Contract, TheHandlerHearsTheConditionTheMessageAndWhere) {
  const ContractHandler before = setContractHandler(&remember);
  EXPECT_THROW(checkedHalf(7), int);
  // Put back before the expectations, which only read the copy in seen.
  setContractHandler(before);
  EXPECT_STREQ(seen.condition, "n % 2 == 0");
  EXPECT_STREQ(seen.message, "only even numbers are halved");
  EXPECT_NE(std::string(seen.file).find("contract_tests.cpp"), std::string::npos);
  EXPECT_GT(seen.line, 0);
}

TEST(ContractDeathTest, ByDefaultABrokenContractAbortsNamingTheFileAndLine) {
  EXPECT_DEATH(checkedHalf(7), "contract_tests.cpp:[0-9]+: broken contract \\(n % 2 == 0\\): only even numbers");
}

// A handler that returns must not let the code after the check run on.
TEST(ContractDeathTest, AHandlerThatReturnsStillEndsTheProgram) {
  // The statement runs in a child process, so the handler set there does not reach the other
  // tests.
  EXPECT_DEATH(
      {
        setContractHandler([](const ContractBreach&) {});
        checkedHalf(7);
      },
      "");
}

}  // namespace
}  // namespace plenwick
