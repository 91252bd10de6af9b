#pragma once
// A real engine runtime over fake services, with the utility library on top. Text measures
// 10 units per character (one line of `size` units high); pictures have the sizes registered.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "modules/tamberlo/tamberlo.h"

namespace plenwick::tamberlo::testing {

inline constexpr double kUnitsPerChar = 10;

class FakeTextEngine : public eng::TextEngine {
 public:
  eng::TextSize measure(const std::string& text, const eng::TextStyle& style) const override {
    double chars = 0;
    for (unsigned char c : text)
      if ((c & 0xC0) != 0x80) ++chars;  // count code points, not bytes
    return {style.wrapWidth > 0 ? style.wrapWidth : chars * kUnitsPerChar, style.size};
  }
};

class FakeImages : public eng::ImageInfo {
 public:
  std::map<std::string, std::pair<double, double>> sizes{{"images/button.png", {120, 40}}};
  bool size(const std::string& path, double* w, double* h) const override {
    auto it = sizes.find(path);
    if (it == sizes.end()) return false;
    *w = it->second.first;
    *h = it->second.second;
    return true;
  }
};

class FakeAudio : public eng::Audio {
 public:
  int load(const std::string&) override { return 1; }
  void play(int) override {}
  const std::vector<std::string>& played() const override { return played_; }

 private:
  std::vector<std::string> played_;
};

class FakeNative : public eng::Native {
 public:
  int showAlert(eng::Alert) override { return 0; }
  void cancelAlert(int) override {}
  const eng::Alert* openAlert() const override { return nullptr; }
  bool answerAlert(const eng::AlertResult&) override { return false; }
  void openURL(const std::string&) override {}
  const std::vector<std::string>& openedURLs() const override { return urls_; }

 private:
  std::vector<std::string> urls_;
};

struct Screen {
  int pixelW = 1024, pixelH = 768;
  eng::SafeArea safeArea;  // pixels
};

inline eng::DeviceFacts factsFor(const Screen& s) {
  eng::DeviceFacts f;
  f.pixelWidth = s.pixelW;
  f.pixelHeight = s.pixelH;
  f.safeArea = s.safeArea;
  return f;
}

// Always the low end of a range unless a test scripts it.
inline int lowEnd(int low, int) { return low; }

struct Library {
  explicit Library(Screen screen = {}, RandomInt random = lowEnd)
      : runtime(factsFor(screen), {}, {&text, &images, &audio, &native}, 1'700'000'000),
        lib(runtime, std::move(random)) {}

  // Steps whole frames until the app clock reaches `ms`.
  void advanceTo(double ms) {
    while (runtime.now() + 1e-6 < ms) runtime.step();
  }

  FakeTextEngine text;
  FakeImages images;
  FakeAudio audio;
  FakeNative native;
  eng::Runtime runtime;
  Tamberlo lib;
};

inline void expectFill(const eng::DisplayObject& o, double r, double g, double b, double a) {
  EXPECT_NEAR(o.fill.r, r / 255.0, 1e-6);
  EXPECT_NEAR(o.fill.g, g / 255.0, 1e-6);
  EXPECT_NEAR(o.fill.b, b / 255.0, 1e-6);
  EXPECT_NEAR(o.fill.a, a, 1e-6);
}

}  // namespace plenwick::tamberlo::testing
