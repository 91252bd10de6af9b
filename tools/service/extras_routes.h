#pragma once
// The extras' endpoints on the main host's listener.
#include <httplib.h>

#include "tools/service/extras_service.h"

namespace service {

void routeExtras(httplib::Server& server, ExtrasService& extras);

}  // namespace service
