#pragma once
// The reminders the service is asked to plan for the player at every start.
#include <string>

namespace plenwick::online {

// A JSON array of {"pt": kind, "t": delay in seconds}: kind 1 after one day, kind 1 after two
// days, kind 2 after seven days.
std::string notificationPlanJson();

}  // namespace plenwick::online
