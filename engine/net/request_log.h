#pragma once
// What the HTTP client remembers of each request it started, for dumps and tests.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {

struct RequestRecord {
  std::string method;
  std::string host;
  int port = 0;
  std::string path;
  std::string userAgent;
  // the body split at "&" and each part at its first "=", values as sent (not decoded)
  std::vector<std::pair<std::string, std::string>> fields;
  std::size_t bodyBytes = 0;
};

// Splits a form body into its name-value pairs, in order, without decoding.
std::vector<std::pair<std::string, std::string>> splitFormFields(std::string_view body);

// One object per request: method, host, port, path, userAgent, bodyBytes and fields as a list
// of [name, value] pairs. Bytes that are not UTF-8 read as U+FFFD, so the result always dumps.
nlohmann::json requestLogJson(const std::vector<RequestRecord>& log);

}  // namespace eng
