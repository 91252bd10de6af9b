#pragma once
// Screen layouts: each registered object carries one placement per screen shape, and the
// registry applies the placement of the current shape at once or as a tween.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/events.h"
#include "engine/core/runtime.h"
#include "modules/tamberlo/object_extras.h"

namespace plenwick::tamberlo {

// A whole number from low to high, both included.
using RandomInt = std::function<int(int low, int high)>;

// A tween time or delay in ms: a fixed value, or a range {low, high} from which each object
// draws its own whole number so that objects move out of step.
struct TweenTime {
  TweenTime(double ms) : low(ms), high(ms) {}
  TweenTime(int lowMs, int highMs) : low(lowMs), high(highMs), ranged(true) {}
  double low, high;
  bool ranged = false;
};

// Entries laid over the tween parameters of every object in changeLayout.
struct TransitionParams {
  std::optional<TweenTime> time, delay;
  std::optional<eng::Easing> easing;
  std::optional<std::string> tag;
  std::function<void(eng::DisplayObject&)> onStart, onComplete;
};

class Layouts {
 public:
  // Events "setLayout" and "changeLayout" go to `dispatcher`; `random` draws ranged times.
  Layouts(eng::Runtime& runtime, eng::EventDispatcher& dispatcher, RandomInt random);

  // Empties the registry; the objects keep their placements. With a list, it becomes the
  // supported list; without one the last list stays.
  void clearLayout();
  void clearLayout(std::vector<std::string> supported);

  // The layout of the current screen among the supported ones.
  std::string detectLayout() const;

  // Registers the object (once) and stores `params` under `type` unless the object already
  // has a placement for that name. Unlocks the object in every case.
  void addLayout(const eng::ObjectPtr& object, const std::string& type, Placement params);

  // Applies the layout named `forcedType` (the detected one when empty) at once: to every
  // registered object, or only to `object` when it is given and registered.
  void setLayout(std::string_view forcedType = {}, const eng::ObjectPtr& object = nullptr);

  // Tweens every registered object to its placement: 300 ms in-out-cubic after no delay
  // unless the placement or `transitionParams` say otherwise.
  void changeLayout(std::string_view forcedType = {}, const TransitionParams& transitionParams = {});

  // Unregisters the object, its direct children when it is a group, and its shadow.
  void removeLayouts(const eng::DisplayObject* object);

  // Cancels the object's layout moves that still run or wait for their delay. A newer
  // placement of an object replaces its older moves this way, so a move that was waiting
  // when the screen turned never takes the object back to the old layout.
  void stopMoves(const eng::DisplayObject& object);

  // The registered, unlocked objects that do not stand at their placement in the current
  // layout (for tests: empty once every move has ended).
  std::vector<eng::ObjectPtr> misplaced() const;

  const std::vector<std::string>& supportedLayouts() const { return supported_; }
  const std::vector<eng::ObjectPtr>& currentLayout() const { return current_; }
  bool isRegistered(const eng::DisplayObject* object) const;

 private:
  std::string layoutName(std::string_view forcedType) const;
  void unregister(const eng::DisplayObject* object);
  void place(eng::DisplayObject& object, const Placement& placement);
  void animate(const eng::ObjectPtr& object, const Placement& placement, const TransitionParams& overrides);
  double draw(const TweenTime& t);

  eng::Runtime& runtime_;
  eng::EventDispatcher& dispatcher_;
  RandomInt random_;
  std::vector<std::string> supported_;
  std::vector<eng::ObjectPtr> current_;
  std::vector<eng::TweenHandle> moves_;  // the tweens changeLayout started, until they end
};

}  // namespace plenwick::tamberlo
