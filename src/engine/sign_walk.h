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
//                            Sink::kKeepsSkips; empty when all of them
//                            were set aside, see below)
// and may have SignBegins() and LineFeed(), called as the walk meets a
// letter and a line feed, for sinks that count places.
//
// With CheckedUtf8Units the walk also checks that the text is well-formed
// UTF-8 as it goes, and hands the first malformed character to the sink's
//   void Malformed(const char* at)   raises; the walk goes no further
// so that a converter needs no pass of its own over its input.
//
// Attached characters before the first letter of a text are no sign: when a
// letter follows they are dropped. In a text without any letter, a sink that
// renders (kKeepsSkips) is handed them as one sign, to look up; any other
// sink (collecting, counting) never sees them, and the walk holds none.
//
// Skip characters wait for the sign before them to end, which in a text
// without letters is its end. A sink that takes in any text keeps memory
// bounded with
//   size_t SkipsHeldInMemory()      how much pending skip text the walk holds
//   void SetAsideSkips(view skips)  the older part of the pending skips, to
//                                   go out, in order, before the next Skip
//   size_t LongestMatchingSign()    longer signs all give the same result,
//                                   so the walk keeps no more of one
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "common/text_codec.h"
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
namespace detail {
struct Lead {
  CharClass kind;
  std::uint8_t length;
};
// By the first byte of a character; a lead of D7 may also start a letter.
constexpr std::array<Lead, 256> Leads() {
  std::array<Lead, 256> leads{};
  for (size_t byte = 0; byte < 256; ++byte) {
    const auto length = std::uint8_t(Utf8SequenceLength(static_cast<unsigned char>(byte)));
    const bool skip = byte < 0x80 && kSkip[byte];
    leads[byte] = {skip ? CharClass::Skip : CharClass::Attached, length};
  }
  return leads;
}
inline constexpr std::array<Lead, 256> kLeads = Leads();
}  // namespace detail

struct Utf8Units {
  using Char = char;
  static std::pair<CharClass, size_t> At(const char* p, const char* end) {
    const auto byte = static_cast<unsigned char>(*p);
    const size_t left = size_t(end - p);
    if (byte == 0xD7 && left > 1) {
      const auto next = static_cast<unsigned char>(p[1]);
      if (next >= 0x90 && next <= 0xAA) return {CharClass::HebrewLetter, 2};
    }
    const detail::Lead lead = detail::kLeads[byte];
    return {lead.kind, std::min(size_t(lead.length), left)};
  }
};

// UTF-8 that has to be well formed: as Utf8Units, with a malformed
// character's length 0. ASCII, letters and the usual two-byte characters
// (points and accents) are judged inline.
struct CheckedUtf8Units {
  using Char = char;
  static constexpr bool kChecked = true;
  static std::pair<CharClass, size_t> At(const char* p, const char* end) {
    const auto found = Utf8Units::At(p, end);
    const auto byte = static_cast<unsigned char>(*p);
    if (byte < 0x80 || found.first == CharClass::HebrewLetter) return found;
    if (byte >= 0xC2 && byte <= 0xDF && found.second == 2 &&
        (static_cast<unsigned char>(p[1]) & 0xC0) == 0x80)
      return found;
    return {found.first, WellFormedUtf8Length(std::string_view(p, size_t(end - p)))};
  }
};

// Pending text of a walk: a view into the piece being fed while it stands
// there in one stretch, as a sign or a run of skips usually does, else an
// owned copy. Keep() copies it before the piece goes away.
template <class Char>
class PendingText {
 public:
  using View = std::basic_string_view<Char>;
  bool empty() const { return view_.empty(); }
  size_t size() const { return view_.size(); }
  View view() const { return view_; }
  void Clear() { Assign({}); }
  // The pending text is `text` alone (the owned copy is made anew by Keep).
  void Assign(View text) {
    view_ = text;
    inOwned_ = false;
  }
  void Append(View more) {
    if (view_.empty()) return Assign(more);
    if (!inOwned_ && view_.data() + view_.size() == more.data()) {
      view_ = View(view_.data(), view_.size() + more.size());
      return;
    }
    AppendCopy(more);
  }
  void Keep() {
    if (inOwned_ || view_.empty()) return;
    owned_.assign(view_);
    view_ = owned_;
    inOwned_ = true;
  }

