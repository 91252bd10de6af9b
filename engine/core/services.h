#pragma once
// What the engine asks of its backend: text measuring, picture sizes, sound, native dialogs.
// The window and headless backends both provide these; tests may provide fakes.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/display.h"

namespace eng {

struct TextSize {
  double width = 0, height = 0;
};

class TextEngine {
 public:
  virtual ~TextEngine() = default;
  // Size of the laid-out text in content units: with a wrapping width, the width is that width.
  virtual TextSize measure(const std::string& text, const TextStyle& style) const = 0;
  // Which CJK face serves missing glyphs: "ja", "ko" or "zh" (others keep the default).
  virtual void setLanguage(const std::string&) {}
  // The language given last ("" before any).
  virtual std::string language() const { return {}; }
};

class ImageInfo {
 public:
  virtual ~ImageInfo() = default;
  // The natural size of a picture in content units (its plain-resolution pixels), or false.
  virtual bool size(const std::string& path, double* w, double* h) const = 0;
  // Pictures the screen will draw soon, most urgent first: a backend may read them ahead, off
  // the event thread, so that their first draw does not wait for them.
  virtual void prefetch(const std::vector<std::string>& /*paths*/) {}
};

class Audio {
 public:
  virtual ~Audio() = default;
  // Registers a short effect; returns its handle. An effect that cannot be read or decoded
  // keeps its handle and plays silently, so a recorded run still lists it.
  virtual int load(const std::string& path) = 0;
  // Plays without blocking; several may overlap.
  virtual void play(int handle) = 0;
  virtual void setAmbient(bool) {}
  // Names of the effects played while recording, in order (for tests and dumps).
  virtual const std::vector<std::string>& played() const = 0;
  // Keeps the names of played effects from now on (a run that dumps them); off by default in
  // the app's backend, so a long game keeps nothing.
  virtual void setRecording(bool) {}
};

struct AlertResult {
  bool cancelled = false;  // dismissed without a button
  int index = 0;           // 1-based button
};

struct Alert {
  int id = 0;
  std::string title, message;
  std::vector<std::string> buttons;
  std::function<void(const AlertResult&)> onComplete;
};

class Native {
 public:
  virtual ~Native() = default;
  // Shows an alert; the answer arrives later through the alert's callback, on the event thread.
  virtual int showAlert(Alert alert) = 0;
  virtual void cancelAlert(int id) = 0;
  // The open alert, or null (headless mode answers it by automation).
  virtual const Alert* openAlert() const = 0;
  // Answers the open alert; false when none is open.
  virtual bool answerAlert(const AlertResult& result) = 0;
  virtual void openURL(const std::string& url) = 0;
  virtual const std::vector<std::string>& openedURLs() const = 0;
};

}  // namespace eng
