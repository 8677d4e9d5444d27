#pragma once
// A text of up to 16 bytes packed into two words, with its length: built
// with fixed-size loads (a copy of a variable length would be a library call
// per text), compared in two word comparisons, and mixed into a hash. For a
// text of up to 16 bytes equal keys mean equal texts. A longer text keeps its
// first 8 bytes and a hash of the rest, so that texts sharing a long start
// still spread over a table; equal keys there must still be compared.
// For lookup tables that are asked once per sign of a text.
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>

struct TextKey {
  std::uint64_t head = 0, tail = 0;
  std::uint32_t length = 0;

  static TextKey Of(std::string_view text) {
    static_assert(std::endian::native == std::endian::little);
    const auto load = [&](size_t at, auto word) {
      std::memcpy(&word, text.data() + at, sizeof word);
      return std::uint64_t(word);
    };
    const size_t n = text.size();
    TextKey key{0, 0, std::uint32_t(n)};
    if (n >= 8) {
      key.head = load(0, std::uint64_t());
      if (n > 16)
        key.tail = std::hash<std::string_view>{}(text.substr(8));
      else if (n == 16)
        key.tail = load(8, std::uint64_t());
      else if (n > 8)
        key.tail = load(n - 8, std::uint64_t()) >> (8 * (16 - n));
    } else if (n >= 4) {
      key.head = load(0, std::uint32_t()) | load(n - 4, std::uint32_t()) << (8 * (n - 4));
    } else if (n >= 2) {
      key.head = load(0, std::uint16_t()) | load(n - 2, std::uint16_t()) << (8 * (n - 2));
    } else if (n == 1) {
      key.head = std::uint8_t(text[0]);
    }
    return key;
  }

  std::uint64_t Mix() const {
    return (head ^ (tail * 0xBF58476D1CE4E5B9ull) ^ length) * 0x9E3779B97F4A7C15ull;
  }
  bool SameAs(const TextKey& other) const {
    return head == other.head && tail == other.tail && length == other.length;
  }
  // Whether equal keys alone prove equal texts.
  bool Whole() const { return length <= 16; }
};
