#pragma once
// The error reporter (`errorlogger`): at start-up it asks the game service whether reports are
// wanted from this platform, and only then handles the engine's unhandled errors: the first of a
// run goes to the service with a description of the device and, when the service asks for it, a
// JPEG of the screen. Later errors take the default course (the failure log).
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "context/app_context.h"
#include "engine/core/dump_value.h"

namespace plenwick::errorlogger {

inline constexpr const char* kGatewayPath = "/ganvel/gateway.php";
inline constexpr const char* kUploadPath = "/ganvel/uploader_error.php";
inline constexpr const char* kAgent = "Ganvel Network Agent/1.00";

struct ErrorLoggerFacts {
  std::string mainHost, platform, appName, appVersion, model;
  int pixelWidth = 0, pixelHeight = 0;
  std::filesystem::path temporary;
};

struct ReportFlags {
  bool reports = false, screenshots = false;
};
// What a status answer enables on a platform; nothing for an answer that is no JSON object
// with `error` 0.
ReportFlags readStatus(const std::string& answer, const std::string& platform);
// The report's JSON as it goes into the body: every "&" written as "amp;".
std::string reportField(const std::string& json);
// The screenshot's name: 1080x1920_2024331459.jpg for 14:05:09 on 3 March 2024.
std::string screenshotName(int pixelWidth, int pixelHeight, long long epochSeconds);

class ErrorLogger {
 public:
  ErrorLogger(AppContext& app, ErrorLoggerFacts facts);
  // The status request; its answer may register logError.
  void start();
  eng::DumpValue dump() const;

 private:
  bool logError(const std::string& message);
  void sendReport(const std::string& message);
  void uploadScreenshot(std::int64_t uploadId);

  AppContext& app_;
  ErrorLoggerFacts facts_;
  ReportFlags flags_;
  bool registered_ = false, sent_ = false;
  std::optional<std::filesystem::path> screenshot_;
  std::string uploaded_;
};

}  // namespace plenwick::errorlogger
