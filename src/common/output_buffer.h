#pragma once
// A converted text as it grows: the converter's output between two writes,
// the window's whole result. Renderings and runs of skip characters are a
// few bytes each, two per sign: they are copied with fixed-size moves, as a
// call to copy a variable length would cost more than the copy.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

class OutputBuffer {
 public:
  void Put(std::string_view piece) {
    if (bytes_.size() - used_ < piece.size())
      bytes_.resize(std::max(bytes_.size() * 2, used_ + piece.size()));
    Copy(bytes_.data() + used_, piece.data(), piece.size());
    used_ += piece.size();
  }
  std::string_view Text() const { return {bytes_.data(), used_}; }
  void Clear() { used_ = 0; }
  // Keeps the first `size` bytes.
  void Truncate(size_t size) { used_ = std::min(used_, size); }
  // Drops the first `count` bytes; the rest moves to the front.
  void DropFront(size_t count) {
    count = std::min(count, used_);
    std::memmove(bytes_.data(), bytes_.data() + count, used_ - count);
    used_ -= count;
  }

 private:
  // Two moves that overlap when the length lies between their sizes.
  static void Copy(char* to, const char* from, size_t n) {
    if (n > 16) {
      std::memcpy(to, from, n);
    } else if (n >= 8) {
      std::memcpy(to, from, 8);
      std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
      std::memcpy(to, from, 4);
      std::memcpy(to + n - 4, from + n - 4, 4);
    } else if (n >= 2) {
      std::memcpy(to, from, 2);
      std::memcpy(to + n - 2, from + n - 2, 2);
    } else if (n == 1) {
      *to = *from;
    }
  }

  std::string bytes_ = std::string(size_t(1) << 16, '\0');
  size_t used_ = 0;
};
