/*
 * Runs the app's side of the engine: it holds the stage, timers, tweens, scenes and listeners, and
 * feeds them time, input and size changes. runFrame moves the clock, then fires timers, advances
 * tweens and calls the frame listeners, in that order. A touch goes to the focused object, or else
 * through the objects under the point and on to the screen-wide listeners until one handles it.
 * Exceptions from these callbacks end in reportError, by way of guarded or the sinks given to
 * timers and tweens. Listener lists are copied before they are walked, so a callback may add or
 * remove listeners.
 */
#include "engine/core/runtime.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "base/failure_log.h"
#include "engine/core/stop_signal.h"

namespace eng {

namespace {
// The orientation a screen of this shape is taken to be held in, when nothing says otherwise.
DeviceOrientation orientationOf(const ContentArea& c) {
  return c.portrait() ? DeviceOrientation::Portrait : DeviceOrientation::LandscapeRight;
}

template <class V>
void eraseId(V& v, int id) {
  std::erase_if(v, [id](const auto& e) { return e.id == id; });
}
}  // namespace

// The scenes get functions rather than numbers for the content size, so they read the current one
// after a resize. stage_ is dereferenced for scenes_ and must be initialized before it.
Runtime::Runtime(DeviceFacts facts, Folders folders, Services services, double startEpochSeconds)
    : facts_(std::move(facts)),
      folders_(std::move(folders)),
      services_(services),
      startEpoch_(startEpochSeconds),
      content_(contentAreaFor(facts_.pixelWidth, facts_.pixelHeight)),
      stage_(std::make_shared<Group>()),
      scenes_(*stage_, tweens_, [this] { return content_.width; }, [this] { return content_.height; }) {
  stage_->name = "stage";
  auto sink = [this](const std::string& m) { reportError(m); };
  timers_.setErrorSink(sink);
  tweens_.setErrorSink(sink);
  orientation_ = orientationOf(content_);
  orientationName_ = orientationName(orientation_);
}

Runtime::~Runtime() {
  // scenes hold listeners and objects that refer back to the runtime; take them down first
  timers_.cancelAll();
  tweens_.cancelAll();
  stage_->removeAll();
}

// Follows the app clock, not the system's: a start of 1000.5 s with now_ at 700 ms is 1001.2,
// floored to 1001.
long long Runtime::epochSeconds() const {
  return static_cast<long long>(std::floor(startEpoch_ + now_ / 1000.0));
}

SafeArea Runtime::safeAreaContent() const {
  // The insets come in pixels: at scale 2 an inset of 88 becomes 44 content units. A scale that is
  // not positive counts as 1, which avoids dividing by zero.
  double s = content_.scale > 0 ? content_.scale : 1;
  const SafeArea& p = facts_.safeArea;
  return {p.top / s, p.left / s, p.bottom / s, p.right / s};
}

// ---- factories

namespace {
// Puts a new object into its parent, or straight onto the stage when the parent is null. The
// factories set the position first, so the object is inserted already in place.
template <class T>
std::shared_ptr<T> place(Group& stage, Group* parent, std::shared_ptr<T> obj) {
  (parent ? *parent : stage).insert(obj);
  return obj;
}
}  // namespace

std::shared_ptr<Group> Runtime::newGroup(Group* parent) { return place(*stage_, parent, std::make_shared<Group>()); }

std::shared_ptr<Container> Runtime::newContainer(Group* parent, double w, double h) {
  return place(*stage_, parent, std::make_shared<Container>(w, h));
}

std::shared_ptr<Rect> Runtime::newRect(Group* parent, double x, double y, double w, double h) {
  auto r = std::make_shared<Rect>(w, h);
  r->x = x, r->y = y;
  return place(*stage_, parent, r);
}

std::shared_ptr<RoundedRect> Runtime::newRoundedRect(Group* parent, double x, double y, double w, double h,
                                                     double radius) {
  auto r = std::make_shared<RoundedRect>(w, h, radius);
  r->x = x, r->y = y;
  return place(*stage_, parent, r);
}

std::shared_ptr<Circle> Runtime::newCircle(Group* parent, double x, double y, double radius) {
  auto c = std::make_shared<Circle>(radius);
  c->x = x, c->y = y;
  return place(*stage_, parent, c);
}

std::shared_ptr<Line> Runtime::newLine(Group* parent, double x1, double y1, double x2, double y2) {
  // The points are relative to the line's own position: from (10, 20) to (30, 50) gives x = 10, y
  // = 20 and the points (0, 0) and (20, 30).
  auto l = std::make_shared<Line>(std::vector<Point>{{0, 0}, {x2 - x1, y2 - y1}});
  l->x = x1, l->y = y1;
  return place(*stage_, parent, l);
}

std::shared_ptr<Image> Runtime::newImage(Group* parent, const std::string& path) {
  double w = 0, h = 0;
  // The natural size has to be known first; without an image service or a size nothing is inserted
  // and the caller gets nullptr.
  if (!services_.images || !services_.images->size(path, &w, &h)) return nullptr;
  return newImageRect(parent, path, w, h);
}

std::shared_ptr<Image> Runtime::newImageRect(Group* parent, const std::string& path, double w, double h) {
  return place(*stage_, parent, std::make_shared<Image>(path, w, h));
}

std::shared_ptr<Image> Runtime::newImageFrame(Group* parent, std::shared_ptr<ImageSheet> sheet, int frame) {
  return place(*stage_, parent, std::make_shared<Image>(std::move(sheet), frame));
}

std::shared_ptr<Sprite> Runtime::newSprite(Group* parent, std::shared_ptr<ImageSheet> sheet,
                                           std::shared_ptr<const SequenceTable> sequences) {
  return place(*stage_, parent, std::make_shared<Sprite>(std::move(sheet), std::move(sequences)));
}

std::shared_ptr<Text> Runtime::newText(Group* parent, const std::string& text, double x, double y, TextStyle style) {
  auto t = std::make_shared<Text>(services_.text, text, std::move(style));
  t->x = x, t->y = y;
  return place(*stage_, parent, t);
}

std::shared_ptr<Text> Runtime::newEmbossedText(Group* parent, const std::string& text, double x, double y,
                                               TextStyle style) {
  auto t = std::make_shared<Text>(services_.text, text, std::move(style), true);
  t->x = x, t->y = y;
  return place(*stage_, parent, t);
}

// ---- listeners

int Runtime::addTouchListener(std::function<bool(TouchEvent&)> fn) {
  // All listener kinds draw their ids from the one counter nextId_, so an id is unique across the
  // lists and removeListener needs no kind.
  touchListeners_.push_back({nextId_, std::move(fn)});
  return nextId_++;
}
int Runtime::addTapListener(std::function<bool(TapEvent&)> fn) {
  tapListeners_.push_back({nextId_, std::move(fn)});
  return nextId_++;
}
int Runtime::addKeyListener(std::function<bool(const KeyEvent&)> fn, bool hearsRepeats) {
  keyListeners_.push_back({nextId_, {std::move(fn), hearsRepeats}});
  return nextId_++;
}
int Runtime::addEnterFrameListener(std::function<void(double)> fn) {
  frameListeners_.push_back({nextId_, std::move(fn)});
  return nextId_++;
}
int Runtime::addOrientationListener(std::function<void(const std::string&)> fn) {
  orientationListeners_.push_back({nextId_, std::move(fn)});
  return nextId_++;
}
int Runtime::addResizeListener(std::function<void()> fn) {
  resizeListeners_.push_back({nextId_, std::move(fn)});
  return nextId_++;
}

int Runtime::addQuittingListener(std::function<void()> fn) {
  quittingListeners_.push_back({nextId_, std::move(fn)});
  return nextId_++;
}

int Runtime::addBackgroundListener(std::function<void()> fn) {
  backgroundListeners_.push_back({nextId_, std::move(fn)});
  return nextId_++;
}

void Runtime::announceBackground() {
  // Walks a copy, so a listener removed during the round is still called in it and one added waits
  // for the next. Each call has its own guard: one that throws does not silence the rest.
  auto copy = backgroundListeners_;
  for (auto& l : copy) guarded(l.fn);
}

void Runtime::removeListener(int id) {
  eraseId(touchListeners_, id);
  eraseId(tapListeners_, id);
  eraseId(keyListeners_, id);
  eraseId(frameListeners_, id);
  eraseId(orientationListeners_, id);
  eraseId(resizeListeners_, id);
  eraseId(quittingListeners_, id);
  eraseId(backgroundListeners_, id);
}

bool Runtime::quitRequested() const { return quit_ || stopSignal() != 0; }

void Runtime::announceQuitting() {
  if (quittingAnnounced_) return;
  // Set before the listeners run, so a listener that leads back here does not start a second
  // round.
  quittingAnnounced_ = true;
  auto copy = quittingListeners_;
  for (auto& l : copy) guarded(l.fn);
}

void Runtime::setFocus(DisplayObject* object) {
  // Held weakly: the focus does not keep an object alive, and focus() gives nullptr once it is
  // gone or removed.
  if (object) focus_ = object->weak_from_this();
  else focus_.reset();
}

DisplayObject* Runtime::focus() const {
  auto f = focus_.lock();
  return (f && !f->isRemoved()) ? f.get() : nullptr;
}

// ---- errors

void Runtime::reportError(const std::string& message) {
  // Recorded whether or not the app's handler deals with it. The failure log is written unless the
  // handler returns true; a handler that throws counts as not having handled the error, and its
  // own exception goes no further.
  errors_.push_back(message);
  bool handled = false;
  if (errorHandler_) {
    try {
      handled = errorHandler_(message);
    } catch (...) {
    }
  }
  if (!handled) plenwick::logFailure("unhandled error", message);
}

void Runtime::guarded(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    reportError(e.what());
  } catch (...) {
    reportError("unknown error");
  }
}

