/*
 * Holds one JSON value behind a pointer, where an empty pointer stands for null. Values are built
 * by the constructors, grown through set and push, and handed over by take, which leaves the
 * builder null again. The JSON library's full header is included here, so users of the builder can
 * do without it.
 */
#include "engine/core/dump_value.h"

#include <utility>

#include <nlohmann/json.hpp>

namespace eng {

namespace {

std::unique_ptr<nlohmann::json> make(nlohmann::json value) {
  return std::make_unique<nlohmann::json>(std::move(value));
}

}  // namespace

DumpValue::DumpValue() noexcept = default;
DumpValue::DumpValue(std::nullptr_t) noexcept {}
DumpValue::DumpValue(bool value) : json_(make(value)) {}
DumpValue::DumpValue(double value) : json_(make(value)) {}
DumpValue::DumpValue(const char* text) : json_(make(text)) {}
DumpValue::DumpValue(std::string_view text) : json_(make(text)) {}
DumpValue::DumpValue(const std::string& text) : json_(make(text)) {}
DumpValue::DumpValue(const nlohmann::json& value) : json_(make(value)) {}
DumpValue::DumpValue(nlohmann::json&& value) : json_(make(std::move(value))) {}

// The two's-complement bits give back the signed value; a signed number stays a JSON integer and an
// unsigned one an unsigned, as the JSON library would store them.
DumpValue::DumpValue(Integer value)
    : json_(value.isSigned ? make(static_cast<std::int64_t>(value.bits)) : make(value.bits)) {}

// Copies are deep, so two builders never share a tree.
DumpValue::DumpValue(const DumpValue& other) : json_(other.json_ ? make(*other.json_) : nullptr) {}
DumpValue::DumpValue(DumpValue&& other) noexcept = default;
DumpValue& DumpValue::operator=(const DumpValue& other) {
  if (this != &other) json_ = other.json_ ? make(*other.json_) : nullptr;
  return *this;
}
DumpValue& DumpValue::operator=(DumpValue&& other) noexcept = default;
// Defaulted here rather than in the header because unique_ptr needs the complete JSON type to
// delete it.
DumpValue::~DumpValue() = default;

DumpValue DumpValue::object() { return DumpValue(nlohmann::json::object()); }
DumpValue DumpValue::array() { return DumpValue(nlohmann::json::array()); }

nlohmann::json& DumpValue::json() {
  // The library turns a null into an object on a keyed access and into an array on push_back, but
  // throws if the value already has another incompatible type.
  if (!json_) json_ = make(nullptr);
  return *json_;
}

DumpValue& DumpValue::set(std::string_view key, DumpValue value) & {
  json()[std::string(key)] = std::move(value).take();
  return *this;
}

DumpValue&& DumpValue::set(std::string_view key, DumpValue value) && {
  // Inside the method *this is an lvalue, so this calls the & overload and does not recurse.
  return std::move(set(key, std::move(value)));
}

DumpValue& DumpValue::push(DumpValue value) & {
  json().push_back(std::move(value).take());
  return *this;
}

DumpValue&& DumpValue::push(DumpValue value) && { return std::move(push(std::move(value))); }

nlohmann::json DumpValue::take() && {
  if (!json_) return nullptr;
  nlohmann::json out = std::move(*json_);
  // A moved-from JSON value would still leave the pointer set; resetting it restores the empty
  // state.
  json_.reset();
  return out;
}

nlohmann::json toJson(DumpValue value) { return std::move(value).take(); }

}  // namespace eng
