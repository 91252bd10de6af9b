#pragma once
// Input and app events delivered on the event thread.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/key_names.h"

namespace eng {

class DisplayObject;

enum class Phase { Began, Moved, Ended, Cancelled, Completed };
const char* phaseName(Phase p);

struct TouchEvent {
  Phase phase = Phase::Began;
  double x = 0, y = 0;            // content units
  double xStart = 0, yStart = 0;  // where the touch began
  DisplayObject* target = nullptr;
  int id = 0;
  double time = 0;                // ms on the app clock
  // On "ended": the touch's place in a run of taps that follow each other closely (1 a lone
  // tap, 2 the second of a double tap), 0 when the touch was no tap.
  int tapCount = 0;
};

struct TapEvent {
  int numTaps = 1;
  double x = 0, y = 0;
  DisplayObject* target = nullptr;
  double time = 0;
};

struct KeyEvent {
  Key key;
  KeyPhase phase = KeyPhase::Down;
  bool repeat = false;  // the key held down: the system repeats the press
};

// Named app-wide events carrying a JSON record, like an event dispatcher object.
class EventDispatcher {
 public:
  using Listener = std::function<void(const nlohmann::json&)>;
  int addEventListener(const std::string& name, Listener fn);
  void removeEventListener(int id);
  // Listeners may add or remove listeners while an event is delivered; this one reaches those
  // that listened when it was sent.
  void dispatchEvent(const std::string& name, const nlohmann::json& event);
  // The record {"name": name}: a sender with nothing more to say needs no JSON of its own.
  void dispatchEvent(const std::string& name);
  std::size_t listenerCount(const std::string& name) const;

 private:
  std::map<std::string, std::vector<std::pair<int, Listener>>> listeners_;
  int nextId_ = 1;
};

}  // namespace eng
