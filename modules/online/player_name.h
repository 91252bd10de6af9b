#pragma once
// The player name the service is told at first: the model and a code from the device id.
#include <string>

namespace plenwick::online {

// The model cut to 8 bytes (at the last whole UTF-8 character within them), " #", and a code from bytes 9 to 13 of the raw device identifier:
// 143425 minus them when they read as a number, else those characters (nothing when the
// identifier is shorter than 9 bytes).
std::string playerName(const std::string& model, const std::string& rawDeviceId);

}  // namespace plenwick::online
