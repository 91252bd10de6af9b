#pragma once
// Pictures read from the asset folder and decoded to ARGB8888 surfaces: on a worker thread ahead
// of their first draw (prefetch), or on the caller's thread when a draw needs one that is not
// ready. Only decoding happens on the worker; textures are made by the drawing thread.
#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/result.h"
#include "engine/core/awaited_assets.h"

namespace eng {

// Frees a surface and, when it is a view over another's pixels, that one too (its `userdata`).
struct SurfaceFree {
  void operator()(SDL_Surface* s) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Gives the pages of freed buffers back to the system: a decoded picture is freed once it is a
// texture, and a texture when its scene is over, and the heap keeps such holes resident.
void returnFreedPages();

// Reads `path` into an ARGB8888 surface. A picture read in RGBA order has its bytes swapped in
// place: only one copy of it ever exists.
plenwick::Result<SurfacePtr> decodePicture(const std::string& path);

class PictureDecoder {
 public:
  // `onReady` runs on the worker each time a picture read ahead is ready (a sleeping event
  // loop is woken with it, so the picture can be uploaded before it is needed). A picture that
  // `awaited` still waits for is not read (nor said to be missing) until it is here.
  explicit PictureDecoder(std::string assetRoot, std::function<void()> onReady = {},
                          const AwaitedAssets* awaited = nullptr);
  ~PictureDecoder();
  PictureDecoder(const PictureDecoder&) = delete;
  PictureDecoder& operator=(const PictureDecoder&) = delete;

  // "@2x" picks the double-resolution files where they exist.
  void setImageSuffix(std::string suffix) { suffix_ = std::move(suffix); }
  // The file that is read for `file`: its "@2x" form where that exists.
  std::string resolve(const std::string& file) const;

  // A drawer that takes pictures from here: `holds` tells whether it has `file` already (then
  // it is not read ahead again). Nothing is read ahead while no drawer is attached.
  int attach(std::function<bool(const std::string& file)> holds);
  void detach(int id);

  // Queues `files` (asset paths as drawn, without the suffix) for the worker, in this order.
  void prefetch(const std::vector<std::string>& files);
  // The picture of `file` now: taken from the worker (waiting while it is being decoded) or
  // decoded here. Null when it cannot be read; the failure log says so once per file.
  SurfacePtr take(const std::string& file);
  // Every picture the worker finished that nobody took yet, with the file it was asked for.
  std::vector<std::pair<std::string, SurfacePtr>> takeReady();
  // Whether the picture of `file` is on its way: awaited and not here yet. A null `take` of it
  // says nothing lasting, so it is asked for again.
  bool arriving(const std::string& file) const;

 private:
  enum class State { Queued, Decoding, Ready };
  struct Entry {
    std::string file;  // as asked for, without the suffix
    State state = State::Queued;
    SurfacePtr surface;  // once ready; null when it could not be read
  };

  SurfacePtr decodeHere(const std::string& path);
  bool notHereYet(const std::string& path) const;
  void work();
  bool readyWaiting() const;

  std::string assetRoot_;
  std::string suffix_;
  std::function<void()> onReady_;
  const AwaitedAssets* awaited_;
  std::map<int, std::function<bool(const std::string&)>> holders_;
  int nextHolder_ = 1;

  std::mutex mutex_;  // guards everything below
  std::condition_variable changed_;
  std::map<std::string, Entry> entries_;  // by the path read
  std::deque<std::string> queue_;         // paths waiting for the worker
  bool stopping_ = false;
  std::thread worker_;  // started by the first prefetch
};

}  // namespace eng