 private:
  void AppendCopy(View more) {
    Keep();
    owned_.append(more);
    view_ = owned_;
  }

  View view_;
  std::basic_string<Char> owned_;
  bool inOwned_ = false;
};

template <class Units, class Sink>
class SignWalk {
 public:
  using Char = typename Units::Char;
  using View = std::basic_string_view<Char>;

  explicit SignWalk(Sink& sink) : sink_(sink) {}

  static constexpr bool kChecks = requires { Units::kChecked; };
  using Class = std::pair<CharClass, size_t>;

  void Feed(View text) {
    const Char* p = text.data();
    const Char* const end = p + text.size();
    // Each character is classed once: the one that ends a run starts the next step.
    for (Class at = p < end ? Units::At(p, end) : Class{}; p < end;) {
      if constexpr (kChecks) {
        if (at.second == 0) {
          sink_.Malformed(p);
          break;
        }
      }
      const Char* const start = p;
      p += at.second;
      if (at.first == CharClass::HebrewLetter) {
        Letter(View(start, at.second));
        if (p < end) at = Units::At(p, end);
        continue;
      }
      // A run of skip or of attached characters is taken in one step.
      const CharClass kind = at.first;
      while (p < end) {
        at = Units::At(p, end);
        if (at.first != kind) break;
        if constexpr (kChecks)
          if (at.second == 0) break;  // the next step hands it to the sink
        p += at.second;
      }
      const View run(start, size_t(p - start));
      if (kind == CharClass::Skip)
        Skips(run);
      else
        Attached(run);
    }
    lTekstSav.Keep();
    lSkipSav.Keep();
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
    if constexpr (requires { sink_.SignBegins(); }) sink_.SignBegins();
    lTekstSav.Assign(unit);  // attached characters before the first letter are dropped
    ++lcount;
  }

  void Skips(View run) {
    if constexpr (requires { sink_.LineFeed(); })
      for (Char c : run)
        if (c == Char('\n')) sink_.LineFeed();
    if constexpr (Sink::kKeepsSkips) {
      if constexpr (requires { sink_.SetAsideSkips(run); }) {
        if (lSkipSav.size() + run.size() > sink_.SkipsHeldInMemory()) {
          sink_.SetAsideSkips(lSkipSav.view());
          sink_.SetAsideSkips(run);
          lSkipSav.Clear();
          skipsSetAside_ = true;
          return;
        }
      }
      lSkipSav.Append(run);
    }
  }

  void Attached(View run) {
    if constexpr (!Sink::kKeepsSkips)
      if (lcount == 0) return;
    if constexpr (requires { sink_.LongestMatchingSign(); })
      if (lTekstSav.size() > sink_.LongestMatchingSign()) return;  // it stays too long
    lTekstSav.Append(run);
  }

  void Flush() {
    if (!lTekstSav.empty()) sink_.Sign(lTekstSav.view());
    if constexpr (Sink::kKeepsSkips) TakeSkips();
  }

  void TakeSkips() {
    if (lSkipSav.empty() && !skipsSetAside_) return;
    sink_.Skip(lSkipSav.view());
    lSkipSav.Clear();
    skipsSetAside_ = false;
  }

  Sink& sink_;
  PendingText<Char> lTekstSav;
  PendingText<Char> lSkipSav;
  bool skipsSetAside_ = false;  // part of the pending skips is with the sink
  // 64 bits: a stream may hold more letters than a 32-bit count can.
  std::int64_t lcount = 0;
};

}  // namespace engine
