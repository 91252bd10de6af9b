#include "engine/sdl/sdl_services.h"

#include <SDL_image.h>

namespace eng {

// ---- audio

SdlAudio::SdlAudio(std::string assetRoot, bool silent) : assetRoot_(std::move(assetRoot)) {
  if (silent) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  Mix_Init(MIX_INIT_MP3);
  open_ = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
  if (open_) {
    Mix_AllocateChannels(16);
  } else {
    // no device: the subsystem would only keep a thread that looks for sound cards again and
    // again (ten wake-ups a second with ALSA) for a game that stays silent anyway
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

SdlAudio::~SdlAudio() {
  for (auto& [_, c] : chunks_)
    if (c) Mix_FreeChunk(c);
  if (open_) Mix_CloseAudio();
}

int SdlAudio::load(const std::string& path) {
  Mix_Chunk* chunk = open_ ? Mix_LoadWAV((assetRoot_ + "/" + path).c_str()) : nullptr;
  chunks_.emplace_back(path, chunk);
  return static_cast<int>(chunks_.size()) - 1;
}

void SdlAudio::play(int handle) {
  if (handle < 0 || handle >= static_cast<int>(chunks_.size())) return;
  if (recording_) played_.push_back(chunks_[handle].first);
  if (chunks_[handle].second) Mix_PlayChannel(-1, chunks_[handle].second, 0);
}

// ---- picture sizes

bool SdlImageInfo::size(const std::string& path, double* w, double* h) const {
  auto it = cache_.find(path);
  if (it == cache_.end()) {
    std::pair<int, int> wh{0, 0};
    if (SDL_Surface* s = IMG_Load((assetRoot_ + "/" + path).c_str())) {
      wh = {s->w, s->h};
      SDL_FreeSurface(s);
    }
    it = cache_.emplace(path, wh).first;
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

void SdlNative::showPending(SDL_Window* window) {
  if (headless_ || open_.empty()) return;
  const Alert& a = open_.front();
  std::vector<SDL_MessageBoxButtonData> buttons;
  for (std::size_t i = 0; i < a.buttons.size(); ++i)
    buttons.push_back({0, static_cast<int>(i) + 1, a.buttons[i].c_str()});
  if (buttons.empty()) buttons.push_back({SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "OK"});
  SDL_MessageBoxData data{SDL_MESSAGEBOX_INFORMATION, window, a.title.c_str(), a.message.c_str(),
                          static_cast<int>(buttons.size()), buttons.data(), nullptr};
  int pressed = -1;
  AlertResult r;
  if (SDL_ShowMessageBox(&data, &pressed) != 0 || pressed < 1) r.cancelled = true;
  else r.index = pressed;
  answerAlert(r);
}

}  // namespace eng
