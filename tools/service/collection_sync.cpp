// The sync host: a device sends its whole collection as counts per card; the service keeps,
// per card, the larger of the stored and the sent count, so no sync ever shrinks a collection.
#include <nlohmann/json.hpp>

#include "tools/service/game_service.h"
#include "tools/service/service_form.h"

namespace service {
namespace {

constexpr std::int64_t maxKey = 1000000000;
constexpr std::int64_t maxCount = 1000000;
constexpr std::size_t maxCards = 10000;

std::optional<std::int64_t> countOf(const nlohmann::json& v) {
  if (v.is_number_integer()) return v.get<std::int64_t>();
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    if (s == "0") return 0;
    return parseId(s);
  }
  return std::nullopt;
}

// The sent counts, or nothing when the text is not a collection. Cards of no deck type (keys
// below 1000) and zero counts hold nothing and are left out.
std::optional<CardCounts> parseCounts(const std::string& text) {
  auto json = nlohmann::json::parse(text, nullptr, false);
  CardCounts counts;
  if (json.is_array() && json.empty()) return counts;  // how some encoders write an empty table
  if (!json.is_object() || json.size() > maxCards) return std::nullopt;
  for (const auto& [name, value] : json.items()) {
    auto key = parseId(name);
    auto count = countOf(value);
    if (!key || *key >= maxKey || !count || *count < 0 || *count > maxCount) return std::nullopt;
    if (*key >= 1000 && *count > 0) counts[*key] = *count;
  }
  return counts;
}

bool holdsAll(const CardCounts& sent, const CardCounts& stored) {
  for (const auto& [card, count] : stored) {
    auto it = sent.find(card);
    if (it == sent.end() || it->second < count) return false;
  }
  return true;
}

std::string collectionAnswer(const CardCounts& cards) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& [card, count] : cards) list.push_back({{"card", card}, {"count", count}});
  return nlohmann::json{{"collection", list}}.dump();
}

}  // namespace

Answer GameService::sync(std::string_view body) {
  FormFields f(body);
  std::string gcid = f.rawOr("gcid");
  auto sent = parseCounts(f.rawOr("collection"));
  if (!plainText(gcid, 128, false) || !sent) return {400, "error"};
  try {
    CardCounts merged = store_.mergeCollection(gcid, *sent);
    return {200, holdsAll(*sent, merged) ? "ok" : collectionAnswer(merged)};
  } catch (const StoreError&) {
    return storeFault();
  }
}

}  // namespace service
