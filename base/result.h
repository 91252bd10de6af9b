#pragma once
// What code that can fail returns when the caller needs to know why: a value, or the reason
// there is none, by default a one-line text (a layer whose callers tell failures apart gives a
// small type of its own, e.g. eng::DbError). No exceptions: the caller asks ok() and then reads
// the one it has.
#include <cstddef>
#include <string>
#include <utility>
#include <variant>

#include "base/contract.h"

namespace plenwick {

template <typename T, typename Error = std::string>
class [[nodiscard]] Result {
 public:
  static Result success(T value) { return Result(std::in_place_index<0>, std::move(value)); }
  static Result failure(Error why) { return Result(std::in_place_index<1>, std::move(why)); }

  bool ok() const { return state_.index() == 0; }

  // The value; reading it from a failure is the caller's fault, a broken contract.
  const T& value() const& { return std::get<0>(checked(state_)); }
  T& value() & { return std::get<0>(checked(state_)); }
  T&& value() && { return std::get<0>(std::move(checked(state_))); }
  // The value, or `fallback` for a failure the caller has nothing to say about.
  T valueOr(T fallback) const& { return ok() ? std::get<0>(state_) : std::move(fallback); }
  T valueOr(T fallback) && { return ok() ? std::get<0>(std::move(state_)) : std::move(fallback); }

  // Why it failed; empty for a success, so a test can compare it with "" and print it when not.
  const Error& error() const {
    static const Error kNone{};
    return ok() ? kNone : std::get<1>(state_);
  }

 private:
  template <std::size_t Index, typename Arg>
  Result(std::in_place_index_t<Index> index, Arg&& arg) : state_(index, std::forward<Arg>(arg)) {}

  template <typename State>
  static State& checked(State& state) {
    PLENWICK_ASSERT(state.index() == 0, "the value of a failed result was read");
    return state;
  }

  std::variant<T, Error> state_;
};

// For work that has nothing to hand back but may fail.
template <typename Error>
class [[nodiscard]] Result<void, Error> {
 public:
  static Result success() { return Result(Error{}, true); }
  static Result failure(Error why) { return Result(std::move(why), false); }

  bool ok() const { return ok_; }
  const Error& error() const { return why_; }

 private:
  Result(Error why, bool ok) : why_(std::move(why)), ok_(ok) {}

  Error why_;
  bool ok_;
};

}  // namespace plenwick
