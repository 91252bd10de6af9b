/*
 * Lets the menu drive the settings screen through its port: the adapter holds a SettingsScreen by
 * value and passes each call straight on, adding no state of its own.
 */
#include "screens/menu/settings_screen_adapter.h"

#include <utility>

#include "screens/settings/settings_screen.h"

namespace plenwick {

namespace {

class SettingsScreenAdapter : public SettingsScreenPort {
 public:
  SettingsScreenAdapter(AppContext& app, SettingsLinks links) : screen_(app, std::move(links)) {}
  void show(eng::Group& group, const std::string& font) override { screen_.show(group, font); }
  void remove() override { screen_.remove(); }
  void back() override { screen_.back(); }
  bool open() const override { return screen_.open(); }
  void fitScreen() override { screen_.fitScreen(); }

 private:
  SettingsScreen screen_;
};

}  // namespace

// The caller owns the result, and destroying it destroys the settings screen inside.
std::unique_ptr<SettingsScreenPort> makeSettingsScreenPort(AppContext& app, SettingsLinks links) {
  return std::make_unique<SettingsScreenAdapter>(app, std::move(links));
}

}  // namespace plenwick
