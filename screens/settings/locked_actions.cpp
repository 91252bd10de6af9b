/*
 * Turns the action name of a settings row into its effect: an alert telling how something is
 * earned, the store page or the support window. The caller supplies texts and links, so nothing is
 * kept here but a constant table.
 */
#include "screens/settings/locked_actions.h"

#include <map>

namespace plenwick {

namespace {
// The collection's completion flags and the message that says how each one is earned.
const std::map<std::string, std::string>& collectionMessages() {
  static const std::map<std::string, std::string> messages{
      {"collected", "collection_maya_need"},
      {"collectedrare", "collection_need"},
      {"collected_style", "collection_style_need"},
      {"collected_chinese", "collection_chinese_need"},
  };
  return messages;
}
}  // namespace

bool takeLockedAction(const std::string& name, eng::Native& native, const TextLookup& text,
                      const SettingsLinks& links) {
  if (auto it = collectionMessages().find(name); it != collectionMessages().end()) {
    // closing the alert does nothing further
    native.showAlert({.title = text("zarnith_solitaire"), .message = text(it->second), .buttons = {text("close")}});
    return true;
  }
  if (name == "rate") {
    // A missing page or support handler still counts as a known action: nothing opens, yet the
    // result is true.
    if (!links.storePage.empty()) native.openURL(links.storePage);
    return true;
  }
  if (name == "support") {
    if (links.openSupport) links.openSupport();
    return true;
  }
  return false;
}

std::string storePageFor(const std::string& platform, const std::string& storeId) {
  // Checked first so that no address is built around a missing identifier. Platforms not named
  // below get the web address.
  if (storeId.empty()) return {};
  if (platform == "ios" || platform == "macos")
    return "itms-apps://itunes.apple.com/app/id" + storeId + "?action=write-review";
  if (platform == "android") return "market://details?id=" + storeId;
  return "https://play.google.com/store/apps/details?id=" + storeId;
}

}  // namespace plenwick
