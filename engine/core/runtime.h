#pragma once
// The engine's event loop state: the stage, the clock, timers, tweens, scenes, input routing
// and screen-wide listeners. One thread runs it all, one frame at a time.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/display.h"
#include "engine/core/events.h"
#include "engine/core/frame_clock.h"
#include "engine/core/keyboard.h"
#include "engine/core/scenes.h"
#include "engine/core/services.h"
#include "engine/core/tap_recognizer.h"
#include "engine/core/timers.h"
#include "engine/core/tweens.h"

namespace eng {

struct Services {
  TextEngine* text = nullptr;
  ImageInfo* images = nullptr;
  Audio* audio = nullptr;
  Native* native = nullptr;
};

class Runtime {
 public:
  Runtime(DeviceFacts facts, Folders folders, Services services, double startEpochSeconds);
  ~Runtime();

  // ---- clock
  double now() const { return now_; }                 // ms since start
  // Whole seconds since the Unix epoch on the app clock.
  long long epochSeconds() const;
  double startEpochSeconds() const { return startEpoch_; }

  // ---- screen
  Group& stage() { return *stage_; }
  const ContentArea& content() const { return content_; }
  SafeArea safeAreaContent() const;   // insets in content units
  DeviceFacts& device() { return facts_; }
  const Folders& folders() const { return folders_; }
  // "@2x" when the screen is more than 960 pixels high, else "".
  std::string imageSuffix() const { return facts_.pixelHeight > 960 ? "@2x" : ""; }

  // ---- facilities
  TimerService& timers() { return timers_; }
  TweenService& tweens() { return tweens_; }
  SceneManager& scenes() { return scenes_; }
  TextEngine& text() const { return *services_.text; }
  ImageInfo& images() const { return *services_.images; }
  Audio& audio() const { return *services_.audio; }
  Native& native() const { return *services_.native; }

  // ---- display factories: the object is inserted into parent, or into the stage without one.
  std::shared_ptr<Group> newGroup(Group* parent = nullptr);
  std::shared_ptr<Container> newContainer(Group* parent, double w, double h);
  std::shared_ptr<Rect> newRect(Group* parent, double x, double y, double w, double h);
  std::shared_ptr<RoundedRect> newRoundedRect(Group* parent, double x, double y, double w, double h, double r);
  std::shared_ptr<Circle> newCircle(Group* parent, double x, double y, double r);
  std::shared_ptr<Line> newLine(Group* parent, double x1, double y1, double x2, double y2);
  // An image at its natural size (nullptr when the file is unknown) or at a given size.
  std::shared_ptr<Image> newImage(Group* parent, const std::string& path);
  std::shared_ptr<Image> newImageRect(Group* parent, const std::string& path, double w, double h);
  std::shared_ptr<Image> newImageFrame(Group* parent, std::shared_ptr<ImageSheet> sheet, int frame);
  std::shared_ptr<Sprite> newSprite(Group* parent, std::shared_ptr<ImageSheet> sheet,
                                    std::shared_ptr<const SequenceTable> sequences);
  std::shared_ptr<Text> newText(Group* parent, const std::string& text, double x, double y, TextStyle style);
  std::shared_ptr<Text> newEmbossedText(Group* parent, const std::string& text, double x, double y, TextStyle style);

  // ---- screen-wide listeners; ids are shared by all kinds.
  int addTouchListener(std::function<bool(TouchEvent&)> fn);
  int addTapListener(std::function<bool(TapEvent&)> fn);
  // A listener hears a held key's repeated presses only when it asks for them.
  int addKeyListener(std::function<bool(const KeyEvent&)> fn, bool hearsRepeats = false);
  int addEnterFrameListener(std::function<void(double now)> fn);
  int addOrientationListener(std::function<void(const std::string& type)> fn);
  int addResizeListener(std::function<void()> fn);
  void removeListener(int id);
  // Receives every exception that escapes a handler; returns true when it dealt with it.
  void setErrorHandler(std::function<bool(const std::string& message)> fn) { errorHandler_ = std::move(fn); }
  const std::vector<std::string>& errors() const { return errors_; }
  // Draws the screen into a picture file (PNG, or a JPEG for a ".jpg" path); the backend sets it.
  void setScreenCapture(std::function<bool(const std::string& path)> fn) { screenCapture_ = std::move(fn); }
  bool captureScreen(const std::string& path) { return screenCapture_ && screenCapture_(path); }

  // What is typed goes to the text field that has the keyboard.
  Keyboard& keyboard() { return keyboard_; }

  // Touches go to the focused object alone while it exists.
  void setFocus(DisplayObject* object);
  DisplayObject* focus() const;

