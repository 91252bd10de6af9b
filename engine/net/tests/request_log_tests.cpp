/*
 * Checks that a form body splits into ordered name and value pairs with nothing decoded, and that
 * the JSON log can still be dumped when a field holds bytes that are not UTF-8.
 */
#include "engine/net/request_log.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace eng {
namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

TEST(SplitFormFields, KeepsOrderEmptyPartsAndRawValues) {
  struct Case {
    std::string body;
    Fields fields;
  } cases[] = {
      {"", {}},
      {"a=1", {{"a", "1"}}},
      {"&action=registerUser&game=My+Game%21", {{"", ""}, {"action", "registerUser"}, {"game", "My+Game%21"}}},
      {"notification=[{\"pt\":1}]&hash=x=y", {{"notification", "[{\"pt\":1}]"}, {"hash", "x=y"}}},
      {"flag&b=", {{"flag", ""}, {"b", ""}}},
      {"a=1&", {{"a", "1"}, {"", ""}}},
  };
  for (const Case& c : cases) EXPECT_EQ(splitFormFields(c.body), c.fields) << c.body;
}

TEST(RequestLogJson, DumpsWhateverBytesTheBodyHeld) {
  RequestRecord r{.method = "POST", .host = "h", .port = 80, .path = "/p", .userAgent = "A/1"};
  r.fields = splitFormFields("name=Caf\xc3\xa9&raw=\xff\xfe");
  nlohmann::json j = requestLogJson({r});
  EXPECT_EQ(j[0]["fields"][0][1], "Caf\xc3\xa9");
  // The bytes FF and FE cannot occur in UTF-8, so each becomes its own U+FFFD (EF BF BD), while
  // the valid two-byte letter above is kept.
  EXPECT_EQ(j[0]["fields"][1][1], "\xef\xbf\xbd\xef\xbf\xbd");
  EXPECT_NO_THROW(j.dump());
}

}  // namespace
}  // namespace eng
