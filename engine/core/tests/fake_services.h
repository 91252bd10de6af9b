/*
 * Lets engine tests run a real Runtime with in-memory services for text, images, audio and native
 * alerts. Engine owns the fakes, passes their addresses to the Runtime and drives it frame by
 * frame with run(). The fakes answer by fixed rules or record what they were asked, so a test can
 * inspect it afterwards.
 */
#pragma once
// Services for engine tests: texts measure 10 units a character at size 20 (line height 1.2 x size).
#include "engine/core/runtime.h"

namespace eng::testing {

class FakeText : public TextEngine {
 public:
  TextSize measure(const std::string& text, const TextStyle& style) const override {
    // size() counts bytes, so at size 20 "ab" is 20 wide and a two-byte character such as é is 20
    // as well.
    double w = text.size() * style.size / 2;
    return {style.wrapWidth > 0 ? style.wrapWidth : w, style.size * 1.2};
  }
};

class FakeImages : public ImageInfo {
 public:
  bool size(const std::string& path, double* w, double* h) const override {
    // A path containing "missing" stands for an unreadable image, and w and h are then left
    // untouched.
    if (path.find("missing") != std::string::npos) return false;
    *w = 100, *h = 50;
    return true;
  }
};

class FakeAudio : public Audio {
 public:
  int load(const std::string& path) override {
    names.push_back(path);
    return static_cast<int>(names.size()) - 1;
  }
  // h must be a handle returned by load(), which is an index into names; it is not range-checked.
  void play(int h) override { played_.push_back(names[h]); }
  const std::vector<std::string>& played() const override { return played_; }
  std::vector<std::string> names, played_;
};

class FakeNative : public Native {
 public:
  int showAlert(Alert a) override {
    a.id = ++last;
    open.push_back(a);
    return a.id;
  }
  void cancelAlert(int id) override { std::erase_if(open, [id](const Alert& a) { return a.id == id; }); }
  const Alert* openAlert() const override { return open.empty() ? nullptr : &open.front(); }
  bool answerAlert(const AlertResult& r) override {
    if (open.empty()) return false;
    // The alert is copied out and erased before its callback runs, so the callback can show
    // another alert without disturbing this one.
    Alert a = open.front();
    open.erase(open.begin());
    if (a.onComplete) a.onComplete(r);
    return true;
  }
  void openURL(const std::string& u) override { urls.push_back(u); }
  const std::vector<std::string>& openedURLs() const override { return urls; }
  std::vector<Alert> open;
  std::vector<std::string> urls;
  int last = 0;
};

// The fakes are declared before rt, so they are constructed before it and destroyed after it. The
// Runtime is given pointers to them, so keep this order.
struct Engine {
  FakeText text;
  FakeImages images;
  FakeAudio audio;
  FakeNative native;
  Runtime rt;
  explicit Engine(int pw = 768, int ph = 1024)
      : rt(facts(pw, ph), Folders{}, Services{&text, &images, &audio, &native}, 1700000000) {}
  static DeviceFacts facts(int pw, int ph) {
    DeviceFacts f;
    f.pixelWidth = pw;
    f.pixelHeight = ph;
    return f;
  }
  // Runs whole frames until at least ms have passed.
  void run(double ms) {
    // The small slack keeps rounding in the summed frame times from costing an extra frame.
    double end = rt.now() + ms - 1e-9;
    while (rt.now() < end) rt.step();
  }
};

}  // namespace eng::testing
