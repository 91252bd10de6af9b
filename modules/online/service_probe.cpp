/*
 * Sends GET probes and size-capped requests, and vets file names and links before they are used.
 * probeService goes through sendBoundedRequest, which replaces the cap set on the request and
 * leaves sending and status checks to sendServiceRequest.
 */
#include "modules/online/service_probe.h"

#include "modules/online/service_request.h"

namespace plenwick::online {

void probeService(eng::HttpClient* http, const std::string& host, std::function<void()> onPong) {
  if (!http) return;
  eng::HttpRequest request{.method = "GET", .url = host + kPingPath};
  sendBoundedRequest(http, std::move(request), kPingAnswerBytes,
                     [onPong = std::move(onPong)](const std::optional<std::string>& answer) {
                       if (answer && *answer == "PONG") onPong();
                     });
}

void sendBoundedRequest(eng::HttpClient* http, eng::HttpRequest request, std::size_t maxBytes,
                        std::function<void(const std::optional<std::string>&)> onAnswer) {
  request.maxAnswerBytes = maxBytes;
  sendServiceRequest(http, std::move(request), std::move(onAnswer));
}

bool isPlainFileName(const std::string& name) {
  constexpr std::size_t kMaxName = 128;
  // Refusing a leading dot also rules out "." and "..".
  if (name.empty() || name.size() > kMaxName || name[0] == '.') return false;
  // Read as unsigned char so that UTF-8 bytes from 0x80 up are not negative and taken for control
  // bytes.
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':') return false;
  return true;
}

bool isOpenableLink(const std::string& url) {
  for (const char* scheme : {"http://", "https://", "itms-apps://", "market://", "amzn://", "samsungapps://"})
    if (url.rfind(scheme, 0) == 0 && url.size() > std::string(scheme).size()) return true;
  return false;
}

}  // namespace plenwick::online
