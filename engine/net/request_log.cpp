#include "engine/net/request_log.h"

namespace eng {

std::vector<std::pair<std::string, std::string>> splitFormFields(std::string_view body) {
  std::vector<std::pair<std::string, std::string>> fields;
  if (body.empty()) return fields;
  std::size_t begin = 0;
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

nlohmann::json requestLogJson(const std::vector<RequestRecord>& log) {
  nlohmann::json list = nlohmann::json::array();
  for (const RequestRecord& r : log) {
    nlohmann::json fields = nlohmann::json::array();
    for (const auto& [name, value] : r.fields) fields.push_back({name, value});
    list.push_back({{"method", r.method}, {"host", r.host}, {"port", r.port}, {"path", r.path},
                    {"userAgent", r.userAgent}, {"bodyBytes", r.bodyBytes}, {"fields", fields}});
  }
  return list;
}

}  // namespace eng
