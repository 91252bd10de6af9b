/*
 * Checks, platform by platform, which device id deriveDeviceId picks and whether it comes back
 * plain or as a keyed hash.
 */
#include <gtest/gtest.h>

#include "engine/data/hmac.h"
#include "startup/device_identity.h"

namespace plenwick {
namespace {

TEST(DeviceIdentity, FollowsThePlatformRule) {
  const std::string key = "KeyOfSeventeenLtr";
  eng::DeviceFacts d;
  d.deviceId = "dev";
  d.advertisingId = "adv";
  d.vendorId = "ven";
  // The ios rows blank one id after another, which pins the fallback order: advertising id, then
  // vendor id, then device id.
  struct Case {
    std::string platform, advertising, vendor, expected;
  } cases[] = {
      {"android", "adv", "ven", eng::hmacMd5Hex(key, "dev")},
      {"win32", "adv", "ven", "dev"},
      {"macos", "adv", "ven", "dev"},
      {"ios", "adv", "ven", eng::hmacMd5Hex(key, "adv")},
      {"ios", "", "ven", eng::hmacMd5Hex(key, "ven")},
      {"ios", "", "", eng::hmacMd5Hex(key, "dev")},
  };
  for (const auto& c : cases) {
    d.platform = c.platform;
    d.advertisingId = c.advertising;
    d.vendorId = c.vendor;
    EXPECT_EQ(deriveDeviceId(d, key), c.expected) << c.platform << " " << c.advertising << c.vendor;
  }
}

}  // namespace
}  // namespace plenwick
