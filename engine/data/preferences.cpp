#include "engine/data/preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>

namespace eng {
namespace {

std::map<std::string, PrefValue> readFile(const std::filesystem::path& file) {
  std::map<std::string, PrefValue> values;
  std::ifstream in(file, std::ios::binary);
  if (!in) return values;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!json.is_object()) return values;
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

bool writeAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)), values_(readFile(file_)) {}

bool Preferences::has(const std::string& key) const { return values_.count(key) != 0; }

std::optional<PrefValue> Preferences::get(const std::string& key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool Preferences::set(const std::string& key, const PrefValue& value) {
  values_[key] = value;
  return save();
}

bool Preferences::remove(const std::string& key) {
  values_.erase(key);
  return save();
}

bool Preferences::save() const {
  nlohmann::json json = nlohmann::json::object();
  for (const auto& [key, value] : values_) {
    std::visit([&](const auto& v) { json[key] = v; }, value);
  }
  // Invalid UTF-8 in a text is replaced rather than failing the whole write.
  const std::string text = json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

  std::error_code ec;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
  // Write a sibling file and rename it over the old one, so a crash leaves either the old
  // file or the new one, never half of either.
  const std::filesystem::path temp = file_.string() + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    std::filesystem::remove(temp, ec);
    return false;
  }
  std::filesystem::rename(temp, file_, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace eng
