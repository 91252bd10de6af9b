#pragma once
// The one form of every request to the game service: a POST of name=value fields joined with
// "&", values as given (raw unless a caller encodes them), three fixed headers and a user agent
// per module. An answer counts only when it came whole with a 2xx status: a timeout, a refused
// connection or an error page of a proxy is a failed request and changes nothing stored.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/net/http_client.h"

namespace plenwick::online {

// The game service's two hosts, as URLs without a path ("http://host:port").
struct ServiceHosts {
  std::string main;
  std::string sync;
};

using FormFields = std::vector<std::pair<std::string, std::string>>;

// The fields as name=value joined with "&", in order and unencoded.
std::string formBody(const FormFields& fields);

// A line feed becomes a carriage return and line feed; every byte but an ASCII letter, digit or
// space becomes "%" and two upper-case hex digits; then every space becomes "+".
std::string urlEncode(std::string_view text);

// Caps on the answers of each kind of request, far above what a sound answer needs: a longer
// one is cut off and counted as a failed request.
inline constexpr std::size_t kNumberAnswerCap = 64 * 1024;    // a number or a short word
inline constexpr std::size_t kSyncAnswerCap = 1024 * 1024;    // a few hundred cards of JSON

// The POST of body to host + path with the service's headers, taking at most maxAnswerBytes.
eng::HttpRequest serviceRequest(const std::string& host, const std::string& path, const std::string& userAgent,
                                std::string body, std::size_t maxAnswerBytes);

// The answer's text, or nothing when the request failed or the status is not 2xx (the failure
// is logged, naming the host and path).
std::optional<std::string> answerText(const eng::HttpResult& response, const std::string& where);

// A decimal integer and nothing else (an optional minus, at most 18 digits), or nothing.
std::optional<std::int64_t> wholeNumber(std::string_view text);

// Sends the request; `onAnswer` receives the answer's text, or nothing after a failure. Without
// a client (a run without network) nothing is sent and nothing is called.
void sendServiceRequest(eng::HttpClient* http, eng::HttpRequest request,
                        std::function<void(const std::optional<std::string>&)> onAnswer);

}  // namespace plenwick::online
