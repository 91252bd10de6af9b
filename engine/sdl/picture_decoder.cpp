#include "engine/sdl/picture_decoder.h"

#include <SDL_image.h>

#include <algorithm>
#include <filesystem>

#include "base/failure_log.h"
#include "engine/core/asset_path.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng {

namespace {

// The worker reads one picture ahead of the drawing thread's uploads, no more: each decoded
// picture waiting is memory held twice once it is a texture too.
constexpr std::size_t kMostReadyAhead = 1;

// The same pixels in ARGB8888: red and blue swapped in every pixel, in place, under a surface
// of that format that owns `rgba` (a conversion would hold two copies at once).
SurfacePtr swappedToArgb(SurfacePtr rgba) {
  SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(rgba->pixels, rgba->w, rgba->h, 32, rgba->pitch,
                                                         SDL_PIXELFORMAT_ARGB8888);
  if (!view) return {};
  for (int y = 0; y < rgba->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch);
    for (int x = 0; x < rgba->w; ++x) {
      const Uint32 p = row[x];
      row[x] = (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
    }
  }
  view->userdata = rgba.release();
  return SurfacePtr(view);
}

}  // namespace

void returnFreedPages() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

void SurfaceFree::operator()(SDL_Surface* s) const {
  auto* owner = static_cast<SDL_Surface*>(s->userdata);
  SDL_FreeSurface(s);
  if (owner) SDL_FreeSurface(owner);
}

plenwick::Result<SurfacePtr> decodePicture(const std::string& path) {
  using Decoded = plenwick::Result<SurfacePtr>;
  const auto converted = [](SurfacePtr argb) {
    if (!argb) return Decoded::failure(std::string("cannot convert the picture: ") + SDL_GetError());
    return Decoded::success(std::move(argb));
  };
  SurfacePtr raw(IMG_Load(path.c_str()));
  if (!raw) return Decoded::failure(std::string("cannot read the picture: ") + IMG_GetError());
  if (raw->format->format == SDL_PIXELFORMAT_ARGB8888) return Decoded::success(std::move(raw));
  if (raw->format->format == SDL_PIXELFORMAT_ABGR8888 && !SDL_MUSTLOCK(raw.get()))
    return converted(swappedToArgb(std::move(raw)));
  SurfacePtr argb(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  raw.reset();
  returnFreedPages();  // else the texture made next cannot use the pages the decoding took
  return converted(std::move(argb));
}

PictureDecoder::PictureDecoder(std::string assetRoot, std::function<void()> onReady, const AwaitedAssets* awaited)
    : assetRoot_(std::move(assetRoot)), onReady_(std::move(onReady)), awaited_(awaited) {}

PictureDecoder::~PictureDecoder() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  changed_.notify_all();
  if (worker_.joinable()) worker_.join();
}

std::string PictureDecoder::resolve(const std::string& file) const {
  if (!suffix_.empty() && file.rfind('/', 0) != 0) {
    auto dot = file.find_last_of('.');
    std::string hi = dot == std::string::npos ? file + suffix_ : file.substr(0, dot) + suffix_ + file.substr(dot);
    if (std::filesystem::exists(assetRoot_ + "/" + hi)) return hi;
    // on its way (a page fetches only its screen's resolution): neither read nor taken as
    // missing in the plain one's place
    if (awaited_ && awaited_->awaits(hi)) return hi;
  }
  return file;
}

int PictureDecoder::attach(std::function<bool(const std::string& file)> holds) {
  holders_.emplace(nextHolder_, std::move(holds));
  return nextHolder_++;
}

void PictureDecoder::detach(int id) { holders_.erase(id); }

void PictureDecoder::prefetch(const std::vector<std::string>& files) {
  if (holders_.empty()) return;
  bool queued = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const std::string& file : files) {
      if (std::any_of(holders_.begin(), holders_.end(), [&](const auto& h) { return h.second(file); })) continue;
      const std::string path = resolve(file);
      if (!entries_.emplace(path, Entry{file}).second) continue;  // queued, decoding or ready
      queue_.push_back(path);
      queued = true;
    }
    if (queued && !worker_.joinable())
      worker_ = std::thread([this] {
        work();
        SDL_TLSCleanup();  // SDL's error text of this thread, which SDL did not start
      });
  }
  if (queued) changed_.notify_all();
}

SurfacePtr PictureDecoder::take(const std::string& file) {
  const std::string path = resolve(file);
  {
    std::unique_lock<std::mutex> lock(mutex_);
    auto it = entries_.find(path);
    if (it != entries_.end()) {
      if (it->second.state == State::Queued) {
        // needed now: decoding it here beats waiting for the worker to reach it
        std::erase(queue_, path);
        entries_.erase(it);
      } else {
        changed_.wait(lock, [&] {
          auto e = entries_.find(path);
          return e == entries_.end() || e->second.state == State::Ready;
        });
        auto ready = entries_.find(path);
        if (ready != entries_.end()) {
          SurfacePtr surface = std::move(ready->second.surface);
          entries_.erase(ready);
          lock.unlock();
          changed_.notify_all();  // the worker may read the next one now
          return surface;
        }
      }
    }
  }
  return decodeHere(path);
}

std::vector<std::pair<std::string, SurfacePtr>> PictureDecoder::takeReady() {
  std::vector<std::pair<std::string, SurfacePtr>> ready;
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.state != State::Ready) {
      ++it;
      continue;
    }
    ready.emplace_back(std::move(it->second.file), std::move(it->second.surface));
    it = entries_.erase(it);
  }
  if (!ready.empty()) changed_.notify_all();  // the worker may read the next ones now
  return ready;
}

bool PictureDecoder::arriving(const std::string& file) const { return notHereYet(resolve(file)); }

bool PictureDecoder::notHereYet(const std::string& path) const {
  if (!awaited_ || path.empty() || path[0] == '/' || !awaited_->awaits(path)) return false;
  std::error_code ec;
  return !std::filesystem::exists(assetRoot_ + "/" + path, ec);
}

SurfacePtr PictureDecoder::decodeHere(const std::string& path) {
  if (notHereYet(path)) return {};
  plenwick::Result<SurfacePtr> decoded = decodePicture(eng::assetFile(assetRoot_, path));
  if (!decoded.ok()) plenwick::logFailureOnce(path, decoded.error());
  return std::move(decoded).valueOr(nullptr);
}

bool PictureDecoder::readyWaiting() const {
  return std::count_if(entries_.begin(), entries_.end(), [](const auto& e) {
           return e.second.state == State::Ready;
         }) >= static_cast<std::ptrdiff_t>(kMostReadyAhead);
}

void PictureDecoder::work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || (!queue_.empty() && !readyWaiting()); });
    if (stopping_) return;
    const std::string path = queue_.front();
    queue_.pop_front();
    entries_.at(path).state = State::Decoding;
    // unlocked: in a web page this thread's file access waits for the page's thread, which may
    // be waiting for this lock
    lock.unlock();
    const bool here = !notHereYet(path);
    SurfacePtr surface = here ? decodeHere(path) : nullptr;
    lock.lock();
    if (!here) {
      entries_.erase(path);  // asked for again when it is drawn after it arrived
      changed_.notify_all();
      continue;
    }
    Entry& entry = entries_.at(path);
    entry.surface = std::move(surface);
    entry.state = State::Ready;
    changed_.notify_all();
    if (onReady_) {
      lock.unlock();
      onReady_();
      lock.lock();
    }
  }
}

}  // namespace eng
