/*
 * Loads the effects as integer handles and sends every play through one gate that asks the setting
 * afresh.
 */
#include "context/sounds.h"

namespace plenwick {

void Sounds::load(eng::Audio& audio, SettingsPort& settings) {
  audio_ = &audio;
  settings_ = &settings;
  click_ = audio.load("snd/click.mp3");
  deal_ = audio.load("snd/deal.mp3");
  shuffle_ = audio.load("snd/shuffle.mp3");
  win_ = audio.load("snd/win.mp3");
  collection_ = audio.load("snd/collection.mp3");
}

void Sounds::loadSettingsClick() {
  if (audio_) clickSettings_ = audio_->load("snd/click.mp3");
}

void Sounds::play(int handle) const {
  // Handles start at -1, so a sound asked for before its load stays silent.
  if (!audio_ || !settings_ || handle < 0) return;
  SettingValue sound = settings_->get("sound");
  if (isInt(sound) && asInt(sound) == 1) audio_->play(handle);
}

}  // namespace plenwick
