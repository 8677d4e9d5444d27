#pragma once
// The character classes of the transliteration: a text is cut into signs (a
// Hebrew letter and the attached characters after it) and skip characters
// (spaces, punctuation, Latin letters, digits and line breaks), which are
// kept apart and copied through. SignWalk (sign_walk.h) does the cutting;
// every run, converting or collecting, is a SignWalk with its own sink.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The 27 Hebrew letters, U+05D0 to U+05EA without a gap.
inline constexpr std::u16string_view cns_hebrtekens = u"אבגדהוזחטיךכלםמןנסעףפץצקרשת";
// Skip characters: kept apart from the signs.
inline constexpr std::u16string_view cns_skiptekens = u" /!?@#%&*()+-=_\".,^~[]{}|\\";
inline constexpr std::u16string_view cns_letters =
    u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr std::u16string_view cns_cyfers = u"1234567890";

enum class CharClass : std::uint8_t { HebrewLetter, Skip, Attached };

namespace detail {
// Which ASCII code units are skip characters, built from the sets above.
constexpr std::array<bool, 128> SkipTable() {
  std::array<bool, 128> skip{};
  for (std::u16string_view set : {cns_skiptekens, cns_letters, cns_cyfers})
    for (char16_t c : set) skip[c] = true;
  skip[u'\n'] = skip[u'\r'] = true;
  return skip;
}
inline constexpr std::array<bool, 128> kSkip = SkipTable();
}  // namespace detail

constexpr CharClass Classify(char16_t c) {
  if (c >= cns_hebrtekens.front() && c <= cns_hebrtekens.back()) return CharClass::HebrewLetter;
  if (c < 128 && detail::kSkip[c]) return CharClass::Skip;
  return CharClass::Attached;
}

// Whether a run over `text` asks the table anything: any code unit that is
// not a skip character starts or joins a sign.
bool NeedsTable(std::u16string_view text);

}  // namespace engine
