#pragma once
// Promo codes (`redeemCodes`): the menu's button, shown only while the game service accepts
// codes, opens a coupon in which the player types a code of up to five characters and redeems
// it; the coupon then says whether the service accepted it. The app grants nothing itself.
#include <memory>
#include <string>

#include "context/app_context.h"
#include "engine/core/display.h"
#include "engine/core/dump_value.h"
#include "engine/net/http_client.h"
#include "modules/online/request_digest.h"

namespace eng {
class TextField;
}

namespace plenwick::redeem_codes {

inline constexpr const char* kRedeemPath = "/mortle/redeem_gateway.php";
inline constexpr const char* kRedeemAgent = "Redeemer Network Agent/1.00";

struct RedeemFacts {
  std::string mainHost;
  std::string platform;    // sent in lower case as `p`
  std::string uiLanguage;  // "ru" texts for a Russian interface, else English
  std::string deviceIdNetwork;
  std::string appID;       // without one nothing is sent
  online::DigestWords digest;
};

class RedeemCodes {
 public:
  RedeemCodes(AppContext& app, RedeemFacts facts);
  ~RedeemCodes();

  // The button in `parent` at (x, y), anchored at its top edge and invisible until the service's
  // availability answer is at least 1; its press opens the coupon in `windowLayer`.
  void show(eng::Group& parent, double x, double y, eng::Group& windowLayer);
  // The coupon, centred on the screen in `layer`.
  void showPopup(eng::Group& layer);
  eng::DumpValue dump() const;

 private:
  void buildEntryForm();
  void buildResultForm(bool accepted);
  std::shared_ptr<eng::Group> newForm(const std::string& background);
  void addCaption(eng::Group& form, const std::string& key, int formIndex, double y);
  void onBegan();
  void onEdited(const std::string& text);
  void sendCode();
  void closePopup();
  eng::HttpRequest request(const std::string& action, const std::string& signedValue, const std::string& extraName,
                           const std::string& extraValue);

  AppContext& app_;
  RedeemFacts facts_;
  std::string lang_;
  std::weak_ptr<eng::DisplayObject> button_;
  std::weak_ptr<eng::Group> popup_, window_, form_;
  std::weak_ptr<eng::Text> display_;
  std::weak_ptr<eng::DisplayObject> codeArea_, redeemButton_, closeButton_;
  std::unique_ptr<eng::TextField> field_;
  std::string formName_;  // "entry", "accepted", "refused"; "" while no coupon is open
  bool available_ = false;
  int codesSent_ = 0;
  std::string lastCode_;
};

}  // namespace plenwick::redeem_codes
