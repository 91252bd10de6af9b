#pragma once
// What a scene is entered with: a few named values, such as "redeem" 1, "script" "game" or
// "isRestart" true. A key that is absent, or holds another kind of value, reads as nothing.
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace eng {

class SceneParams {
 public:
  using Value = std::variant<bool, std::int64_t, std::string>;

  SceneParams() = default;
  SceneParams(std::initializer_list<std::pair<const std::string, Value>> values) : values_(values) {}

  bool flag(const std::string& key) const { return get<bool>(key).value_or(false); }
  std::optional<std::int64_t> number(const std::string& key) const { return get<std::int64_t>(key); }
  std::optional<std::string> text(const std::string& key) const { return get<std::string>(key); }
  bool empty() const { return values_.empty(); }
  const std::map<std::string, Value>& values() const { return values_; }

 private:
  template <class T>
  std::optional<T> get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<T>(it->second)) return std::nullopt;
    return std::get<T>(it->second);
  }

  std::map<std::string, Value> values_;
};

}  // namespace eng
