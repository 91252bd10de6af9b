/*
 * Moves numeric properties of display objects over time. to() and from() queue a Tween; update()
 * starts those whose delay is over, writes values between start and target through setProp, and
 * finally drops the ones that finished or were cancelled. Cancelling only sets a flag, so the
 * entry stays queued until the next update. A queued Tween shares ownership of its target, which
 * keeps the object alive meanwhile.
 */
#include "engine/core/tweens.h"

#include <algorithm>

namespace eng {

const char* propName(Prop p) {
  switch (p) {
    case Prop::X: return "x";
    case Prop::Y: return "y";
    case Prop::XScale: return "xScale";
    case Prop::YScale: return "yScale";
    case Prop::Rotation: return "rotation";
    case Prop::Alpha: return "alpha";
    case Prop::HueAngle: return "hueAngle";
    case Prop::Width: return "width";
    case Prop::Height: return "height";
  }
  return "?";
}

double getProp(const DisplayObject& o, Prop p) {
  switch (p) {
    case Prop::X: return o.x;
    case Prop::Y: return o.y;
    case Prop::XScale: return o.xScale;
    case Prop::YScale: return o.yScale;
    case Prop::Rotation: return o.rotation;
    case Prop::Alpha: return o.alpha;
    case Prop::HueAngle: return o.hueAngle;
    case Prop::Width: return o.width();
    case Prop::Height: return o.height();
  }
  return 0;
}

void setProp(DisplayObject& o, Prop p, double v) {
  switch (p) {
    case Prop::X: o.x = v; break;
    case Prop::Y: o.y = v; break;
    case Prop::XScale: o.xScale = v; break;
    case Prop::YScale: o.yScale = v; break;
    case Prop::Rotation: o.rotation = v; break;
    // Kept within 0 to 1, so an interpolated value of 1.1 is stored as 1.
    case Prop::Alpha: o.alpha = std::clamp(v, 0.0, 1.0); break;
    case Prop::HueAngle: o.hueAngle = v; break;
    // setSize takes both dimensions, so the one not being set is read back and passed through.
    case Prop::Width: o.setSize(v, o.height()); break;
    case Prop::Height: o.setSize(o.width(), v); break;
  }
}

TweenHandle TweenService::to(const std::shared_ptr<DisplayObject>& target, TweenTargets targets, TweenParams params) {
  auto t = std::make_shared<Tween>();
  t->target_ = target;
  t->to_ = std::move(targets);
  t->params_ = std::move(params);
  // A negative duration becomes 0, which update() treats as complete on the first frame after the
  // delay.
  t->params_.time = std::max(0.0, t->params_.time);
  t->begin_ = now_ + std::max(0.0, t->params_.delay);
  tweens_.push_back(t);
  return t;
}

// Reads each current value as the end before overwriting it with the start. With x at 50, a start
// of 0 moves the object to 0 at once, even when there is a delay, and the tween brings it back to
// 50. The target is dereferenced here, so it must not be null.
TweenHandle TweenService::from(const std::shared_ptr<DisplayObject>& target, TweenTargets starts, TweenParams params) {
  TweenTargets ends;
  for (auto& [p, v] : starts) {
    ends.emplace_back(p, getProp(*target, p));
    setProp(*target, p, v);
  }
  return to(target, std::move(ends), std::move(params));
}

void TweenService::cancel(const TweenHandle& t) {
  if (t) t->cancelled_ = true;
}

void TweenService::cancelAll(const DisplayObject* target) {
  for (auto& t : tweens_)
    if (t->target_.get() == target) t->cancelled_ = true;
}

void TweenService::cancelTag(const std::string& tag) {
  for (auto& t : tweens_)
    if (t->params_.tag == tag) t->cancelled_ = true;
}

void TweenService::cancelAll() {
  for (auto& t : tweens_) t->cancelled_ = true;
}

void TweenService::update(double now) {
  now_ = now;
  constexpr double kEpsilon = 1e-6;
  // The copy holds handles, so a tween started by a callback is first handled by the next update.
  auto snapshot = tweens_;  // callbacks may start or cancel tweens
  for (auto& t : snapshot) {
    if (!t->active()) continue;
    DisplayObject& o = *t->target_;
    // A removed object ends its tween as cancelled, so onComplete is not called.
    if (o.isRemoved()) {
      t->cancelled_ = true;
      continue;
    }
    if (now + kEpsilon < t->begin_) continue;
    if (!t->started_) {
      t->started_ = true;
      t->from_.clear();
      // from_ runs parallel to to_ by index. It is filled before onStart, so a property changed in
      // that callback does not alter the starting value.
      for (auto& [p, _] : t->to_) t->from_.push_back(getProp(o, p));
      if (t->params_.onStart) call([&] { t->params_.onStart(o); });
      // onStart may have cancelled this tween; without the check one frame of movement would still
      // be written.
      if (!t->active()) continue;
    }
    double elapsed = now - t->begin_;
    // The test for zero avoids a division by zero.
    double progress = t->params_.time <= 0 ? 1.0 : std::clamp(elapsed / t->params_.time, 0.0, 1.0);
    // Summed frame times can fall a hair short of the duration; within kEpsilon of the end counts
    // as the end, which saves an extra frame.
    if (elapsed + kEpsilon >= t->params_.time) progress = 1.0;
    double k = ease(t->params_.easing, progress);
    for (std::size_t i = 0; i < t->to_.size(); ++i) {
      double a = t->from_[i], b = t->to_[i].second;
      // From 20 to 100 with k at 0.25 gives 40. The last frame writes the target itself, so
      // rounding and the easing curve cannot leave the property beside it.
      setProp(o, t->to_[i].first, progress >= 1.0 ? b : a + (b - a) * k);
    }
    if (progress >= 1.0) {
      // Set before the callback, so onComplete already sees this tween as inactive, for instance
      // through activeOn().
      t->finished_ = true;
      if (t->params_.onComplete) call([&] { t->params_.onComplete(o); });
    }
  }
  std::erase_if(tweens_, [](const TweenHandle& t) { return !t->active(); });
}

std::size_t TweenService::activeCount() const {
  return std::count_if(tweens_.begin(), tweens_.end(), [](const TweenHandle& t) { return t->active(); });
}

// Filters by active() because finished and cancelled tweens can still be in the list until
// update() removes them.
std::vector<TweenHandle> TweenService::activeOn(const DisplayObject* target) const {
  std::vector<TweenHandle> out;
  for (auto& t : tweens_)
    if (t->active() && t->target_.get() == target) out.push_back(t);
  return out;
}

void TweenService::call(const std::function<void()>& fn) { callReportingTo(errorSink_, fn); }

}  // namespace eng
