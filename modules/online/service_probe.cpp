#include "modules/online/service_probe.h"

#include "base/failure_log.h"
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

std::optional<std::string> boundedAnswer(const eng::HttpResponse& response, const std::string& where,
                                         std::size_t maxBytes) {
  auto text = answerText(response, where);
  if (text && text->size() > maxBytes) {
    logFailure(where, "answer of " + std::to_string(text->size()) + " bytes refused (at most " +
                          std::to_string(maxBytes) + ")");
    return std::nullopt;
  }
  return text;
}

void sendBoundedRequest(eng::HttpClient* http, eng::HttpRequest request, std::size_t maxBytes,
                        std::function<void(const std::optional<std::string>&)> onAnswer) {
  if (!http) return;
  std::string where = request.url;
  http->send(std::move(request), [where, maxBytes, onAnswer = std::move(onAnswer)](const eng::HttpResponse& r) {
    onAnswer(boundedAnswer(r, where, maxBytes));
  });
}

bool isPlainFileName(const std::string& name) {
  constexpr std::size_t kMaxName = 128;
  if (name.empty() || name.size() > kMaxName || name[0] == '.') return false;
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
