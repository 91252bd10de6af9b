#pragma once
// What a locked row or a support row does when tapped: the collection alerts, the store's
// rating page and the support window.
#include <functional>
#include <string>

#include "engine/core/services.h"

namespace plenwick {

struct SettingsLinks {
  std::string storePage;              // the app's page in its store, where "rate" leads ("" none)
  std::function<void()> openSupport;  // the support window; until it exists the row does nothing
};

// The alert's texts in the current language, by translation key.
using TextLookup = std::function<const std::string&(const std::string& key)>;

// Takes the action `name` (a row's `lock_link`, or its `locked` key when it has none). Unknown
// names do nothing. Returns whether the name was one of the actions.
bool takeLockedAction(const std::string& name, eng::Native& native, const TextLookup& text, const SettingsLinks& links);

// The app's page in its store for a platform and store identifier ("" without an identifier).
std::string storePageFor(const std::string& platform, const std::string& storeId);

}  // namespace plenwick
