#pragma once
// What the service keeps for the app's online extras (promo codes, announcements, error
// reports, the game list), beside the identity store and with the same two backends. Every
// method is safe from several request threads; a storage fault throws StoreError.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/service/service_store.h"

namespace service {

struct PromoCode {
  std::string code;
  std::int64_t uses = 1;      // how many devices may redeem it
  std::int64_t redeemed = 0;  // how many did
};

enum class RedeemOutcome { redeemed, alreadyRedeemedHere, usedUp, unknownCode };

class ExtrasStore {
 public:
  virtual ~ExtrasStore() = default;

  // False when the code exists already (it keeps its uses).
  virtual bool addPromoCode(const std::string& code, std::int64_t uses) = 0;
  virtual std::vector<PromoCode> promoCodes() = 0;
  // The number of codes some device may still redeem.
  virtual std::int64_t redeemableCodes() = 0;
  // Redeems the code for the device, once per device and up to the code's uses, in one transaction.
  virtual RedeemOutcome redeem(const std::string& code, const std::string& device) = 0;
  // Records one code check of the device at `now` and returns how many it made since `since`.
  virtual std::int64_t noteCodeCheck(const std::string& device, std::int64_t now, std::int64_t since) = 0;
};

// The store beside the identity store the options chose: the same SQLite file, or the same
// PostgreSQL database.
std::unique_ptr<ExtrasStore> openSqliteExtras(const std::string& file);
std::unique_ptr<ExtrasStore> openPgExtras(const std::string& conninfo);

}  // namespace service
