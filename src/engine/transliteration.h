#pragma once
// The transliteration engine: one walk over a UTF-16 text, code unit by
// code unit, that cuts it into signs (a Hebrew letter and the attached
// characters after it) and either renders each sign through the mapping
// table (search) or adds the signs the table lacks (input). Spaces,
// punctuation, Latin letters, digits and line breaks are kept apart and, in
// search, copied through. A pure function of the text, the operation and the
// table; errors raised by the table end the walk.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

enum class bewerk { search = 0, input = 1 };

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

// The mapping table as the engine sees it.
class SignTable {
 public:
  virtual ~SignTable() = default;
  // The rendering of one sign: its phonetic text, or "#" when it has no row.
  virtual std::u16string getphonetic(const std::u16string& lInput) = 0;
  // Adds the sign when the table lacks it, and reports either way.
  virtual void InsertInTable(const std::u16string& lInput) = 0;
};

// Whether a run over `text` asks the table anything: any code unit that is
// not a skip character starts or joins a sign.
bool NeedsTable(std::u16string_view text);

// One run: the rendering of `lInput` for search; empty for input.
std::u16string doOmzetten(std::u16string_view lInput, bewerk aBewerking, SignTable& table);

// One run fed in pieces, for input too large to hold at once: Feed each
// piece in order (no piece ends inside a surrogate pair), then Finish. In
// search the rendering so far is taken with TakeResult after each piece.
class Run {
 public:
  Run(bewerk aBewerking, SignTable& table);
  ~Run();
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;
  void Feed(std::u16string_view piece);
  void Finish();
  std::u16string TakeResult();

  struct Walk;  // one per operation, in the .cpp

 private:
  std::unique_ptr<Walk> walk_;
};

}  // namespace engine
