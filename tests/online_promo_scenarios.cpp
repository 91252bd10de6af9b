// Promo codes against a real plenwick-service: the button only while codes are accepted, the
// coupon's five-character display, and a code redeemed once per device.
#include <gtest/gtest.h>

#include "tests/online_extras_fixture.h"

namespace plenwick::scenario {
namespace {

// The scenarios run the game against a service process, steer it with text commands and read the
// coupon's state back as JSON after a step. Codes are published through the service's admin
// command before the game that should see them starts, because the game asks for availability
// during start-up. The helpers work on a game that has reached the menu: the coupon is opened
// first, then its field is focused, then text is typed and redeemed. What was sent is judged from
// the list of requests the game reports, what came of it from the coupon's `form`.
nlohmann::json coupon(ControlSession& game) { return onlineWindow(game, "coupon"); }

// Taps the promo-code button and waits until the coupon is in.
void openCoupon(ControlSession& game) {
  // The position is read from the game's state, so the tap follows the layout. It has to be
  // reported while the button is hidden too, because the first scenario taps it in that state.
  const nlohmann::json button = coupon(game)["button"];
  game.send("tap " + std::to_string(button["x"].get<double>()) + " " + std::to_string(button["y"].get<double>()));
  game.send("wait 800");
}

// Taps the code display, so the hidden field takes the keyboard.
void focusCode(ControlSession& game) {
  tapTarget(game, "coupon", "code", 100);
  // A failed ASSERT leaves this helper but not the test that called it: the failure is recorded
  // and the caller goes on with its next step.
  ASSERT_TRUE(coupon(game)["fieldFocused"].get<bool>());
}

// The availability question and the redeeming of a code share this path, so a count taken from
// here includes the question asked at start-up.
std::vector<SeenRequest> redeemRequests(ControlSession& game) {
  std::vector<SeenRequest> found;
  for (const auto& r : requestsOf(game))
    if (r.path == "/mortle/redeem_gateway.php") found.push_back(r);
  return found;
}

TEST(PromoCodes, TheButtonShowsOnlyWhileTheServiceAcceptsCodes) {
  ServiceProcess service;
  {
    // The block drops this game and its install before a code is published, so the second half
    // starts afresh on the same service.
    Install install;
    auto game = startToMenu(install, service.mainUrl());
    EXPECT_FALSE(coupon(*game)["buttonShown"].get<bool>()) << "no codes published";
    openCoupon(*game);
    EXPECT_EQ(coupon(*game)["form"], "") << "an invisible button cannot be tapped";
    const auto asked = redeemRequests(*game);
    // One request means that the tap on the hidden button sent nothing beyond the start-up
    // question. It is an ASSERT because the next lines index the first element.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].field("action"), "checkAvailability");
    EXPECT_EQ(asked[0].field("p"), "linux");
    EXPECT_EQ(asked[0].userAgent, "Redeemer Network Agent/1.00");
  }
  // The admin call returns the command's output, and an empty text is what a successful `promo
  // add` gives.
  ASSERT_EQ(service.admin("promo add spring"), "");
  Install install;
  auto game = startToMenu(install, service.mainUrl());
  EXPECT_TRUE(coupon(*game)["buttonShown"].get<bool>());
  Install offline;
  game = startToMenu(offline, deadServiceUrl());
  // Without an answer the button stays hidden, as with no codes, and the game still gets to the
  // menu.
  EXPECT_FALSE(coupon(*game)["buttonShown"].get<bool>());
  EXPECT_EQ(game->dump()["scene"], "menu");
}

TEST(PromoCodes, ACodeIsRedeemedOncePerDeviceAndUpToItsUses) {
  ServiceProcess service;
  ASSERT_EQ(service.admin("promo add GIFT1 --uses 2"), "");
  ASSERT_EQ(service.admin("promo add GIFT2"), "");
  // Every call is a whole new start of the game, so availability is asked again under the given
  // device id. The result is the coupon's final form, or a text beginning with "no coupon" when it
  // did not open.
  auto redeem = [&](const Install& install, const std::string& deviceId, const std::string& typed) {
    auto game = startToMenu(install, service.mainUrl(), {}, {"--device-id", deviceId});
    openCoupon(*game);
    if (coupon(*game)["form"] != "entry") return "no coupon: " + coupon(*game).dump();
    focusCode(*game);
    game->send("type " + typed);
    tapTarget(*game, "coupon", "redeem");
    return coupon(*game)["form"].get<std::string>();
  };
  Install a, b, c;
  EXPECT_EQ(redeem(a, "device-aaaa-0001", "gift1"), "accepted") << "typed in lower case, sent in upper case";
  EXPECT_EQ(redeem(a, "device-aaaa-0001", "GIFT1"), "refused") << "once per device";
  // The refused second try of the first device must not cost a use: of the two uses, the first
  // device took one and this one takes the other.
  EXPECT_EQ(redeem(b, "device-bbbb-0002", "GIFT1"), "accepted");
  EXPECT_EQ(redeem(c, "device-cccc-0003", "GIFT1"), "refused") << "both uses are spent";
  EXPECT_EQ(redeem(c, "device-cccc-0003", "NOPE1"), "refused") << "an unknown code";
  EXPECT_EQ(redeem(c, "device-cccc-0003", "GIFT2"), "accepted");
  // GIFT1 is spent 2 of 2 and GIFT2 1 of 1, so no code is left to accept. `rfind` from position 0
  // giving 0 is a test for the beginning of the text.
  EXPECT_EQ(redeem(c, "device-cccc-0003", "GIFT2").rfind("no coupon", 0), 0u) << "no code left: no button";
  const std::string list = service.admin("promo list");
  // Four tries were made with GIFT1 and two of them were refused; refusals do not count as
  // redeemed.
  EXPECT_NE(list.find("GIFT1 uses=2 redeemed=2"), std::string::npos) << list;
  EXPECT_NE(list.find("GIFT2 uses=1 redeemed=1"), std::string::npos) << list;
}

TEST(PromoCodes, TheDisplayStartsAtZZZZZTakesFiveCharactersAndAnEmptyOneSendsNothing) {
  ServiceProcess service;
  // This is the text the untouched display shows, so redeeming without typing has a code to match.
  ASSERT_EQ(service.admin("promo add ZZZZZ"), "");
  Install install;
  auto game = startToMenu(install, service.mainUrl());
  openCoupon(*game);
  EXPECT_EQ(coupon(*game)["form"], "entry");
  EXPECT_EQ(coupon(*game)["display"], "ZZZZZ");
  EXPECT_EQ(game->dump()["globals"]["cur_app_state"], 1);

  // redeeming before typing sends what the display shows
  tapTarget(*game, "coupon", "redeem");
  EXPECT_EQ(coupon(*game)["lastCode"], "ZZZZZ");
  EXPECT_EQ(coupon(*game)["form"], "accepted");
  tapTarget(*game, "coupon", "close");
  EXPECT_EQ(coupon(*game)["form"], "");

  openCoupon(*game);
  focusCode(*game);
  EXPECT_EQ(coupon(*game)["display"], "") << "the display empties when the field takes the keyboard";
  game->send("type ab");
  game->send("type щу");
  // The limit counts characters, not bytes: the Cyrillic letters take two bytes each in UTF-8.
  // They are put in upper case like the Latin ones.
  EXPECT_EQ(coupon(*game)["display"], "ABЩУ");
  game->send("type e");
  game->send("type f");
  EXPECT_EQ(coupon(*game)["display"], "ABЩУE") << "a sixth character is dropped";
  game->send("erase 2");
  game->send("type averylongpaste");
  // Erasing two characters takes ABЩУE to ABЩ, which leaves room for two more. The paste is
  // dropped whole and not cut to fit.
  EXPECT_EQ(coupon(*game)["display"], "ABЩ") << "a paste that is too long leaves the display as it was";
  game->send("erase 3");
  EXPECT_EQ(coupon(*game)["display"], "");
  // The start-up question and the first redeeming are already in the list, so the count is
  // compared with itself and not with zero.
  const std::size_t before = redeemRequests(*game).size();
  tapTarget(*game, "coupon", "redeem");
  EXPECT_EQ(redeemRequests(*game).size(), before) << "an empty display sends nothing";
  EXPECT_EQ(coupon(*game)["form"], "entry");
}

}  // namespace
}  // namespace plenwick::scenario
