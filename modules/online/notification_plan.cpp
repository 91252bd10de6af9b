/*
 * Turns a fixed table of three reminders into a JSON array in table order, with delays in seconds;
 * the last entry becomes {"pt":2,"t":604800}.
 */
#include "modules/online/notification_plan.h"

#include <nlohmann/json.hpp>

namespace plenwick::online {

namespace {

struct PlannedReminder {
  int kind;
  long delaySeconds;
};

constexpr long kDay = 86400;
constexpr PlannedReminder kPlan[] = {{1, kDay}, {1, 2 * kDay}, {2, 7 * kDay}};

}  // namespace

std::string notificationPlanJson() {
  nlohmann::json plan = nlohmann::json::array();
  for (const PlannedReminder& r : kPlan) plan.push_back({{"pt", r.kind}, {"t", r.delaySeconds}});
  return plan.dump();
}

}  // namespace plenwick::online
