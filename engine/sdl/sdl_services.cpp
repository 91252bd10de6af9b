#include "engine/sdl/sdl_services.h"

#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>

#include "base/failure_log.h"
#include "engine/core/asset_path.h"

namespace eng {

// ---- audio

namespace {

// An effect is a few seconds of sound, a few kilobytes compressed; a file far larger is no
// effect, and SDL reads memory with an int's length.
constexpr std::uintmax_t kLargestEffectBytes = 16u << 20;

}  // namespace

SdlAudio::SdlAudio(std::string assetRoot, bool silent, bool awaitTouch) : assetRoot_(std::move(assetRoot)) {
  if (silent) return;
  device_ = Device::Opening;
  if (awaitTouch) return;
  opener_ = std::thread([this] {
    openDevice();
    SDL_TLSCleanup();  // SDL's error text of this thread, which SDL did not start
  });
}

// On the opener thread. The event thread calls into the mixer only once it reads Open.
void SdlAudio::openDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    device_ = Device::Missing;
    return;
  }
  Mix_Init(MIX_INIT_MP3);
  const bool open = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
  if (open) Mix_AllocateChannels(16);
  device_ = open ? Device::Open : Device::Missing;
  if (open) return;
  // no device: the subsystem would only keep a thread that looks for sound cards again and
  // again (ten wake-ups a second with ALSA) for a game that stays silent anyway; shutting it
  // waits out that thread's sleep, here rather than on the event thread
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SdlAudio::~SdlAudio() {
  if (opener_.joinable()) opener_.join();
  for (Effect& e : effects_)
    if (e.chunk) Mix_FreeChunk(e.chunk);
  if (device_ == Device::Open) Mix_CloseAudio();
}

void SdlAudio::openOnThisThread() {
  if (device_ == Device::Opening && !opener_.joinable()) openDevice();
}

bool SdlAudio::waitForDevice() {
  if (opener_.joinable()) opener_.join();
  return deviceOpen();
}

bool SdlAudio::deviceOpen() {
  const Device device = device_;
  if (device == Device::Missing && !dropped_) {
    for (Effect& e : effects_) e.compressed = {};
    dropped_ = true;
  }
  return device == Device::Open;
}

int SdlAudio::load(const std::string& path) {
  if (auto it = handleByPath_.find(path); it != handleByPath_.end()) return it->second;
  Effect& effect = effects_.emplace_back();
  effect.path = path;
  deviceOpen();
  if (!dropped_) readFile(effect);  // without a device nothing is ever played, so nothing is read
  int handle = static_cast<int>(effects_.size()) - 1;
  handleByPath_.emplace(path, handle);
  return handle;
}

void SdlAudio::play(int handle) {
  if (handle < 0 || handle >= static_cast<int>(effects_.size())) return;
  Effect& effect = effects_[handle];
  if (recording_) played_.push_back(effect.path);
  if (!deviceOpen() || effect.unusable) return;
  if (!effect.chunk) decode(effect);
  if (effect.chunk) Mix_PlayChannel(-1, effect.chunk, 0);
}

std::size_t SdlAudio::compressedBytes() const {
  std::size_t bytes = 0;
  for (const Effect& e : effects_) bytes += e.compressed.size();
  return bytes;
}

std::size_t SdlAudio::decodedBytes() const {
  std::size_t bytes = 0;
  for (const Effect& e : effects_)
    if (e.chunk) bytes += e.chunk->alen;
  return bytes;
}

void SdlAudio::readFile(Effect& effect) const {
  // a regular file only: a folder would open, and its "size" is no size at all
  std::filesystem::path file = assetRoot_ + "/" + effect.path;
  std::error_code error;
  bool readable = std::filesystem::is_regular_file(file, error);
  std::uintmax_t size = readable ? std::filesystem::file_size(file, error) : 0;
  readable = readable && !error && size <= kLargestEffectBytes;
  if (readable) {
    std::ifstream in(file, std::ios::binary);
    effect.compressed.resize(size);  // exactly the file, no spare room
    readable = static_cast<bool>(
        in.read(reinterpret_cast<char*>(effect.compressed.data()), static_cast<std::streamsize>(size)));
  }
  if (!readable) {
    effect.compressed = {};
    effect.unusable = true;
    plenwick::logFailureOnce(effect.path, "cannot read the sound; it stays silent");
  }
}

void SdlAudio::decode(Effect& effect) {
  // the bytes stay ours: SDL only reads them while the chunk is decoded
  SDL_RWops* bytes = effect.compressed.empty()
                         ? nullptr
                         : SDL_RWFromConstMem(effect.compressed.data(), static_cast<int>(effect.compressed.size()));
  // closed here, not by the mixer: SDL_mixer 2.6 leaves it open when a file ends in its header
  effect.chunk = bytes ? Mix_LoadWAV_RW(bytes, /*freesrc=*/0) : nullptr;
  if (bytes) SDL_RWclose(bytes);
  if (!effect.chunk) {
    effect.unusable = true;
    std::string why = effect.compressed.empty() ? "an empty file" : Mix_GetError();
    plenwick::logFailureOnce(effect.path, "cannot decode the sound (" + why + "); it stays silent");
  }
  effect.compressed = {};  // decoded or unusable: either way the file's bytes are done with
}

// ---- picture sizes

namespace {

std::optional<std::pair<int, int>> pixelSize(const std::string& file) {
  SDL_Surface* s = IMG_Load(file.c_str());
  if (!s) return std::nullopt;
  std::pair<int, int> wh{s->w, s->h};
  SDL_FreeSurface(s);
  return wh;
}

}  // namespace

bool SdlImageInfo::size(const std::string& path, double* w, double* h) const {
  auto it = cache_.find(path);
  if (it == cache_.end()) {
    std::optional<std::pair<int, int>> wh = pixelSize(eng::assetFile(assetRoot_, path));
    // a web page fetches only the resolution its screen draws: the "@2x" picture may be all there is
    if (const std::string hi = decoder_.resolve(path); !wh && hi != path)
      if (const auto doubled = pixelSize(eng::assetFile(assetRoot_, hi))) wh = {doubled->first / 2, doubled->second / 2};
    if (!wh && decoder_.arriving(path)) return false;  // no size yet, and none kept: asked again once it is here
    it = cache_.emplace(path, wh.value_or(std::pair<int, int>{0, 0})).first;
  }
  if (it->second.first <= 0) return false;
  *w = it->second.first;
  *h = it->second.second;
  return true;
}

// ---- native dialogs

int SdlNative::showAlert(Alert alert) {
  alert.id = nextId_++;
  int id = alert.id;
  open_.push_back(std::move(alert));
  return id;
}

void SdlNative::cancelAlert(int id) {
  std::erase_if(open_, [id](const Alert& a) { return a.id == id; });
}

bool SdlNative::answerAlert(const AlertResult& result) {
  if (open_.empty()) return false;
  Alert a = std::move(open_.front());
  open_.erase(open_.begin());
  if (a.onComplete) a.onComplete(result);
  return true;
}

void SdlNative::openURL(const std::string& url) {
  urls_.push_back(url);
  if (!headless_) SDL_OpenURL(url.c_str());
}

}  // namespace eng
