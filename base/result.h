#pragma once
// What code that can fail returns when the caller needs to know why: a value, or a one-line text
// that says why there is none. No exceptions: the caller asks ok() and then reads the one it has.
#include <cstddef>
#include <string>
#include <utility>
#include <variant>

namespace plenwick {

template <typename T>
class [[nodiscard]] Result {
 public:
  static Result success(T value) { return Result(std::in_place_index<0>, std::move(value)); }
  static Result failure(std::string why) { return Result(std::in_place_index<1>, std::move(why)); }

  bool ok() const { return state_.index() == 0; }

  // The value; reading it from a failure is a fault of the caller (std::bad_variant_access).
  const T& value() const& { return std::get<0>(state_); }
  T& value() & { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }

  // Why it failed; "" for a success, so a test can compare it with "" and print it when not.
  const std::string& error() const {
    static const std::string kNone;
    return ok() ? kNone : std::get<1>(state_);
  }

 private:
  template <std::size_t Index, typename Arg>
  Result(std::in_place_index_t<Index> index, Arg&& arg) : state_(index, std::forward<Arg>(arg)) {}

  std::variant<T, std::string> state_;
};

// For work that has nothing to hand back but may fail.
template <>
class [[nodiscard]] Result<void> {
 public:
  static Result success() { return Result(std::string(), true); }
  static Result failure(std::string why) { return Result(std::move(why), false); }

  bool ok() const { return ok_; }
  const std::string& error() const { return why_; }

 private:
  Result(std::string why, bool ok) : why_(std::move(why)), ok_(ok) {}

  std::string why_;
  bool ok_;
};

}  // namespace plenwick
