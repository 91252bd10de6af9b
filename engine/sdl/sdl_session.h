#pragma once
// SDL started for one run: its subsystems, the picture and font libraries, and the services
// built on them (text, picture sizes and reading ahead, sound, native dialogs). Each backend owns one and makes
// its own windows and targets after it.
#include <memory>
#include <string>

#include "base/result.h"
#include "engine/core/awaited_assets.h"
#include "engine/core/font_table.h"
#include "engine/core/runtime.h"
#include "engine/sdl/picture_decoder.h"
#include "engine/sdl/sdl_services.h"
#include "engine/sdl/sdl_text_engine.h"

namespace eng {

class SdlSession {
 public:
  // Starts SDL and its libraries, or says which could not start. Headless: no window, no sound
  // card (SDL's dummy drivers keep its subsystems usable).
  static plenwick::Result<std::unique_ptr<SdlSession>> start(const std::string& assetRoot, const FontTable& fonts,
                                                             bool headless);
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;

  Services services();
  SdlTextEngine& text() { return *text_; }
  SdlNative& native() { return *native_; }
  SdlAudio& audio() { return *audio_; }
  // Reads ahead the pictures the screen announced, for the renderers that draw them.
  PictureDecoder* pictures() { return pictures_.get(); }
  // The assets still on their way (a web page's later packages), which the pictures, their
  // sizes and the typefaces wait for rather than take as missing.
  AwaitedAssets& awaited() { return awaited_; }

 private:
  SdlSession() = default;
  plenwick::Result<void> begin(const std::string& assetRoot, const FontTable& fonts, bool headless);

  bool started_ = false;
  AwaitedAssets awaited_;  // before the services that read it
  std::unique_ptr<SdlTextEngine> text_;
  std::unique_ptr<PictureDecoder> pictures_;
  std::unique_ptr<SdlImageInfo> images_;
  std::unique_ptr<SdlAudio> audio_;
  std::unique_ptr<SdlNative> native_;
};

}  // namespace eng
