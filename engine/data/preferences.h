#pragma once
// A per-app preference store: a few named integers and texts in one small JSON file, kept
// apart from the app's databases. The file is read once when the store is made and rewritten
// whole, atomically, on every change. A missing or unreadable file (a folder of that name, no
// read permission) reads as empty and is left as it is until the next change replaces it; an
// unreadable file, and the first write that fails, are said on stderr.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace eng {

using PrefValue = std::variant<std::int64_t, std::string>;

class Preferences {
 public:
  explicit Preferences(std::filesystem::path file);

  bool has(const std::string& key) const;
  std::optional<PrefValue> get(const std::string& key) const;
  // Stores the value and writes the file; false when the file could not be written (the value
  // still holds for the life of this object).
  bool set(const std::string& key, const PrefValue& value);
  bool remove(const std::string& key);

 private:
  bool save() const;
  bool saveOrSay();

  std::filesystem::path file_;
  std::map<std::string, PrefValue> values_;
  bool saidUnwritable_ = false;
};

}  // namespace eng
