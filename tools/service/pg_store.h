#pragma once
// The service's storage in PostgreSQL, for several service instances behind a load balancer:
// every instance keeps nothing of its own, so they share one database.
#include <memory>
#include <string>
#include <vector>

#include "tools/service/batcher.h"
#include "tools/service/pg_pool.h"
#include "tools/service/service_store.h"

namespace service {

class PgStore : public ServiceStore {
 public:
  // Connects once (so an unreachable database fails here, with libpq's reason) and creates the
  // tables when absent; then keeps up to maxConnections open for concurrent requests.
  PgStore(std::string conninfo, int maxConnections);

  std::int64_t addPlayer(const NewPlayer& player) override;
  std::optional<PlayerRecord> player(std::int64_t id) override;
  std::optional<std::int64_t> replacementOf(std::int64_t id) override;
  std::vector<PlayerRecord> players() override;
  void setPlayerInfo(std::int64_t id, const std::string& country, int system) override;
  void setPushToken(std::int64_t id, const std::string& token) override;
  void setNotificationPlan(std::int64_t id, const std::vector<PlannedNotification>& plan) override;
  void setReplacement(std::int64_t id, std::int64_t replacedBy) override;
  std::int64_t addInstall(const NewInstall& install) override;
  std::vector<InstallRecord> installs() override;
  ReferrerOutcome setReferrer(std::int64_t installId, const std::string& referrer) override;
  CardCounts mergeCollection(const std::string& gcid, const CardCounts& sent) override;
  CardCounts collection(const std::string& gcid) override;
  std::vector<std::string> collectionOwners() override;
  void addPlayerThen(const NewPlayer& player, Then<std::int64_t> then) override;
  void replacementOfThen(std::int64_t id, Then<std::optional<std::int64_t>> then) override;
  void collectionThen(const std::string& gcid, Then<CardCounts> then) override;
  void mergeCollectionThen(const std::string& gcid, const CardCounts& sent, Then<CardCounts> then) override;

 private:
  std::vector<PlayerRecord> readPlayers(PgPool::Lease& lease, const PgResult& found);
  // Each runs its batch in one statement.
  std::vector<std::optional<std::int64_t>> replacementsOf(const std::vector<const std::int64_t*>& ids);
  std::vector<std::int64_t> addPlayers(const std::vector<const NewPlayer*>& players);
  std::vector<CardCounts> collections(const std::vector<const std::string*>& gcids);
  std::vector<CardCounts> mergeCollections(const std::vector<const CollectionMerge*>& merges);

  PgPool pool_;
  // The requests every player sends, each kind batched when more wait than it has lanes
  // (declared last: their lanes stop, answering what waits, before the pool closes).
  Batcher<std::int64_t, std::optional<std::int64_t>> replacementCalls_;
  Batcher<NewPlayer, std::int64_t> newPlayerCalls_;
  Batcher<std::string, CardCounts> collectionCalls_;
  Batcher<CollectionMerge, CardCounts> mergeCalls_;
};

}  // namespace service
