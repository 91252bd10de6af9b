#pragma once
// The game's sound effects: each plays once when the setting "sound" reads 1 at that moment.
#include "base/setting_value.h"
#include "engine/core/services.h"

namespace plenwick {

class Sounds {
 public:
  // Loads the effects once; `settings` is asked at every play.
  void load(eng::Audio& audio, SettingsPort& settings);
  // The settings screen's own copy of the click.
  void loadSettingsClick();

  void soundClick() const { play(click_); }
  void soundDeal() const { play(deal_); }
  void soundShuffle() const { play(shuffle_); }
  void soundWin() const { play(win_); }
  void soundCollection() const { play(collection_); }
  void soundClickSettings() const { play(clickSettings_); }

 private:
  void play(int handle) const;
  eng::Audio* audio_ = nullptr;
  SettingsPort* settings_ = nullptr;
  int click_ = -1, deal_ = -1, shuffle_ = -1, win_ = -1, collection_ = -1, clickSettings_ = -1;
};

}  // namespace plenwick
