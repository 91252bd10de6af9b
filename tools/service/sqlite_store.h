#pragma once
// The service's storage in one SQLite file: for one service instance (several instances
// share a PostgreSQL database instead).
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/data/database.h"
#include "tools/service/batcher.h"
#include "tools/service/service_store.h"

namespace service {

// The connection to an SQLite file, made when absent; throws StoreError naming the file when it
// cannot be opened or its schema statements (`schema`, run in order) fail.
eng::Database openSqliteStore(const std::filesystem::path& file, const std::vector<std::string>& schema);

class SqliteStore : public ServiceStore {
 public:
  // Opens or creates the file and its tables; throws StoreError when it cannot.
  explicit SqliteStore(const std::filesystem::path& file);
  ~SqliteStore() override;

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
  void mergeCollectionThen(const std::string& gcid, const CardCounts& sent, Then<CardCounts> then) override;

 private:
  // Runs statements that must all succeed; throws with the failing statement's error.
  template <class... Params>
  void must(std::string_view sql, const Params&... params);
  template <class... Params>
  eng::DbRows rows(std::string_view sql, const Params&... params) {
    return rowsOf(db_, sql, params...);
  }
  template <class... Params>
  static eng::DbRows rowsOf(eng::Database& db, std::string_view sql, const Params&... params);
  // Runs read(db) on a connection of the reader pool: WAL lets readers run beside each other
  // and beside the writer, so the requests that only read never wait for one another.
  template <class Read>
  auto withReader(Read read);
  static std::vector<PlayerRecord> readPlayers(eng::Database& db, const eng::DbRows& found);
  static CardCounts readCards(eng::Database& db, const std::string& gcid);
  // Copies the log's pages into the file a few times a second on a connection of its own, so
  // no write waits for a checkpoint's disk flush.
  void checkpointEvery();
  // Runs writes(i) for each call of a batch in one transaction of the writer: one commit for all.
  template <class Write>
  void inOneTransaction(std::size_t calls, Write write);
  std::vector<std::int64_t> addPlayers(const std::vector<const NewPlayer*>& players);
  std::vector<CardCounts> mergeCollections(const std::vector<const CollectionMerge*>& merges);

  std::filesystem::path file_;
  std::mutex mutex_;  // the writing connection, one request at a time
  eng::Database db_;
  std::mutex readersMutex_;
  std::vector<std::unique_ptr<eng::Database>> idleReaders_;
  // The writes every player sends, batched while the writer is busy.
  Batcher<NewPlayer, std::int64_t> newPlayerCalls_;
  Batcher<CollectionMerge, CardCounts> mergeCalls_;
  std::mutex checkpointMutex_;
  std::condition_variable checkpointWake_;
  bool stopping_ = false;
  std::thread checkpointer_;
};

}  // namespace service
