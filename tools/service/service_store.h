#pragma once
// What the game service keeps, behind one interface with a SQLite and a PostgreSQL backend.
// Every method is safe to call from several request threads at once. A storage fault throws
// StoreError; the request that met it answers an error and changes nothing.
// The calls every player sends also come in a form that answers later, through a function,
// so a request waiting for a store a round trip away holds no thread.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/result.h"

namespace service {

struct StoreError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct NewPlayer {
  std::string name, deviceId, app;
};

struct PlannedNotification {
  int kind = 0;
  std::int64_t delaySeconds = 0;
};

struct PlayerRecord {
  std::int64_t id = 0;
  std::string name, deviceId, app, country;
  int system = 0;  // 0 until the player reported it
  std::string pushToken;
  std::int64_t replacedBy = 0;  // another id that checkUser answers instead of this one
  std::vector<PlannedNotification> plan;
};

struct NewInstall {
  std::string game;
  int platform = 0;
  std::string did, adid, name, country;
};

struct InstallRecord {
  std::int64_t id = 0;
  NewInstall install;
  std::string referrer;  // "" until reported
};

enum class ReferrerOutcome { stored, alreadyStored, noSuchInstall };

// Cards by sync key (deck type x 1000 + card number) with their counts.
using CardCounts = std::map<std::int64_t, std::int64_t>;

// One call of mergeCollection, as the stores batch them.
struct CollectionMerge {
  std::string gcid;
  CardCounts sent;
};

// Where a call that answers later sends its outcome: the value, or the store fault's text. It
// may be called on any thread, before the call returns or after, and must not throw.
template <class T>
using Then = std::function<void(plenwick::Result<T>)>;

// Runs a blocking store call and hands its outcome to then.
template <class Call, class T>
void answerNow(Call call, const Then<T>& then) {
  std::optional<plenwick::Result<T>> outcome;
  try {
    outcome.emplace(plenwick::Result<T>::success(call()));
  } catch (const StoreError& e) {
    outcome.emplace(plenwick::Result<T>::failure(e.what()));
  }
  then(std::move(*outcome));
}

class ServiceStore {
 public:
  virtual ~ServiceStore() = default;

  virtual std::int64_t addPlayer(const NewPlayer& player) = 0;
  virtual std::optional<PlayerRecord> player(std::int64_t id) = 0;
  // What checkUser needs of a player, in one read: its replacement id (0: none), or nothing
  // when there is no such player.
  virtual std::optional<std::int64_t> replacementOf(std::int64_t id) = 0;
  virtual std::vector<PlayerRecord> players() = 0;
  virtual void setPlayerInfo(std::int64_t id, const std::string& country, int system) = 0;
  virtual void setPushToken(std::int64_t id, const std::string& token) = 0;
  // Replaces the player's planned notifications with these.
  virtual void setNotificationPlan(std::int64_t id, const std::vector<PlannedNotification>& plan) = 0;
  virtual void setReplacement(std::int64_t id, std::int64_t replacedBy) = 0;

  virtual std::int64_t addInstall(const NewInstall& install) = 0;
  virtual std::vector<InstallRecord> installs() = 0;
  // Stores the referrer of an install that has none yet; the first one stays.
  virtual ReferrerOutcome setReferrer(std::int64_t installId, const std::string& referrer) = 0;

  // Raises each stored count to the sent one where that is larger, in one transaction, and
  // returns the whole collection as stored afterwards.
  virtual CardCounts mergeCollection(const std::string& gcid, const CardCounts& sent) = 0;
  virtual CardCounts collection(const std::string& gcid) = 0;
  // Every platform player id that has a collection.
  virtual std::vector<std::string> collectionOwners() = 0;

  // The same as addPlayer, replacementOf, collection and mergeCollection, answered through
  // then; by default at once, on the caller's thread.
  virtual void addPlayerThen(const NewPlayer& player, Then<std::int64_t> then) {
    answerNow([&] { return addPlayer(player); }, then);
  }
  virtual void replacementOfThen(std::int64_t id, Then<std::optional<std::int64_t>> then) {
    answerNow([&] { return replacementOf(id); }, then);
  }
  virtual void collectionThen(const std::string& gcid, Then<CardCounts> then) {
    answerNow([&] { return collection(gcid); }, then);
  }
  virtual void mergeCollectionThen(const std::string& gcid, const CardCounts& sent, Then<CardCounts> then) {
    answerNow([&] { return mergeCollection(gcid, sent); }, then);
  }
};

}  // namespace service
