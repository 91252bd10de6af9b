// The sync host: a device sends its whole collection as counts per card; the service keeps,
// per card, the larger of the stored and the sent count, so no sync ever shrinks a collection.
// Only cards of the game's decks are kept, and never more rows than a game takes in one answer.
#include <nlohmann/json.hpp>

#include "base/result.h"
#include "modules/online/sync_keys.h"
#include "tools/service/endpoints.h"
#include "tools/service/service_form.h"

namespace service {
namespace {

using plenwick::online::isCatalogueSyncKey;
using plenwick::online::kMaxCollectionRows;

constexpr std::size_t maxCards = 10000;  // members of one sent object, cards of no deck included

std::optional<std::int64_t> countOf(const nlohmann::json& v) {
  if (v.is_number_integer()) return v.get<std::int64_t>();
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    if (s == "0") return 0;
    return parseId(s);
  }
  return std::nullopt;
}

std::int64_t rowsOf(const CardCounts& cards) {
  std::int64_t rows = 0;
  for (const auto& [card, count] : cards) rows += count;
  return rows;
}

// The sent counts of the decks' cards, or why the text is no collection. Other keys (cards of no
// deck, such as rows of a type the game does not know) and zero counts hold nothing and are
// left out.
plenwick::Result<CardCounts> parseCounts(const std::string& text) {
  using R = plenwick::Result<CardCounts>;
  auto json = nlohmann::json::parse(text, nullptr, false);
  CardCounts counts;
  if (json.is_array() && json.empty()) return R::success(counts);  // how some encoders write an empty table
  if (!json.is_object()) return R::failure("collection is no JSON object of counts");
  if (json.size() > maxCards) return R::failure("collection has more than " + std::to_string(maxCards) + " cards");
  for (const auto& [name, value] : json.items()) {
    auto key = parseId(name);
    auto count = countOf(value);
    if (!key) return R::failure("collection has a key that is no card number");
    if (!count || *count < 0 || *count > kMaxCollectionRows) {
      return R::failure("collection's count of card " + std::to_string(*key) + " is out of range");
    }
    if (isCatalogueSyncKey(*key) && *count > 0) counts[*key] = *count;
  }
  if (rowsOf(counts) > kMaxCollectionRows) {
    return R::failure("collection has more than " + std::to_string(kMaxCollectionRows) + " rows");
  }
  return R::success(counts);
}

// What a store may hold from before keys and counts were checked: only decks' cards with counts
// a game can reach are answered.
CardCounts catalogueCards(CardCounts stored) {
  std::erase_if(stored, [](const auto& kv) {
    return !isCatalogueSyncKey(kv.first) || kv.second <= 0 || kv.second > kMaxCollectionRows;
  });
  return stored;
}

// The sent counts that are larger than the stored ones: all that a merge would change.
CardCounts raisesOver(const CardCounts& stored, const CardCounts& sent) {
  CardCounts raises;
  for (const auto& [card, count] : sent) {
    auto it = stored.find(card);
    if (it == stored.end() || it->second < count) raises[card] = count;
  }
  return raises;
}

bool holdsAll(const CardCounts& sent, const CardCounts& stored) {
  return raisesOver(sent, stored).empty();
}

std::string collectionAnswer(const CardCounts& cards) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& [card, count] : cards) list.push_back({{"card", card}, {"count", count}});
  return nlohmann::json{{"collection", list}}.dump();
}

// "ok" when the store holds all the device sent, else the whole stored collection.
Answer syncAnswer(const CardCounts& sent, const CardCounts& stored) {
  return {200, holdsAll(sent, stored) ? "ok" : collectionAnswer(stored), ""};
}

}  // namespace

void GameService::sync(std::string_view body, Reply reply) {
  FormFields f(body);
  std::string gcid = f.rawOr("gcid");
  if (std::string fault = textFault("gcid", gcid, {128, false}); !fault.empty()) return reply(badRequest(fault));
  auto sent = parseCounts(f.rawOr("collection"));
  if (!sent.ok()) return reply(badRequest(sent.error()));
  // a device that adds nothing writes nothing: the usual sync of a player costs one read
  store_.collectionThen(gcid, [this, gcid, sent = std::move(sent).value(),
                               reply = std::move(reply)](plenwick::Result<CardCounts> stored) mutable {
    if (!stored.ok()) return reply(storeFault(stored.error()));
    mergeSent(gcid, std::move(sent), catalogueCards(std::move(stored).value()), std::move(reply));
  });
}

void GameService::mergeSent(const std::string& gcid, CardCounts sent, CardCounts stored, Reply reply) {
  CardCounts raises = raisesOver(stored, sent);
  if (raises.empty()) return reply(syncAnswer(sent, stored));
  CardCounts merged = stored;
  for (const auto& [card, count] : raises) merged[card] = count;
  if (rowsOf(merged) > kMaxCollectionRows) {
    return reply(
        badRequest("the merged collection would hold more than " + std::to_string(kMaxCollectionRows) + " rows"));
  }
  store_.mergeCollectionThen(gcid, raises, [sent = std::move(sent), reply = std::move(reply)](
                                               plenwick::Result<CardCounts> after) {
    reply(after.ok() ? syncAnswer(sent, catalogueCards(after.value())) : storeFault(after.error()));
  });
}

Answer GameService::sync(std::string_view body) {
  return waitForAnswer([&](Reply reply) { sync(body, std::move(reply)); });
}

}  // namespace service
