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
      // the cut never splits a character: the last whole one within 8 bytes ends the model
      {"アクオスフォン", "abcdefgh00123", "アク #143302"},
      {"Pixeléé", "abcdefgh00123", "Pixelé #143302"},
      {"PhoneéA", "abcdefgh00123", "PhoneéA #143302"},
      {"Mi 😀😀", "abcdefgh00123", "Mi 😀 #143302"},
  };
  for (const auto& c : cases) EXPECT_EQ(playerName(c.model, c.deviceId), c.name) << c.model << " " << c.deviceId;
}

}  // namespace
}  // namespace plenwick::online
