/*
 * Keeps the one breach handler in an atomic pointer that is never null, because a null argument is
 * swapped for the printing default, so breakContract calls whatever it loads without a check.
 */
#include "base/contract.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace plenwick {
namespace {

void reportAndAbort(const ContractBreach& breach) {
  std::fprintf(stderr, "plenwick: %s:%d: broken contract (%s): %s\n", breach.file, breach.line, breach.condition,
               breach.message);
  std::abort();
}

std::atomic<ContractHandler> theHandler{&reportAndAbort};

}  // namespace

ContractHandler setContractHandler(ContractHandler handler) {
  return theHandler.exchange(handler ? handler : &reportAndAbort);
}

void breakContract(const ContractBreach& breach) {
  theHandler.load()(breach);
  std::abort();  // a handler that returned: the caller cannot go on
}

}  // namespace plenwick
