#pragma once
// The collection's copy on the game service's sync host. Once per login the whole collection
// goes up as counts per card; the answer "ok" keeps the table, a `collection` list replaces it.
// Cards awarded while the request was out are not in what was sent, so they survive the
// replacement: an award is never lost to a sync.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "modules/online/service_request.h"
#include "modules/online/sync_keys.h"
#include "storage/collection_replacement.h"

namespace plenwick {
class GameDatabase;
}

namespace plenwick::online {

inline constexpr const char* kSyncPath = "/solitaire/sync.php";

// "1.0" without an app version, else "<version> <A on Android, i elsewhere>/<lang>".
std::string syncVersionText(const std::string& appVersion, const std::string& platform, const std::string& lang);

// The rows' counts by sync key, as the JSON object the sync host reads ("{}" when empty).
std::string collectionCountsJson(const std::map<std::int64_t, std::int64_t>& counts);

struct SyncFacts {
  std::string syncHost;
  std::string versionText;
};

class CollectionSync {
 public:
  // now gives the time stamped on the rows a replacement writes.
  CollectionSync(eng::HttpClient* http, GameDatabase& db, SyncFacts facts, std::function<std::int64_t()> now);

  // Sends the collection for the platform player gcid; nothing while gcid is empty.
  void syncCollection(const std::string& gcid);
  // Whether a synced collection is still being written (by a worker, into data.db).
  bool replacing() const { return worker_.busy(); }

 private:
  // The answer's listener: nothing on a failure, "ok" or what is not a collection.
  void ajaxOutput(const std::optional<std::string>& answer, std::int64_t lastRowSent);

  eng::HttpClient* http_;
  GameDatabase& db_;
  SyncFacts facts_;
  std::function<std::int64_t()> now_;
  ReplacementWorker worker_;  // last: it ends before the rest goes
};

}  // namespace plenwick::online
