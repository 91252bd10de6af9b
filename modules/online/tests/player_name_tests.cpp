#include <gtest/gtest.h>

#include "modules/online/player_name.h"

namespace plenwick::online {
namespace {

TEST(PlayerName, ModelCutToEightBytesAndACodeFromTheDeviceId) {
  struct Case {
    std::string model, deviceId, name;
  } cases[] = {
      {"PhoneABC", "abcdefgh00123xyz", "PhoneABC #143302"},  // 143425 - 123
      {"ABCDEFGHIJ", "abcdefgh00123xyz", "ABCDEFGH #143302"},
      {"Desk", "abcdefghq7e2k", "Desk #q7e2k"},              // not a number: the characters themselves
      {"Desk", "abcdefgh12", "Desk #143413"},                // only two bytes in those places
      {"Desk", "abcdefg", "Desk #"},                         // fewer than 9 bytes: no code
      {"Desk", "abcdefgh", "Desk #"},
      {"", "abcdefgh00000", " #143425"},
  };
  for (const auto& c : cases) EXPECT_EQ(playerName(c.model, c.deviceId), c.name) << c.model << " " << c.deviceId;
}

}  // namespace
}  // namespace plenwick::online
