#pragma once
// A transliteration scheme: a small tab-separated file that says how each
// Hebrew letter and mark sounds, and the composition of a sign's rendering
// from it. A sign renders as its consonant part (the letter with its
// dagesh or dot) followed by its vowel part (the vowel marks in the order
// they stand), followed by its punctuation; silent marks (accents, meteg)
// render as nothing. A `sign` line renders a letter with exactly these
// sounding marks as a whole (holem-waw, shureq). An accent renders as
// nothing too, but a letter without a vowel that carries one starts its
// syllable, so an `accented` line may give it another rendering than the
// bare letter's (the consonant yod of yôm against a vowel letter yod).
// docs/schemes.md describes the file.
//
// A sign with a character the scheme does not name, or a letter with a
// dagesh or dot for which the scheme has no consonant line, is not composed:
// Compose says why and renders nothing. Nothing is guessed.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/app_error.h"

namespace mapping {

// A scheme file that cannot be read or has a malformed line.
class SchemeError : public AppError {
 public:
  explicit SchemeError(const std::string& message) : AppError(message, "SchemeError") {}
};

class Scheme {
 public:
  // The text of a scheme file; `name` goes in front of each problem.
  // Raises SchemeError at the first malformed line.
  static Scheme Parse(std::string_view text, const std::string& name);
  // Reads and parses the file at `path`.
  static Scheme Load(const std::string& path);

  struct Composition {
    std::optional<std::string> rendering;  // nullopt when the sign cannot be composed
    std::string problem;                   // why not; empty when composed
  };
  Composition Compose(std::string_view sign) const;

  enum class Kind { Letter, Modifier, Vowel, Sign, Silent, Punctuation, Accent, Accented };

 private:
  struct Parts;
  Parts Split(std::u32string_view points) const;
  const std::string* WholeRendering(const Parts& parts) const;
  void Add(Kind kind, const std::u32string& key, std::string rendering, const std::string& where);
  void CheckKeys() const;

  std::map<char32_t, Kind> marks_;          // every mark the scheme names, by its kind
  std::map<char32_t, std::string> sounds_;  // vowels and punctuation
  std::map<std::u32string, std::string> consonants_;
  std::map<std::u32string, std::string> wholeSigns_;
  std::map<std::u32string, std::string> accentedLetters_;
  std::map<std::u32string, std::string> lineOfKey_;  // for problems found after parsing
};

// The folder beside the executables that holds the shipped schemes.
inline constexpr std::string_view kSchemeFolder = "Schemes";
// That folder for the programs in `programsDir`.
std::string SchemeFolderIn(const std::string& programsDir);

// The scheme file that the argument of --fill names: one of the shipped
// schemes by name ("sbl-academic", "sbl-simple", found in `schemeDir`), or
// else the path of a user's scheme file.
std::string SchemeFilePath(const std::string& argument, const std::string& schemeDir);

// The same for any file shipped with the schemes: a name finds NAME +
// `extension` in `schemeDir`; anything else is a path.
std::string ShippedFilePath(const std::string& argument, const std::string& schemeDir,
                            std::string_view extension);

}  // namespace mapping
