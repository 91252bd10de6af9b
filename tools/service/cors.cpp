/*
 * Builds the response headers that let pages of listed origins read answers, and turns the
 * comma-separated origin option into that list. An origin is matched as a whole string, so the
 * list must hold it as the browser sends it.
 */
#include "tools/service/cors.h"

#include <algorithm>
#include <stdexcept>

namespace service {

namespace {
// How long a browser may keep a preflight's answer (seconds).
constexpr const char* kPreflightMaxAgeSeconds = "600";
}  // namespace

HeaderList corsHeaders(const std::string& origin, const std::vector<std::string>& allowed, bool preflight) {
  if (origin.empty() || std::find(allowed.begin(), allowed.end(), origin) == allowed.end()) return {};
  HeaderList h = {{"Access-Control-Allow-Origin", origin}, {"Vary", "Origin"}};
  if (preflight) {
    h.push_back({"Access-Control-Allow-Methods", "GET, POST"});
    h.push_back({"Access-Control-Allow-Headers", "Content-Type"});
    h.push_back({"Access-Control-Max-Age", kPreflightMaxAgeSeconds});
  }
  return h;
}

std::vector<std::string> parseOrigins(const std::string& list) {
  std::vector<std::string> out;
  std::size_t begin = 0;
  while (begin <= list.size()) {
    const std::size_t end = std::min(list.find(',', begin), list.size());
    const std::string origin = list.substr(begin, end - begin);
    const std::size_t scheme = origin.find("://");
    const bool schemeOk = origin.starts_with("http://") || origin.starts_with("https://");
    if (!schemeOk || origin.size() == scheme + 3 || origin.find_first_of("/?# ", scheme + 3) != std::string::npos)
      throw std::invalid_argument("--allow-origins wants scheme://host[:port] origins, not \"" + origin + "\"");
    out.push_back(origin);
    begin = end + 1;
  }
  return out;
}

}  // namespace service