// ---- input

void Runtime::touch(Phase phase, double x, double y) {
  // Must come before the event is filled in, since xStart and yStart are read back from taps_.
  if (phase == Phase::Began) taps_.began(x, y, now_);
  TouchEvent e;
  e.phase = phase;
  e.x = x, e.y = y;
  e.xStart = taps_.startX(), e.yStart = taps_.startY();
  e.time = now_;
  e.id = 1;
  if (phase == Phase::Ended) e.tapCount = taps_.ended(x, y, now_);
  guarded([&] {
    // A focused object takes the touch alone: whatever dispatchTouch returns, neither the objects
    // under the point nor the screen-wide listeners hear it.
    if (auto f = focus_.lock(); f && !f->isRemoved()) {
      f->dispatchTouch(e);
      return;
    }
    bool handled = false;
    for (auto& obj : objectsAt(*stage_, {x, y})) {
      // A listener called earlier in this loop may have removed an object that is still in the
      // list.
      if (obj->isRemoved() || !obj->hasTouchListeners()) continue;
      if (obj->dispatchTouch(e)) {
        handled = true;
        break;
      }
    }
    if (handled) return;
    auto copy = touchListeners_;
    for (auto& l : copy) {
      // Cleared for each listener, as screen-wide ones are called for no object and an earlier
      // call may have left a target behind.
      e.target = nullptr;
      if (l.fn(e)) break;
    }
  });
  // Sent after the "ended" touch and outside its guard, so the tap still arrives when a touch
  // listener threw.
  if (e.tapCount > 0) dispatchTap(x, y, e.tapCount);
  if (phase == Phase::Cancelled) taps_.cancelled();
}

