#pragma once
// The service's storage in PostgreSQL, for several service instances behind a load balancer:
// every instance keeps nothing of its own, so they share one database.
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "tools/service/service_store.h"

struct pg_conn;

namespace service {

class PgStore : public ServiceStore {
 public:
  // Connects once (so an unreachable database fails here, with libpq's reason) and creates the
  // tables when absent; then keeps up to maxConnections open for concurrent requests.
  PgStore(std::string conninfo, int maxConnections);
  ~PgStore() override;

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

  class Lease;  // one pooled connection, returned when the lease ends

 private:
  pg_conn* connect();
  pg_conn* acquire();
  void release(pg_conn* conn);
  std::vector<PlayerRecord> readPlayers(Lease& lease, const std::string& where,
                                        const std::vector<std::string>& params);

  std::string conninfo_;
  int maxConnections_;
  int open_ = 0;
  std::mutex mutex_;
  std::condition_variable freed_;
  std::vector<pg_conn*> idle_;
};

}  // namespace service
