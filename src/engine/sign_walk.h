#pragma once
// The walk of one run, fed in pieces: it cuts a text into signs (a Hebrew
// letter and the attached characters after it, also those after skip
// characters) and hands each finished sign and each run of skip characters
// to a sink, in the order the engine puts them in its result. Feeding a
// text in any number of pieces gives exactly what one piece gives, as long
// as no piece ends inside a character.
//
// `Units` tells the class and length of the character at a position; the
// engine walks UTF-16 code units, the converter UTF-8 bytes. The sink has
//   void Sign(view sign)     a finished sign, never empty
//   void Skip(view skips)    skip characters to copy through (only when
//                            Sink::kKeepsSkips)
// and may have SignBegins(bool isLetter) and LineFeed(), called as the walk
// meets them, for sinks that count places.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/transliteration.h"

namespace engine {

// UTF-16: every code unit is a character of its own, surrogate halves too.
struct Utf16Units {
  using Char = char16_t;
  static std::pair<CharClass, size_t> At(const char16_t* p, const char16_t*) {
    return {Classify(*p), 1};
  }
};

// UTF-8: a Hebrew letter is D7 90..D7 AA; every other character is
// attached or skipped whole, as its UTF-16 units would be.
struct Utf8Units {
  using Char = char;
  static std::pair<CharClass, size_t> At(const char* p, const char* end) {
    const auto byte = static_cast<unsigned char>(*p);
    if (byte < 0x80) return {detail::kSkip[byte] ? CharClass::Skip : CharClass::Attached, 1};
    const size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    if (byte == 0xD7 && end - p > 1) {
      const auto next = static_cast<unsigned char>(p[1]);
      if (next >= 0x90 && next <= 0xAA) return {CharClass::HebrewLetter, 2};
    }
    return {CharClass::Attached, std::min(length, size_t(end - p))};
  }
};

template <class Units, class Sink>
class SignWalk {
 public:
  using Char = typename Units::Char;
  using View = std::basic_string_view<Char>;

  explicit SignWalk(Sink& sink) : sink_(sink) {}

  void Feed(View text) {
    const Char* p = text.data();
    const Char* const end = p + text.size();
    while (p < end) {
      const auto [kind, length] = Units::At(p, end);
      const View unit(p, length);
      p += length;
      switch (kind) {
        case CharClass::HebrewLetter:
          Letter(unit);
          break;
        case CharClass::Skip:
          if constexpr (requires { sink_.LineFeed(); })
            if (unit[0] == Char('\n')) sink_.LineFeed();
          if constexpr (Sink::kKeepsSkips) lSkipSav.append(unit);
          break;
        case CharClass::Attached:
          if constexpr (requires { sink_.SignBegins(false); })
            if (lTekstSav.empty()) sink_.SignBegins(false);
          lTekstSav.append(unit);
          break;
      }
    }
  }

  // The flush after the last character.
  void Finish() { Flush(); }

 private:
  void Letter(View unit) {
    if (lcount > 0) {
      Flush();
    } else if constexpr (Sink::kKeepsSkips) {
      TakeSkips();  // what stands before the first letter stays in front
    }
    if constexpr (requires { sink_.SignBegins(true); }) sink_.SignBegins(true);
    lTekstSav.clear();  // attached characters before the first letter are dropped
    lTekstSav.append(unit);
    ++lcount;
  }

  void Flush() {
    if (!lTekstSav.empty()) sink_.Sign(View(lTekstSav));
    if constexpr (Sink::kKeepsSkips) TakeSkips();
  }

  void TakeSkips() {
    if (lSkipSav.empty()) return;
    sink_.Skip(View(lSkipSav));
    lSkipSav.clear();
  }

  Sink& sink_;
  std::basic_string<Char> lTekstSav;
  std::basic_string<Char> lSkipSav;
  // 64 bits: a stream may hold more letters than a 32-bit count can.
  std::int64_t lcount = 0;
};

}  // namespace engine
