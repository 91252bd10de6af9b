#pragma once
// The reachability probe before the optional online extras, and the size rule of their answers:
// an answer larger than its request could ever need is refused, not read on.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "engine/net/http_client.h"

namespace plenwick::online {

inline constexpr const char* kPingPath = "/ping.txt";
inline constexpr std::size_t kPingAnswerBytes = 64;  // "PONG" and room for a proxy's line end

// GETs host + "/ping.txt" and calls onPong only when the answer is exactly "PONG". Without a
// client nothing is sent.
void probeService(eng::HttpClient* http, const std::string& host, std::function<void()> onPong);

// Sends the request taking at most maxBytes of answer (a longer one is cut off and counts as a
// failed request); onAnswer receives the answer's text, or nothing after a failure.
void sendBoundedRequest(eng::HttpClient* http, eng::HttpRequest request, std::size_t maxBytes,
                        std::function<void(const std::optional<std::string>&)> onAnswer);

// Whether a name from the service can be used as a file name in the caches folder: a plain
// name, without a folder part, "..", a leading dot or control bytes, at most 128 bytes.
bool isPlainFileName(const std::string& name);

// Whether an address may be opened: http and https, and the stores' own schemes.
bool isOpenableLink(const std::string& url);

}  // namespace plenwick::online
