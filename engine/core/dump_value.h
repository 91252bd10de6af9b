// A small builder of the automation dump's values. A dump file builds its member tree through it
// and needs only this header, so it does not pay for compiling the JSON library's templates; the
// tree becomes a JSON value only at the edge that prints or reads it (`take`, `toJson`).
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

namespace eng {

class DumpValue {
 public:
  DumpValue() noexcept;  // null, like a JSON value nobody set
  DumpValue(std::nullptr_t) noexcept;
  DumpValue(bool value);
  DumpValue(double value);  // a float arrives here too, and stays a floating number
  DumpValue(const char* text);
  DumpValue(std::string_view text);
  DumpValue(const std::string& text);
  DumpValue(const nlohmann::json& value);
  DumpValue(nlohmann::json&& value);

  // Any integer type (but bool) stays an integer, signed or unsigned as it came.
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  DumpValue(T value) : DumpValue(Integer{value}) {}

  DumpValue(const DumpValue& other);
  DumpValue(DumpValue&& other) noexcept;
  DumpValue& operator=(const DumpValue& other);
  DumpValue& operator=(DumpValue&& other) noexcept;
  ~DumpValue();

  static DumpValue object();
  static DumpValue array();
  // An array of each item of a container, in its order.
  template <class Range>
  static DumpValue arrayOf(const Range& items) {
    DumpValue list = array();
    for (const auto& item : items) list.push(item);
    return list;
  }

  // Sets a member (a null value becomes an object first); chainable on a named value and on a temporary.
  DumpValue& set(std::string_view key, DumpValue value) &;
  DumpValue&& set(std::string_view key, DumpValue value) &&;
  // Appends an element (a null value becomes an array first).
  DumpValue& push(DumpValue value) &;
  DumpValue&& push(DumpValue value) &&;

  nlohmann::json take() &&;

 private:
  struct Integer {
    template <std::integral T>
    Integer(T v) : isSigned(std::is_signed_v<T>), bits(static_cast<std::uint64_t>(v)) {}
    bool isSigned;
    std::uint64_t bits;
  };
  explicit DumpValue(Integer value);

  nlohmann::json& json();

  std::unique_ptr<nlohmann::json> json_;  // empty means null
};

nlohmann::json toJson(DumpValue value);

}  // namespace eng
