#pragma once
// The admin commands of the online extras: promo codes (and the announcement, the error-report
// flags and reports, and the game list beside them).
#include <ostream>
#include <string>
#include <vector>

#include "tools/service/extras_store.h"

namespace service {

bool isExtrasCommand(const std::vector<std::string>& command);
// Runs one command; returns the process status (2 for a malformed command).
int runExtrasAdmin(ExtrasStore& store, const std::vector<std::string>& command, std::ostream& out, std::ostream& err);

}  // namespace service
