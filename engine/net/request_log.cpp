/*
 * Splits form bodies into name-value pairs and turns the client's log into JSON for dumps and
 * tests.
 */
#include "engine/net/request_log.h"

#include <nlohmann/json.hpp>

namespace eng {

std::vector<std::pair<std::string, std::string>> splitFormFields(std::string_view body) {
  std::vector<std::pair<std::string, std::string>> fields;
  if (body.empty()) return fields;
  std::size_t begin = 0;
  // "a=1&b&c=d=e" gives (a, 1), (b, empty) and (c, d=e). A trailing & adds one last pair with both
  // halves empty.
  while (true) {
    std::size_t end = body.find('&', begin);
    std::string_view part = body.substr(begin, end == std::string_view::npos ? body.npos : end - begin);
    std::size_t eq = part.find('=');
    if (eq == std::string_view::npos) {
      fields.emplace_back(std::string(part), std::string());
    } else {
      fields.emplace_back(std::string(part.substr(0, eq)), std::string(part.substr(eq + 1)));
    }
    if (end == std::string_view::npos) break;
    begin = end + 1;
  }
  return fields;
}

namespace {
// Bodies may hold any bytes; a dump must stay valid JSON, so bad UTF-8 becomes U+FFFD here.
std::string text(const std::string& s) {
  // The dump replaces the bad bytes and the parse takes the quotes and escapes off again, leaving
  // a plain string.
  std::string quoted = nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return nlohmann::json::parse(quoted).get<std::string>();
}
}  // namespace

nlohmann::json requestLogJson(const std::vector<RequestRecord>& log) {
  // Made an array at once, so an empty log gives [] and not null.
  nlohmann::json list = nlohmann::json::array();
  for (const RequestRecord& r : log) {
    nlohmann::json fields = nlohmann::json::array();
    for (const auto& [name, value] : r.fields) fields.push_back({text(name), text(value)});
    list.push_back({{"method", text(r.method)}, {"host", text(r.host)}, {"port", r.port},
                    {"path", text(r.path)}, {"userAgent", text(r.userAgent)}, {"bodyBytes", r.bodyBytes},
                    {"fields", fields}});
  }
  return list;
}

}  // namespace eng
