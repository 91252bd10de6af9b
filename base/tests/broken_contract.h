#pragma once
// For tests that a contract is checked: while a BrokenContractThrows lives, a broken contract
// throws BrokenContract (carrying its message) instead of aborting the test program.
#include <stdexcept>
#include <string>

#include "base/contract.h"

namespace plenwick::testing {

struct BrokenContract : std::logic_error {
  explicit BrokenContract(const ContractBreach& breach) : std::logic_error(breach.message) {}
};

class BrokenContractThrows {
 public:
  BrokenContractThrows() : previous_(setContractHandler([](const ContractBreach& b) { throw BrokenContract(b); })) {}
  ~BrokenContractThrows() { setContractHandler(previous_); }
  BrokenContractThrows(const BrokenContractThrows&) = delete;
  BrokenContractThrows& operator=(const BrokenContractThrows&) = delete;

 private:
  ContractHandler previous_;
};

}  // namespace plenwick::testing
