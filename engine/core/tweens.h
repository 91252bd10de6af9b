#pragma once
// Tweens of display properties on the app clock.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/display.h"
#include "engine/core/easing.h"
#include "engine/core/error_sink.h"

namespace eng {

enum class Prop { X, Y, XScale, YScale, Rotation, Alpha, HueAngle, Width, Height };
const char* propName(Prop p);
double getProp(const DisplayObject& o, Prop p);
void setProp(DisplayObject& o, Prop p, double v);

using TweenTargets = std::vector<std::pair<Prop, double>>;

struct TweenParams {
  double time = 500;    // ms
  double delay = 0;     // ms
  Easing easing = Easing::Linear;
  std::string tag;
  std::function<void(DisplayObject&)> onStart;
  std::function<void(DisplayObject&)> onComplete;
};

class Tween {
 public:
  DisplayObject* target() const { return target_.get(); }
  bool finished() const { return finished_; }
  bool cancelled() const { return cancelled_; }
  bool active() const { return !finished_ && !cancelled_; }
  const std::string& tag() const { return params_.tag; }
  const TweenTargets& targets() const { return to_; }
  const TweenParams& params() const { return params_; }

 private:
  friend class TweenService;
  std::shared_ptr<DisplayObject> target_;
  TweenTargets to_;
  std::vector<double> from_;
  TweenParams params_;
  double begin_ = 0;      // when the delay ends
  bool started_ = false, finished_ = false, cancelled_ = false;
};

using TweenHandle = std::shared_ptr<Tween>;

class TweenService {
 public:
  // Moves the object's properties to the targets; the start values are taken when the delay ends.
  TweenHandle to(const std::shared_ptr<DisplayObject>& target, TweenTargets targets, TweenParams params);
  // Starts from the given values and moves to the object's current ones.
  TweenHandle from(const std::shared_ptr<DisplayObject>& target, TweenTargets starts, TweenParams params);
  void cancel(const TweenHandle& t);
  void cancelAll(const DisplayObject* target);
  void cancelTag(const std::string& tag);
  void cancelAll();
  void update(double now);
  void setNow(double now) { now_ = now; }
  // Receives exceptions escaping callbacks, so one failing callback does not stop the others.
  void setErrorSink(ErrorSink sink) { errorSink_ = std::move(sink); }
  std::size_t activeCount() const;
  std::vector<TweenHandle> activeOn(const DisplayObject* target) const;

 private:
  std::vector<TweenHandle> tweens_;
  double now_ = 0;
  ErrorSink errorSink_;
  void call(const std::function<void()>& fn);
};

}  // namespace eng
