// The error reporter's rules: the status flags per platform, the body's "amp;" and the
// screenshot's name.
#include <gtest/gtest.h>

#include <cstdlib>

#include "modules/errorlogger/error_logger.h"

namespace plenwick::errorlogger {
namespace {

// The first three cases give the two report keys opposite values, so reading the wrong key for a
// platform fails them. A missing or non-zero `error` switches everything off, as do an answer that
// is not JSON and one that is an array. Screenshots can be on while reports are off: readStatus
// keeps the two flags independent.
TEST(ErrorStatus, FlagsPerPlatformAndNothingWithoutErrorZero) {
  struct Case {
    std::string answer, platform;
    bool reports, screenshots;
  } cases[] = {
      {R"({"error":0,"send_error_reports":1,"send_error_reports_android":0})", "ios", true, false},
      {R"({"error":0,"send_error_reports":1,"send_error_reports_android":0})", "android", false, false},
      {R"({"error":0,"send_error_reports":0,"send_error_reports_android":1})", "linux", true, false},
      {R"({"error":0,"send_error_reports_android":1,"send_error_screenshots":1})", "win32", true, true},
      {R"({"send_error_reports":1,"send_error_reports_android":1})", "ios", false, false},
      {R"({"error":1,"send_error_reports":1})", "ios", false, false},
      {R"({"error":0,"send_error_screenshots":1})", "ios", false, true},
      {"<html>", "ios", false, false},
      {"[1]", "ios", false, false},
  };
  for (const auto& c : cases) {
    const ReportFlags f = readStatus(c.answer, c.platform);
    EXPECT_EQ(f.reports, c.reports) << c.answer << " " << c.platform;
    EXPECT_EQ(f.screenshots, c.screenshots) << c.answer << " " << c.platform;
  }
}

TEST(ErrorReport, AmpersandsTravelAsAmpAndTheScreenshotIsNamedByItsMoment) {
  EXPECT_EQ(reportField(R"({"errorMessage":"a&b"})"), R"({"errorMessage":"aamp;b"})");
  // The name uses local time, so the zone is fixed to UTC first; in another zone the hour, and
  // even the day, could differ from the expected text.
  setenv("TZ", "UTC", 1);
  tzset();
  EXPECT_EQ(screenshotName(1080, 1920, 1709474709), "1080x1920_2024331459.jpg");  // 2024-03-03 14:05:09
}

}  // namespace
}  // namespace plenwick::errorlogger
