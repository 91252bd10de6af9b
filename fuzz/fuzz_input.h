#pragma once
// Takes a fuzzer's bytes apart: a few numbers from the front, the rest as text.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace plenwick::fuzz {

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  // The next byte, or 0 once the bytes run out.
  std::uint8_t byte() { return used_ < size_ ? data_[used_++] : 0; }
  // A double made of the next eight bytes: any value, NaN and the infinities included.
  double anyDouble() {
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits = bits << 8 | byte();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
  // Up to the next `n` bytes as text.
  std::string text(std::size_t n) {
    const std::size_t take = std::min(n, size_ - used_);
    std::string s(reinterpret_cast<const char*>(data_ + used_), take);
    used_ += take;
    return s;
  }
  std::string rest() { return text(size_ - used_); }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t used_ = 0;
};

}  // namespace plenwick::fuzz