void Runtime::dispatchTap(double x, double y, int count) {
  TapEvent e;
  e.numTaps = count;
  e.x = x, e.y = y;
  e.time = now_;
  guarded([&] {
    // The focus plays no part here: a tap goes to the objects under the point even when a focused
    // object took the touch.
    for (auto& obj : objectsAt(*stage_, {x, y})) {
      if (obj->isRemoved() || !obj->hasTapListeners()) continue;
      if (obj->dispatchTap(e)) return;
    }
    auto copy = tapListeners_;
    for (auto& l : copy) {
      e.target = nullptr;
      if (l.fn(e)) break;
    }
  });
}

void Runtime::key(Key key, bool repeat) {
  // One call delivers the press and the release. Each phase has its own copy and guard, so a
  // listener that handles or throws on Down does not keep Up from the others, and one added during
  // Down already hears Up.
  for (KeyPhase phase : {KeyPhase::Down, KeyPhase::Up}) {
    KeyEvent e{key, phase, repeat};
    guarded([&] {
      auto copy = keyListeners_;
      for (auto& l : copy)
        if ((!repeat || l.fn.hearsRepeats) && l.fn.fn(e)) break;
    });
  }
}

bool Runtime::applySize(int pixelW, int pixelH) {
  // Read before content_ is replaced; the result says whether the shape flipped between portrait
  // and landscape, and the caller decides what to announce.
  bool wasPortrait = content_.portrait();
  facts_.pixelWidth = pixelW;
  facts_.pixelHeight = pixelH;
  content_ = contentAreaFor(pixelW, pixelH);
  guarded([&] {
    auto copy = resizeListeners_;
    for (auto& l : copy) l.fn();
  });
  return content_.portrait() != wasPortrait;
}

