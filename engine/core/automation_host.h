#pragma once
// The automation's host, apart from the commands (engine/core/automation.h), so that the
// platforms implement it without JSON's full header.
#include <string>

namespace eng {

class Automation;

// What the commands need from the mode the app runs in.
class AutomationHost {
 public:
  virtual ~AutomationHost() = default;
  // Lets `ms` pass: whole frames on the virtual clock, real time in a window.
  virtual void advance(double ms) = 0;
  virtual bool screenshot(const std::string& path, std::string* error) = 0;
  // Waits in real time, at most maxMs, until no network request is in flight; false when the
  // host knows of no network client, so that nothing could be waited for.
  virtual bool settle(double maxMs) = 0;
  // A host that takes commands from elsewhere than a script or standard input (a web page's
  // script) is handed the automation once it exists.
  virtual void acceptCommands(Automation&) {}
};

}  // namespace eng
