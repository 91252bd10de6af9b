/*
 * Keeps preferences in a map that is filled from a JSON file once, at construction, and answers
 * lookups from that map alone. A change goes into the map first and then through saveOrSay to
 * save, which writes the whole map out again, so a failed write loses nothing in memory.
 */
#include "engine/data/preferences.h"

#include "base/failure_log.h"
#include "base/small_file.h"

#include <nlohmann/json.hpp>
#include <system_error>

namespace eng {
namespace {

void say(const std::filesystem::path& file, const std::string& what) { plenwick::logFailure(file.string(), what); }

std::map<std::string, PrefValue> readFile(const std::filesystem::path& file) {
  std::map<std::string, PrefValue> values;
  const auto text = plenwick::readSmallFile(file);
  if (!text) return values;
  // With exceptions off, malformed text gives a discarded value, which is not an object, so broken
  // JSON and valid JSON such as [1] take the same branch below.
  const auto json = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (!json.is_object()) {
    // What it held (the device identifier among it) is made afresh: worth a line.
    say(file, "is not a JSON object of values; read as empty and replaced at the next change");
    return values;
  }
  for (const auto& [key, value] : json.items()) {
    // Only the two kinds this store writes; anything else is not ours and is dropped.
    if (value.is_number_integer()) {
      values[key] = value.get<std::int64_t>();
    } else if (value.is_string()) {
      values[key] = value.get<std::string>();
    }
  }
  return values;
}

}  // namespace

// readFile uses file_, so file_ must stay declared before values_ in the class: members are
// initialised in that order.
Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)), values_(readFile(file_)) {}

bool Preferences::has(const std::string& key) const { return values_.count(key) != 0; }

std::optional<PrefValue> Preferences::get(const std::string& key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool Preferences::set(const std::string& key, const PrefValue& value) {
  values_[key] = value;
  return saveOrSay();
}

bool Preferences::remove(const std::string& key) {
  // Erasing an absent key does nothing, but the file is still written.
  values_.erase(key);
  return saveOrSay();
}

bool Preferences::saveOrSay() {
  if (save()) return true;
  // Said once per object; save() has just set lastWriteError_.
  if (!saidUnwritable_) say(file_, "cannot be written (" + lastWriteError_ + "); its values hold until the app ends");
  saidUnwritable_ = true;
  return false;
}

bool Preferences::save() {
  // Starts as an object so that an empty map is written as {} and not as null, which readFile
  // would report as unusable.
  nlohmann::json json = nlohmann::json::object();
  for (const auto& [key, value] : values_) {
    std::visit([&json, &name = key](const auto& v) { json[name] = v; }, value);
  }
  // Invalid UTF-8 in a text is replaced rather than failing the whole write.
  const std::string text = json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

  std::error_code ec;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
  const plenwick::Result<void> written = plenwick::writeFileAtomically(file_, text);
  if (!written.ok()) lastWriteError_ = written.error();
  return written.ok();
}

}  // namespace eng
