#pragma once
// A broken contract: code was called in a way its caller must never call it (a pile that does
// not exist, a missing object, the value of a failed result). That is a programmer's error, not
// bad input, so it is neither thrown nor quietly returned from: PLENWICK_ASSERT hands it to one
// handler, which by default prints where it happened and aborts. Tests set a handler of their
// own (one that throws) to see that a contract is checked. Input that can be wrong at run time
// goes to the failure log or a Result instead.
namespace plenwick {

struct ContractBreach {
  const char* condition;  // the text of the condition that did not hold
  const char* message;    // why it must hold, for the reader of the report
  const char* file;
  int line;
};

// Runs when a contract breaks. It must not return normally (abort, or throw in a test): the
// code after a failed check cannot go on, so the program aborts when it does.
using ContractHandler = void (*)(const ContractBreach&);

// Sets the handler (nullptr: the default one) and returns the one it replaces.
ContractHandler setContractHandler(ContractHandler handler);

[[noreturn]] void breakContract(const ContractBreach& breach);

}  // namespace plenwick

#define PLENWICK_ASSERT(condition, message)                                                   \
  do {                                                                                        \
    if (!(condition)) ::plenwick::breakContract({#condition, (message), __FILE__, __LINE__}); \
  } while (false)
