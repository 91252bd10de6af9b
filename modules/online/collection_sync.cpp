#include "modules/online/collection_sync.h"

#include <nlohmann/json.hpp>

#include "base/failure_log.h"
#include "storage/game_database.h"

namespace plenwick::online {

namespace {

// A JSON number or a text that holds one.
std::optional<std::int64_t> numberIn(const nlohmann::json& v) {
  // A fraction is cut toward zero, so 3.7 gives 3. Kinds other than number and text give nothing.
  if (v.is_number_integer()) return v.get<std::int64_t>();
  if (v.is_number_float()) return static_cast<std::int64_t>(v.get<double>());
  if (v.is_string()) return wholeNumber(v.get_ref<const std::string&>());
  return std::nullopt;
}

// The rows a `collection` answer asks for, or nothing when the answer is not one. A list whose
// elements are all malformed is no collection either: replacing the table with it would throw
// every card away on an answer that says nothing.
std::optional<std::vector<ReplacementRow>> replacementRows(const std::string& text) {
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object() || !json.contains("collection") || !json["collection"].is_array()) return std::nullopt;
  const nlohmann::json& list = json["collection"];
  std::vector<ReplacementRow> rows;
  std::int64_t total = 0;
  std::size_t wellFormed = 0;
  for (const auto& item : list) {
    if (!item.is_object() || !item.contains("card") || !item.contains("count")) continue;
    std::optional<std::int64_t> key = numberIn(item["card"]), count = numberIn(item["count"]);
    if (!key || !count || *key < 0) continue;
    ++wellFormed;
    std::int64_t type = *key / kSyncKeyFactor;
    if (type <= 0 || *count <= 0) continue;  // no deck type, or nothing to add
    total += *count;
    if (total > kMaxCollectionRows) return std::nullopt;
    rows.push_back({type, *key % kSyncKeyFactor, *count});
  }
  if (!list.empty() && wellFormed == 0) return std::nullopt;
  return rows;
}

}  // namespace

// For example, version "2.3" on Android with language "en" gives "2.3 A/en".
std::string syncVersionText(const std::string& appVersion, const std::string& platform, const std::string& lang) {
  if (appVersion.empty()) return "1.0";
  return appVersion + " " + (platform == "android" ? "A" : "i") + "/" + lang;
}

std::string collectionCountsJson(const std::map<std::int64_t, std::int64_t>& counts) {
  nlohmann::json object = nlohmann::json::object();
  // JSON object keys must be text: key 2015 with count 3 becomes {"2015":3}.
  for (const auto& [key, count] : counts) object[std::to_string(key)] = count;
  return object.dump();
}

CollectionSync::CollectionSync(eng::HttpClient* http, GameDatabase& db, SyncFacts facts,
                               std::function<std::int64_t()> now)
    : http_(http), db_(db), facts_(std::move(facts)), now_(std::move(now)) {}

void CollectionSync::syncCollection(const std::string& gcid) {
  if (gcid.empty()) return;
  std::map<std::int64_t, std::int64_t> counts;
  for (const CollectionKey& row : db_.allCards()) ++counts[row.type * kSyncKeyFactor + row.card];
  std::int64_t lastRowSent = db_.lastCollectionRow();
  std::string body = "gcid=" + gcid + "&collection=" + collectionCountsJson(counts);
  sendServiceRequest(http_,
                     serviceRequest(facts_.syncHost, kSyncPath, "Solitaire Sync Agent/" + facts_.versionText,
                                    std::move(body), kSyncAnswerCap),
                     [this, lastRowSent](const std::optional<std::string>& answer) { ajaxOutput(answer, lastRowSent); });
}

void CollectionSync::ajaxOutput(const std::optional<std::string>& answer, std::int64_t lastRowSent) {
  if (!answer || *answer == "ok") return;
  auto rows = replacementRows(*answer);
  if (!rows) {
    logFailure(facts_.syncHost + kSyncPath, "the answer is neither \"ok\" nor a collection");
    return;
  }
  if (!db_.file().inMemory()) {
    // thousands of rows are more than one frame can write: a worker writes them and swaps them in
    worker_.start(db_.file().path(), std::move(*rows), now_(), lastRowSent);
    return;
  }
  if (const Result<void> replaced = db_.replaceCollection(*rows, now_(), lastRowSent); !replaced.ok())
    logFailure(std::string(GameDatabase::kFileName), "the synced collection " + replaced.error());
}

}  // namespace plenwick::online
