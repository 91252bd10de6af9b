/*
 * Asks the service once whether reports are wanted and, if so, sends the first unhandled error of
 * the run. start registers logError with the engine only after a status answer that enables
 * reports; logError unregisters itself, captures the screen if that is wanted and calls
 * sendReport. The picture goes separately: the report's answer must be a non-zero number, which
 * uploadScreenshot sends back as the id after a delay. flags_, sent_ and screenshot_ carry the
 * state between these steps, and the callbacks capture this, so the object must outlive them.
 */
#include "modules/errorlogger/error_logger.h"

#include <nlohmann/json.hpp>

#include <ctime>
#include <utility>

#include "engine/core/runtime.h"
#include "l10n/translation.h"
#include "modules/online/service_probe.h"
#include "modules/online/service_request.h"
#include "modules/tamberlo/tamberlo.h"
#include "modules/tamberlo/timer_registry.h"

namespace plenwick::errorlogger {

namespace {

constexpr std::size_t kStatusBytes = 1024, kNumberBytes = 32;
constexpr double kUploadDelay = 2500;  // ms after the report's answer

// Only an integer or the text "1" counts: a missing key, true, 1.0 or the text "2" all give 0,
// while the integer 2 stays 2 and so fails the callers' test for 1.
int flag(const nlohmann::json& j, const char* key) {
  if (!j.contains(key)) return 0;
  const auto& v = j[key];
  if (v.is_number_integer()) return v.get<int>();
  if (v.is_string()) return v.get<std::string>() == "1" ? 1 : 0;
  return 0;
}

}  // namespace

ReportFlags readStatus(const std::string& answer, const std::string& platform) {
  const nlohmann::json j = nlohmann::json::parse(answer, nullptr, false);
  if (!j.is_object()) return {};
  // a missing `error` counts as 1
  const bool ok = j.contains("error") && flag(j, "error") == 0 &&
                  (j["error"].is_number_integer() || j["error"] == "0");
  // flag gives 0 for anything it cannot read, so the type check above is what keeps an `error` of
  // null or "abc" from passing as 0.
  if (!ok) return {};
  ReportFlags f;
  // Every platform but iOS follows the android key, desktops too; the screenshot flag has one key
  // for all.
  f.reports = flag(j, platform == "ios" ? "send_error_reports" : "send_error_reports_android") == 1;
  f.screenshots = flag(j, "send_error_screenshots") == 1;
  return f;
}

std::string reportField(const std::string& json) {
  std::string out;
  for (char c : json) {
    if (c == '&') out += "amp;";
    else out += c;
  }
  return out;
}

std::string screenshotName(int w, int h, long long epochSeconds) {
  std::time_t s = static_cast<std::time_t>(epochSeconds);
  std::tm tm{};
  localtime_r(&s, &tm);
  // No part is padded with zeros: month 3, day 3 and 14:05:09 become 331459, so the name cannot be
  // split back into a certain time.
  return std::to_string(w) + "x" + std::to_string(h) + "_" + std::to_string(tm.tm_year + 1900) +
         std::to_string(tm.tm_mon + 1) + std::to_string(tm.tm_mday) + std::to_string(tm.tm_hour) +
         std::to_string(tm.tm_min) + std::to_string(tm.tm_sec) + ".jpg";
}

ErrorLogger::ErrorLogger(AppContext& app, ErrorLoggerFacts facts) : app_(app), facts_(std::move(facts)) {}

void ErrorLogger::start() {
  std::string body = online::formBody({{"action", "getErrorStatus"}, {"game_name", facts_.appName}});
  online::sendBoundedRequest(
      app_.http, online::serviceRequest(facts_.mainHost, kGatewayPath, kAgent, body, kStatusBytes), kStatusBytes,
      [this](const std::optional<std::string>& answer) {
        if (!answer) return;
        flags_ = readStatus(*answer, facts_.platform);
        if (!flags_.reports) return;
        registered_ = true;
        app_.rt.setErrorHandler([this](const std::string& message) { return logError(message); });
      });
}

bool ErrorLogger::logError(const std::string& message) {
  // at most once a run: later errors take the default course
  app_.rt.setErrorHandler({});
  registered_ = false;
  // False leaves the error to the default course; true is returned once a report has been started.
  if (sent_ || !flags_.reports) return false;
  sent_ = true;
  // The screen is captured before the report is sent, but screenshot_ is set only on success, so a
  // failed capture still sends the report and just skips the upload.
  if (flags_.screenshots) {
    const std::filesystem::path file =
        facts_.temporary / screenshotName(facts_.pixelWidth, facts_.pixelHeight, app_.now());
    std::error_code ec;
    std::filesystem::create_directories(facts_.temporary, ec);
    if (app_.rt.captureScreen(file.string())) screenshot_ = file;
  }
  sendReport(message);
  return true;
}

void ErrorLogger::sendReport(const std::string& message) {
  nlohmann::json report = {
      {"errorMessage", message},
      {"debugMessage", message},  // the engine keeps no stack trace of its own
      {"fullTraceback", nlohmann::json::array()},
      {"environmentVars", {{"timeFromAppStart", static_cast<std::int64_t>(app_.rt.now())}}},
      {"device_id", app_.device_id.empty() ? nlohmann::json(0) : nlohmann::json(app_.device_id)},
      {"device_name", facts_.model},
      {"app_name", facts_.appName},
      {"app_version", facts_.appVersion}};
  if (app_.translation) report["lang"] = app_.translation->lang();
  // An error message can hold bytes that are not UTF-8; dump would throw on them by default, and
  // here they become replacement characters.
  const std::string json = report.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::string body = online::formBody({{"action", "logError"}, {"userid", "0"}, {"json", reportField(json)}});
  online::sendBoundedRequest(app_.http, online::serviceRequest(facts_.mainHost, kGatewayPath, kAgent, body, kNumberBytes),
                             kNumberBytes, [this](const std::optional<std::string>& answer) {
                               if (!answer) return;  // a failed report uploads nothing
                               const auto id = online::wholeNumber(*answer);
                               if (!id || *id == 0 || !screenshot_) return;
                               const std::int64_t uploadId = *id;
                               app_.timers().performWithDelay(kUploadDelay, [this, uploadId](const eng::TimerEvent&) {
                                 uploadScreenshot(uploadId);
                               });
                             });
}

void ErrorLogger::uploadScreenshot(std::int64_t uploadId) {
  if (!app_.http || !screenshot_) return;
  eng::HttpRequest request{.method = "POST",
                           .url = facts_.mainHost + kUploadPath,
                           .headers = {{"Content-Type", "image/jpeg"},
                                       {"id", std::to_string(uploadId)},
                                       {"action", "upload_image"}}};  // and no user agent
  request.maxAnswerBytes = kNumberBytes;
  // Set when the upload starts, so dump names the file even if the upload then fails.
  uploaded_ = screenshot_->filename().string();
  app_.http->upload(std::move(request), *screenshot_, [](const eng::HttpResult&) {});  // its outcome is ignored
}

eng::DumpValue ErrorLogger::dump() const {
  return eng::DumpValue::object()
      .set("reports", flags_.reports)
      .set("screenshots", flags_.screenshots)
      .set("handlerRegistered", registered_)
      .set("sent", sent_)
      .set("screenshot", screenshot_ ? eng::DumpValue(screenshot_->filename().string()) : eng::DumpValue(nullptr))
      .set("uploaded", uploaded_);
}

}  // namespace plenwick::errorlogger
