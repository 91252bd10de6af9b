/*
 * Chooses which of the device's identifiers stands for it and, except on Windows and macOS, hashes
 * that with the caller's key.
 */
#include "startup/device_identity.h"

#include "engine/data/hmac.h"

namespace plenwick {

std::string deriveDeviceId(const eng::DeviceFacts& facts, const std::string& key) {
  if (facts.platform == "android") return eng::hmacMd5Hex(key, facts.deviceId);
  if (facts.platform == "win32" || facts.platform == "macos") return facts.deviceId;
  // An empty string counts as absent and passes the choice on.
  const std::string& source = !facts.advertisingId.empty() ? facts.advertisingId
                              : !facts.vendorId.empty()    ? facts.vendorId
                                                           : facts.deviceId;
  return eng::hmacMd5Hex(key, source);
}

}  // namespace plenwick
