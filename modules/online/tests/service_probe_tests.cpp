// The rules every online extra applies to what the service sends: the file names it may use in
// the caches folder and the links it may open.
#include <gtest/gtest.h>

#include "modules/online/service_probe.h"

namespace plenwick::online {
namespace {

TEST(PlainFileName, OnlyANameWithoutAFolderPartIsUsed) {
  struct Case {
    std::string name;
    bool plain;
  } cases[] = {
      {"banner-7.png", true}, {"icon_солнце.png", true}, {"../settings.db", false}, {"..", false},
      {"a/b.png", false},     {"/etc/passwd", false},     {"a\\b.png", false},       {".hidden", false},
      {"", false},            {"c:evil.png", false},      {"bell\a.png", false},     {std::string(129, 'a'), false},
  };
  for (const auto& c : cases) EXPECT_EQ(isPlainFileName(c.name), c.plain) << c.name;
}

TEST(OpenableLink, HttpHttpsAndTheStoresOnly) {
  struct Case {
    std::string url;
    bool open;
  } cases[] = {
      {"https://example.org/game", true}, {"http://example.org", true},  {"itms-apps://itunes.apple.com/app/id1", true},
      {"market://details?id=x", true},    {"file:///etc/passwd", false}, {"javascript:alert(1)", false},
      {"https://", false},                {"", false},                   {"HTTPS-not-a-scheme", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isOpenableLink(c.url), c.open) << c.url;
}

}  // namespace
}  // namespace plenwick::online