void Runtime::announceOrientation(DeviceOrientation orientation) {
  orientation_ = orientation;
  orientationName_ = orientationName(orientation);
  guarded([&] {
    auto copy = orientationListeners_;
    for (auto& l : copy) l.fn(orientationName_);
  });
}

void Runtime::resize(int pixelW, int pixelH) {
  if (pixelW <= 0 || pixelH <= 0) return;
  // A copy, because applySize overwrites content_ and the scenes are told only if the content size
  // differs from this one.
  const ContentArea before = content_;
  if (applySize(pixelW, pixelH)) announceOrientation(orientationOf(content_));
  tellScenesIfResized(before);
}

void Runtime::turn(DeviceOrientation orientation) {
  const ContentArea before = content_;
  // Swaps width and height only when the shape must change: 1080 x 1920 turned to landscape
  // becomes 1920 x 1080. A turn between two orientations of the same shape is announced without a
  // resize.
  if (isPortrait(orientation) != content_.portrait()) applySize(facts_.pixelHeight, facts_.pixelWidth);
  if (orientation != orientation_) announceOrientation(orientation);
  tellScenesIfResized(before);
}

void Runtime::tellScenesIfResized(const ContentArea& before) {
  // Compares content units, not pixels, so a new pixel size that maps to the same content area
  // leaves the scenes alone.
  if (content_.width == before.width && content_.height == before.height) return;
  guarded([&] { scenes_.resized(); });
}

// ---- the frame

void Runtime::runFrame(double nowMs) {
  ++frames_;
  // The clock never runs backwards: at now_ = 500 a frame stamped 480 stays at 500.
  now_ = std::max(now_, nowMs);
  timers_.setNow(now_);
  // The tweens get the new time before the timers fire, since a timer's callback may start a
  // tween.
  tweens_.setNow(now_);
  // Taken before the request is cleared and before timers and tweens run, so it tells what was
  // wanted as the frame began.
  lastFrameAnimated_ = framesWanted();
  frameRequested_ = false;  // the listeners ask again while they still move something
  lastFrameFiredTimers_ = timers_.update(now_) > 0;
  tweens_.update(now_);
  auto copy = frameListeners_;
  for (auto& l : copy) guarded([&] { l.fn(now_); });
}

}  // namespace eng
