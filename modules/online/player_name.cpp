#include "modules/online/player_name.h"

#include <algorithm>

namespace plenwick::online {

namespace {

constexpr std::size_t kModelBytes = 8;       // the longest model part of a name
constexpr std::size_t kCodeStart = 8;        // bytes 9 to 13 of the identifier, counted from 1
constexpr std::size_t kCodeBytes = 5;
constexpr long kCodeBase = 143425;           // a number in those places is written as this minus it

bool allDigits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string playerName(const std::string& model, const std::string& rawDeviceId) {
  std::string code = rawDeviceId.size() > kCodeStart ? rawDeviceId.substr(kCodeStart, kCodeBytes) : "";
  if (allDigits(code)) code = std::to_string(kCodeBase - std::stol(code));
  return model.substr(0, kModelBytes) + " #" + code;
}

}  // namespace plenwick::online