  // ---- input, in content units
  void touch(Phase phase, double x, double y);
  void key(Key key, bool repeat = false);
  // The screen's new pixel size; crossing between portrait and landscape turns the device
  // (to "portrait" or "landscapeRight").
  void resize(int pixelW, int pixelH);
  // The device is now held this way; the screen's sides swap when it crosses between portrait
  // and landscape. Orientation listeners hear every change of the name.
  void turn(DeviceOrientation orientation);

  // ---- loop: the host pushes each frame's time
  // Runs one frame at `nowMs` on the app clock (a time before now() counts as now()): due
  // timers, tweens, then the per-frame listeners. The window's host passes the real time, the
  // headless one whole frames of the virtual clock.
  void runFrame(double nowMs);
  // The next whole frame of the virtual clock, for hosts and tests that run on no other clock.
  void step() { runFrame(virtualFrameTime(frames_ + 1)); }
  // ---- waking: a window's host sleeps between frames until input arrives or one of these is due.
  // A per-frame listener that is moving something (a coasting list, the fireworks) asks for the
  // next frame here; one that finds nothing to do does not, so a still screen sleeps.
  void requestFrame() { frameRequested_ = true; }
  // The next frame is needed at the frame rate: a tween runs or a listener asked for it.
  bool framesWanted() const { return frameRequested_ || tweens_.activeCount() > 0; }
  std::optional<double> nextTimerDue() const { return timers_.nextDue(); }
  // What the last frame did: moved something for sure (a tween or a requested frame), or only
  // fired timers, whose callbacks may have changed nothing on screen.
  bool lastFrameAnimated() const { return lastFrameAnimated_; }
  bool lastFrameFiredTimers() const { return lastFrameFiredTimers_; }
  // Runs `fn`, handing an escaping exception to the error handler.
  void guarded(const std::function<void()>& fn);

  // True once the app or the host asked to quit, or a stop signal arrived (SIGTERM, SIGINT).
  bool quitRequested() const;
  void requestQuit() { quit_ = true; }
  // "quitting": runs once, as the run ends for any reason (quit, window closed, a stop signal,
  // the end of a script), so the app can write what it still holds (a pending save).
  int addQuittingListener(std::function<void()> fn);
  void announceQuitting();
  // "background": the app leaves the screen and may not run again (a phone's home key, a tab
  // hidden or closed): what waits to be written is written now; the run may go on afterwards.
  int addBackgroundListener(std::function<void()> fn);
  void announceBackground();
  bool idleTimerDisabled() const { return idleTimerDisabled_; }
  void setIdleTimerDisabled(bool v) { idleTimerDisabled_ = v; }
  // How the device is held, and its platform name.
  DeviceOrientation deviceOrientation() const { return orientation_; }
  const std::string& orientation() const { return orientationName_; }

 private:
  template <class F>
  struct Entry {
    int id;
    F fn;
  };
  void dispatchTap(double x, double y, int count);
  void reportError(const std::string& message);
  // Takes the new pixel size and tells the resize listeners; true when the shape turned.
  bool applySize(int pixelW, int pixelH);
  void announceOrientation(DeviceOrientation orientation);
  // The scenes lay themselves out again when the content size is not what it was.
  void tellScenesIfResized(const ContentArea& before);

  DeviceFacts facts_;
  Folders folders_;
  Services services_;
  double startEpoch_;
  ContentArea content_;
  std::shared_ptr<Group> stage_;
  TimerService timers_;
  TweenService tweens_;
  SceneManager scenes_;
  double now_ = 0;
  long long frames_ = 0;
  bool frameRequested_ = false;
  bool lastFrameAnimated_ = false, lastFrameFiredTimers_ = false;
  bool quit_ = false;
  Keyboard keyboard_;
  bool idleTimerDisabled_ = false;
  DeviceOrientation orientation_ = DeviceOrientation::Portrait;
  std::string orientationName_;

  int nextId_ = 1;
  std::vector<Entry<std::function<bool(TouchEvent&)>>> touchListeners_;
  std::vector<Entry<std::function<bool(TapEvent&)>>> tapListeners_;
  struct KeyListener {
    std::function<bool(const KeyEvent&)> fn;
    bool hearsRepeats;
  };
  std::vector<Entry<KeyListener>> keyListeners_;
  std::vector<Entry<std::function<void(double)>>> frameListeners_;
  std::vector<Entry<std::function<void(const std::string&)>>> orientationListeners_;
  std::vector<Entry<std::function<void()>>> resizeListeners_;
  std::vector<Entry<std::function<void()>>> quittingListeners_;
  std::vector<Entry<std::function<void()>>> backgroundListeners_;
  bool quittingAnnounced_ = false;
  std::function<bool(const std::string&)> errorHandler_;
  std::function<bool(const std::string&)> screenCapture_;
  std::vector<std::string> errors_;

  std::weak_ptr<DisplayObject> focus_;
  TapRecognizer taps_;
};

}  // namespace eng
