#pragma once
// Where the engine's services hand an exception that escaped a handler of the app's.
#include <exception>
#include <functional>
#include <string>

namespace eng {

using ErrorSink = std::function<void(const std::string&)>;

// Runs fn; an exception escaping it goes to the sink, or on up when there is none.
inline void callReportingTo(const ErrorSink& sink, const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    if (!sink) throw;
    sink(e.what());
  } catch (...) {
    if (!sink) throw;
    sink("unknown error");
  }
}

}  // namespace eng
