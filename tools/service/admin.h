#pragma once
// The service's admin commands: read what the service stored, one line per item.
#include <ostream>
#include <string>
#include <vector>

#include "tools/service/service_store.h"

namespace service {

// Runs one command on the store; returns the process status (2 for an unknown command).
int runAdmin(ServiceStore& store, const std::vector<std::string>& command, std::ostream& out,
             std::ostream& err);

}  // namespace service
