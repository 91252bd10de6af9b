#pragma once
// A per-app preference store: a few named integers and texts in one small JSON file, kept
// apart from the app's databases. The file is read once when the store is made and rewritten
// whole, atomically, on every change. A missing or unreadable file reads as empty: one that is not
// a file of ours (a folder, a FIFO, a link to a device, one too large) is set aside at once, one
// that holds no JSON object is left as it is until the next change replaces it. Each of those,
// and the first write that fails, is said in the failure log.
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
  [[nodiscard]] bool set(const std::string& key, const PrefValue& value);
  [[nodiscard]] bool remove(const std::string& key);

 private:
  [[nodiscard]] bool save();
  [[nodiscard]] bool saveOrSay();

  std::filesystem::path file_;
  std::map<std::string, PrefValue> values_;
  bool saidUnwritable_ = false;
  std::string lastWriteError_;
};

}  // namespace eng
