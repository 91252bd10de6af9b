#pragma once
// What the app's binary needs of a backend, whichever way it runs: the services the runtime
// draws on, the automation's host, and the run itself. The window backend runs on the real
// clock; the headless one pushes whole frames of the virtual clock when the automation says.
#include <functional>
#include <string>

#include "engine/core/automation_host.h"
#include "engine/core/runtime.h"

namespace eng {

// How many network requests are in flight, and how their finished answers are delivered (on
// the event thread). Without them `settle` has nothing to wait for and says so.
struct NetworkHooks {
  std::function<int()> inFlight;
  std::function<void()> deliver;
};

class Platform : public AutomationHost {
 public:
  virtual Services services() = 0;
  // The runtime the platform drives; call once, before the first frame.
  virtual void attach(Runtime& runtime) = 0;
  // Window: runs frames on the real clock until the app quits, `beforeFrame` first in each.
  // Headless: returns at once (the automation moves the clock).
  virtual void run(const std::function<void()>& beforeFrame = {}) = 0;
  // Draws one frame offscreen without saving it (benchmarks); false when it cannot.
  virtual bool drawOffscreen(const std::string& renderer) { return renderer.empty(); }

  void setNetworkHooks(NetworkHooks hooks) { network_ = std::move(hooks); }
  // Waits in real time, at most maxMs, until no request is in flight; false when no hooks
  // are set, so nothing could be waited for.
  bool settle(double maxMs) override;

 protected:
  void deliverNetworkAnswers() {
    if (network_.deliver) network_.deliver();
  }
  // Requests and background jobs still running, whose answers arrive only when polled.
  int networkInFlight() const { return network_.inFlight ? network_.inFlight() : 0; }

 private:
  NetworkHooks network_;
};

}  // namespace eng
