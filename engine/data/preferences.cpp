#include "engine/data/preferences.h"
#include "base/failure_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <nlohmann/json.hpp>
#include <system_error>

namespace eng {
namespace {

void say(const std::filesystem::path& file, const std::string& what) { plenwick::logFailure(file.string(), what); }

// The file's bytes, or nothing when it is missing or cannot be read (a folder of that name, no
// permission); the latter is said, as the values it holds are then lost to this run.
std::optional<std::string> readBytes(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) say(file, std::string("cannot be read (") + std::strerror(errno) + "); treated as missing");
    return std::nullopt;
  }
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      say(file, std::string("cannot be read (") + std::strerror(errno) + "); treated as missing");
      ::close(fd);
      return std::nullopt;
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return text;
}

std::map<std::string, PrefValue> readFile(const std::filesystem::path& file) {
  std::map<std::string, PrefValue> values;
  const auto text = readBytes(file);
  if (!text) return values;
  const auto json = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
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
  return saveOrSay();
}

bool Preferences::remove(const std::string& key) {
  values_.erase(key);
  return saveOrSay();
}

bool Preferences::saveOrSay() {
  if (save()) return true;
  if (!saidUnwritable_) say(file_, "cannot be written; its values hold until the app ends");
  saidUnwritable_ = true;
  return false;
}

bool Preferences::save() const {
  nlohmann::json json = nlohmann::json::object();
  for (const auto& [key, value] : values_) {
    std::visit([&json, &name = key](const auto& v) { json[name] = v; }, value);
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
