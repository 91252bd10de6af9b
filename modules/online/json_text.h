#pragma once
// A member of a service answer as text: a text as it is, a whole number in decimal, anything
// else (or nothing) as "". Include only where nlohmann/json.hpp is included already.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace plenwick::online {

inline std::string jsonText(const nlohmann::json& j, const char* key) {
  if (!j.is_object() || !j.contains(key)) return "";
  const auto& v = j[key];
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_integer()) return std::to_string(v.get<std::int64_t>());
  return "";
}

}  // namespace plenwick::online
