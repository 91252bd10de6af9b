#pragma once
// Sound, picture sizes and native dialogs on SDL, with the silent and scripted forms of headless mode.
#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cstddef>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/services.h"
#include "engine/sdl/picture_decoder.h"

namespace eng {

// Effects stay compressed until first played: `load` reads a file's bytes (so a first play never
// waits on the disk) and the first `play` decodes them once, for good. Loading a path again gives
// the same handle, so the screens that each load a click share one copy.
class SdlAudio : public Audio {
 public:
  // Opens the mixer (on a thread of its own: a sound server can take a while to answer); when no
  // device can be opened the effects are recorded but silent. `awaitTouch`: the device is opened
  // by openOnThisThread instead, and the effects are silent until then.
  SdlAudio(std::string assetRoot, bool silent, bool awaitTouch = false);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;
  int load(const std::string& path) override;
  void play(int handle) override;
  const std::vector<std::string>& played() const override { return played_; }
  void setRecording(bool on) override { recording_ = on; }
  // Waits until the device is open or known to be missing; true when it is open.
  bool waitForDevice();
  // Opens the device here and now unless it is open, missing or being opened: a web page's
  // sound is its script's, which runs on the page's thread alone, and the browser starts it only
  // in the handler of a touch or a key.
  void openOnThisThread();
  // What the effects hold now: the file bytes still waiting to be decoded, and the decoded sound.
  std::size_t compressedBytes() const;
  std::size_t decodedBytes() const;

 private:
  struct Effect {
    std::string path;
    std::vector<unsigned char> compressed;  // the file as read, until the first play
    Mix_Chunk* chunk = nullptr;             // the decoded sound, from the first play on
    bool unusable = false;                  // unreadable or undecodable: silent, said once
  };
  enum class Device { Opening, Open, Missing };
  void openDevice();
  // Whether the device is open now; once it is known to be missing, the bytes read for it go.
  bool deviceOpen();
  void readFile(Effect& effect) const;
  static void decode(Effect& effect);

  std::string assetRoot_;
  std::atomic<Device> device_{Device::Missing};
  bool dropped_ = false;  // the effects' bytes were let go: no device will play them
  std::thread opener_;
  bool recording_ = false;
  std::vector<Effect> effects_;
  std::map<std::string, int> handleByPath_;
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

// Alerts wait for an answer: the app draws the open one (eng::AlertView) and its buttons, its
// keys or the automation answer it.
class SdlNative : public Native {
 public:
  explicit SdlNative(bool headless) : headless_(headless) {}
  int showAlert(Alert alert) override;
  void cancelAlert(int id) override;
  const Alert* openAlert() const override { return open_.empty() ? nullptr : &open_.front(); }
  bool answerAlert(const AlertResult& result) override;
  void openURL(const std::string& url) override;
  const std::vector<std::string>& openedURLs() const override { return urls_; }

 private:
  bool headless_;
  int nextId_ = 1;
  std::vector<Alert> open_;
  std::vector<std::string> urls_;
};

}  // namespace eng
