#pragma once
// Pictures are kept as base64 text: both backends store text, and PostgreSQL's text takes no NUL.
#include <optional>
#include <string>
#include <string_view>

namespace service {

std::string toBase64(std::string_view bytes);
std::optional<std::string> fromBase64(std::string_view text);

}  // namespace service
