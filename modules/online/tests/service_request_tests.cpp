/*
 * Checks the helpers that build a form POST for the game's service and read what comes back, from
 * byte encoding to a keyed digest. The tests share no state: requests are inspected as plain
 * values and answers are made by hand. Encoding and joining are tested apart because the joining
 * step leaves values as they are.
 */
#include <gtest/gtest.h>

#include "modules/online/request_digest.h"
#include "modules/online/service_request.h"

namespace plenwick::online {
namespace {

// Encoding works byte by byte, so the two-byte é gives two escapes. A line feed goes out as CR LF,
// and the marks _ - . ~ are escaped too.
TEST(UrlEncode, KeepsLettersDigitsAndSpacesAsPlusEncodesTheRest) {
  struct Case {
    std::string text, encoded;
  } cases[] = {
      {"utm_source=google-play&utm_medium=organic", "utm%5Fsource%3Dgoogle%2Dplay%26utm%5Fmedium%3Dorganic"},
      {"Plenwick Solitaire", "Plenwick+Solitaire"},
      {"a\nb", "a%0D%0Ab"},
      {"a+b.c~", "a%2Bb%2Ec%7E"},
      {"\xC3\xA9", "%C3%A9"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(urlEncode(c.text), c.encoded) << c.text;
}

TEST(FormBody, JoinsFieldsInOrderWithoutEncoding) {
  EXPECT_EQ(formBody({{"action", "checkUser"}, {"userid", "12"}, {"app", "free"}}),
            "action=checkUser&userid=12&app=free");
  // Brackets and quotes pass through untouched, so a value holding & or = must be encoded
  // beforehand.
  EXPECT_EQ(formBody({{"notification", R"([{"pt":1}])"}}), R"(notification=[{"pt":1}])");
}

TEST(ServiceRequest, IsAPostWithTheThreeHeaders) {
  eng::HttpRequest r = serviceRequest("http://127.0.0.1:9", "/solitaire/gateway.php", "Agent/1", "a=1", 100);
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.url, "http://127.0.0.1:9/solitaire/gateway.php");
  EXPECT_EQ(r.body, "a=1");
  EXPECT_EQ(r.maxAnswerBytes, 100u);
  using Headers = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(r.headers, (Headers{{"User-Agent", "Agent/1"},
                                {"Content-Type", "application/x-www-form-urlencoded"},
                                {"Accept-Language", "en-US"}}));
}

TEST(AnswerText, OnlyAWhole2xxAnswerCounts) {
  using eng::HttpResult;
  EXPECT_EQ(answerText(HttpResult::success({.status = 200, .body = "57"}), "host"), "57");
  // An empty 204 body still counts as an answer: an empty string, not nothing.
  EXPECT_EQ(answerText(HttpResult::success({.status = 204, .body = ""}), "host"), "");
  EXPECT_FALSE(answerText(HttpResult::success({.status = 502, .body = "<html>Bad Gateway</html>"}), "host"));
  EXPECT_FALSE(answerText(HttpResult::success({.status = 404, .body = "0"}), "host"));
  EXPECT_FALSE(answerText(HttpResult::failure({eng::HttpFailure::timeout, "late"}), "host"));
  EXPECT_FALSE(answerText(HttpResult::failure({eng::HttpFailure::connect, "refused"}), "host"));
}

TEST(WholeNumber, ReadsADecimalIntegerAndNothingElse) {
  EXPECT_EQ(wholeNumber("57"), 57);
  EXPECT_EQ(wholeNumber("0"), 0);
  EXPECT_EQ(wholeNumber("-3"), -3);
  // The nineteen digits would fit a signed 64-bit integer, yet they are refused.
  for (const char* bad : {"", "-", "1.5", " 1", "1 ", "12abc", "<html>", "1234567890123456789"})
    EXPECT_FALSE(wholeNumber(bad)) << bad;
}

TEST(Enhashdid, KeysWithP3AndTheValueOverBothWordsAndTheDevice) {
  DigestWords words{"abcdefgh", "ijklmno", "pqrstuvwxyz0123"};
  std::string d = enhashdid(words, "42tok", "dev");
  EXPECT_EQ(d.size(), 32u);
  // Each comparison changes one input: the device, the value, then the last character of the third
  // word.
  EXPECT_NE(d, enhashdid(words, "42tok", "other"));
  EXPECT_NE(d, enhashdid(words, "43tok", "dev"));
  EXPECT_NE(d, enhashdid({"abcdefgh", "ijklmno", "pqrstuvwxyz0124"}, "42tok", "dev"));
}

}  // namespace
}  // namespace plenwick::online
