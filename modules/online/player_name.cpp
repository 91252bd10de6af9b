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

bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The model's first kModelBytes bytes, shortened to end before a character they would split:
// half a character is no UTF-8, and a service storing text must refuse it.
std::string modelPart(const std::string& model) {
  if (model.size() <= kModelBytes) return model;
  std::size_t cut = kModelBytes;
  while (cut > 0 && continuationByte(model[cut])) --cut;
  return model.substr(0, cut);
}

}  // namespace

std::string playerName(const std::string& model, const std::string& rawDeviceId) {
  std::string code = rawDeviceId.size() > kCodeStart ? rawDeviceId.substr(kCodeStart, kCodeBytes) : "";
  if (allDigits(code)) code = std::to_string(kCodeBase - std::stol(code));
  return modelPart(model) + " #" + code;
}

}  // namespace plenwick::online
