#pragma once
// The local device identifier sent with error reports.
#include <string>

#include "engine/core/device.h"

namespace plenwick {

// Android: HMAC-MD5 of the platform's device identifier; Windows and macOS: that identifier
// unchanged; elsewhere: HMAC-MD5 of the advertising identifier, else the identifier for vendor,
// else the device identifier.
std::string deriveDeviceId(const eng::DeviceFacts& facts, const std::string& key);

}  // namespace plenwick
