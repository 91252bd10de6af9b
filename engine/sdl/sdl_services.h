#pragma once
// Sound, picture sizes and native dialogs on SDL, with the silent and scripted forms of headless mode.
#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/services.h"
#include "engine/sdl/picture_decoder.h"

namespace eng {

class SdlAudio : public Audio {
 public:
  // Opens the mixer; when no device can be opened the effects are recorded but silent.
  SdlAudio(std::string assetRoot, bool silent);
  ~SdlAudio() override;
  int load(const std::string& path) override;
  void play(int handle) override;
  const std::vector<std::string>& played() const override { return played_; }
  void setRecording(bool on) override { recording_ = on; }

 private:
  std::string assetRoot_;
  bool open_ = false;
  bool recording_ = false;
  std::vector<std::pair<std::string, Mix_Chunk*>> chunks_;
  std::vector<std::string> played_;
};

class SdlImageInfo : public ImageInfo {
 public:
  // `decoder` reads the prefetched pictures ahead for the renderers that draw them.
  SdlImageInfo(std::string assetRoot, PictureDecoder& decoder)
      : assetRoot_(std::move(assetRoot)), decoder_(decoder) {}
  bool size(const std::string& path, double* w, double* h) const override;
  void prefetch(const std::vector<std::string>& paths) override { decoder_.prefetch(paths); }

 private:
  std::string assetRoot_;
  PictureDecoder& decoder_;
  mutable std::map<std::string, std::pair<int, int>> cache_;
};

// Alerts wait for an answer: a native message box in a window, the automation when headless.
class SdlNative : public Native {
 public:
  explicit SdlNative(bool headless) : headless_(headless) {}
  int showAlert(Alert alert) override;
  void cancelAlert(int id) override;
  const Alert* openAlert() const override { return open_.empty() ? nullptr : &open_.front(); }
  bool answerAlert(const AlertResult& result) override;
  void openURL(const std::string& url) override;
  const std::vector<std::string>& openedURLs() const override { return urls_; }
  // In a window: shows the next waiting alert as a message box and answers it.
  void showPending(SDL_Window* window);

 private:
  bool headless_;
  int nextId_ = 1;
  std::vector<Alert> open_;
  std::vector<std::string> urls_;
};

}  // namespace eng
