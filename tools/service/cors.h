#pragma once
// The browser's cross-origin rules for the web build's page: a request from an allowed origin
// gets the headers that let the page read the answer, and its preflight is answered. No origin
// is allowed unless named (--allow-origins).
#include <string>
#include <utility>
#include <vector>

namespace service {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// The headers an answer to `origin` carries: none when it is not an allowed one (an exact
// match of scheme, host and port); `preflight` adds what an OPTIONS question asks for.
HeaderList corsHeaders(const std::string& origin, const std::vector<std::string>& allowed, bool preflight);

// "http://a:1,https://b" -> its origins; throws std::invalid_argument naming one that is not
// scheme://host[:port] without a path.
std::vector<std::string> parseOrigins(const std::string& list);

}  // namespace service
