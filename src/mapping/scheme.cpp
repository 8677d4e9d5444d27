/*
 * Reads a tab-separated scheme into maps keyed by code points and composes a sign's rendering from
 * them. Parse cuts the text into lines, unescapes the fields and hands each line to Add. Add files
 * letter, sign and accented lines under a letter-first key with sorted marks, and mark lines by
 * their character. CheckKeys runs after all lines are read, since a key may use a mark named on a
 * later line. Compose turns a sign into code points, Split sorts its marks by kind, and the
 * rendering comes from WholeRendering or from the consonant line with vowels and punctuation, else
 * a reason is given.
 */
#include "mapping/scheme.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "common/ZL_Conversie.h"
#include "common/text_codec.h"
#include "mapping/fields.h"
#include "platform/file_system.h"
#include "platform/program_text.h"

namespace mapping {

namespace {

constexpr char32_t kFirstLetter = 0x05D0, kLastLetter = 0x05EA;

bool IsLetter(char32_t c) {
  return c >= kFirstLetter && c <= kLastLetter;
}

// Decodes through UTF-16 and pairs a high surrogate with a following low one: D835 DC00 gives
// 0x10000 + (0x35 << 10) + 0 = 0x1D400. A surrogate without its partner passes through as its own
// value.
std::u32string CodePointsOf(std::string_view utf8) {
  const std::u16string units = Utf8ToUtf16(utf8);
  std::u32string points;
  for (size_t i = 0; i < units.size(); ++i) {
    const char16_t unit = units[i];
    if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] < 0xE000) {
      points += char32_t(0x10000 + ((unit - 0xD800) << 10) + (units[++i] - 0xDC00));
    } else {
      points += char32_t(unit);
    }
  }
  return points;
}

// Reverses CodePointsOf: 0x1D400 splits into 0xD800 + (0xD400 >> 10) = 0xD835 and 0xDC00 + (0xD400
// & 0x3FF) = 0xDC00.
std::string Utf8Of(std::u32string_view points) {
  std::u16string units;
  for (char32_t c : points) {
    if (c >= 0x10000) {
      units += char16_t(0xD800 + ((c - 0x10000) >> 10));
      units += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      units += char16_t(c);
    }
  }
  return Utf16ToUtf8(units);
}

std::string Named(char32_t c) {
  char text[12];
  // Writes at least four upper-case hex digits, so 0x5BC reads "U+05BC". Twelve bytes hold "U+",
  // eight digits and the terminator.
  std::snprintf(text, sizeof text, "U+%04X", unsigned(c));
  return text;
}

std::string NamedAll(std::u32string_view points) {
  std::string names;
  for (char32_t c : points) {
    if (!names.empty()) names += ' ';
    names += Named(c);
  }
  return names;
}

// A letter followed by its marks in code-point order: the same marks typed
// in another order are the same sound.
std::u32string KeyOf(std::u32string points) {
  // Sorting from the second point on leaves the letter first; an empty key is returned as it is.
  if (!points.empty()) std::sort(points.begin() + 1, points.end());
  return points;
}

// A field of a scheme line: \uXXXX stands for that character (to write
// combining marks where they can be read) and \\ for a backslash.
std::u32string Unescape(std::string_view field, const std::string& where) {
  std::string plain;
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '\\') {
      plain += field[i];
      continue;
    }
    // A doubled backslash yields one backslash.
    if (i + 1 < field.size() && field[i + 1] == '\\') {
      plain += '\\';
      ++i;
      continue;
    }
    // substr would raise past the end: a field may end in its backslash.
    const std::string_view hex = i + 6 <= field.size() ? field.substr(i + 2, 4) : "";
    unsigned value = 0;
    // A backslash must be followed by 'u' and four hex digits. Surrogate values are refused
    // because they cannot stand alone.
    const bool wellFormed =
        hex.size() == 4 && field[i + 1] == 'u' && std::all_of(hex.begin(), hex.end(), [](char h) {
          return (h >= '0' && h <= '9') || (h >= 'A' && h <= 'F') || (h >= 'a' && h <= 'f');
        });
    if (!wellFormed || std::sscanf(std::string(hex).c_str(), "%x", &value) != 1 ||
        (value >= 0xD800 && value < 0xE000))
      throw SchemeError(
          Formatted(Translated("mapping", "%1: a backslash starts \\uXXXX or \\\\ only"), {where}));
    plain += Utf8Of(std::u32string(1, char32_t(value)));
    i += 5;
  }
  // Builds UTF-8 first, so decoded escapes and plain text become points in the same way.
  return CodePointsOf(plain);
}

// The words a line's first field may hold, each with its kind; they must match exactly, case
// included.
const std::map<std::string_view, Scheme::Kind> kKinds = {
    {"letter", Scheme::Kind::Letter}, {"modifier", Scheme::Kind::Modifier},
    {"vowel", Scheme::Kind::Vowel},   {"sign", Scheme::Kind::Sign},
    {"silent", Scheme::Kind::Silent}, {"punctuation", Scheme::Kind::Punctuation},
    {"accent", Scheme::Kind::Accent}, {"accented", Scheme::Kind::Accented},
};

// Kinds whose line names a letter with its marks rather than a single mark.
bool IsWholeSignKind(Scheme::Kind kind) {
  return kind == Scheme::Kind::Letter || kind == Scheme::Kind::Sign ||
         kind == Scheme::Kind::Accented;
}

}  // namespace

Scheme Scheme::Parse(std::string_view text, const std::string& name) {
  // A leading UTF-8 byte order mark is skipped.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  if (const auto offset = FirstInvalidUtf8(text))
    throw SchemeError(Formatted(Translated("mapping", "%1: not UTF-8 at byte %2"),
                                {name, std::to_string(*offset + 1)}));
  Scheme scheme;
  size_t number = 0;
  // start may equal the size after a final newline, which gives one empty line that is then
  // skipped. number counts every line, including blank and comment lines, so messages match the
  // file's line numbers.
  for (size_t start = 0; start <= text.size(); ++number) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // CRLF endings lose their carriage return. Blank lines and lines starting with '#' are
    // skipped.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    const std::string where =
        Formatted(Translated("mapping", "%1, line %2"), {name, std::to_string(number + 1)});
    const std::vector<std::string_view> fields = SplitAtTabs(line);
    const auto kind = kKinds.find(fields[0]);
    if (kind == kKinds.end())
      throw SchemeError(Formatted(Translated("mapping",
                                             "%1: the first field is not one of letter, modifier, "
                                             "vowel, sign, silent, punctuation, accent, accented"),
                                  {where}));
    if (fields.size() < 2)
      throw SchemeError(
          Formatted(Translated("mapping", "%1: no characters after the kind"), {where}));
    // A line with only a kind and characters gets an empty rendering.
    const std::u32string rendering = fields.size() > 2 ? Unescape(fields[2], where) : U"";
    scheme.Add(kind->second, Unescape(fields[1], where), Utf8Of(rendering), where);
  }
  // Marks used in letter and sign keys are checked only here, once every mark line has been read.
  scheme.CheckKeys();
  return scheme;
}

Scheme Scheme::Load(const std::string& path) {
  std::string text;
  try {
    text = platform::ReadWholeFile(path);
  } catch (const AppError& error) {
    throw SchemeError(
        Formatted(Translated("mapping", "cannot read the scheme %1: %2"), {path, error.what()}));
  }
  return Parse(text, path);
}

void Scheme::Add(Kind kind, const std::u32string& key, std::string rendering,
                 const std::string& where) {
  if (key.empty())
    throw SchemeError(Formatted(Translated("mapping", "%1: no characters"), {where}));
  // Whole kinds must start with a Hebrew letter and mark kinds must not, so a vowel line that
  // begins with a letter is refused.
  const bool whole = IsWholeSignKind(kind);
  if (whole != IsLetter(key.front()))
    throw SchemeError(Formatted(
        whole ? Translated("mapping", "%1: a letter or sign line starts with a Hebrew letter")
              : Translated("mapping", "%1: a mark line names one mark, not a letter"),
        {where}));
  if (whole) {
    // Duplicates are found on the sorted key, so the same letter and marks written in another
    // order count as named twice.
    const std::u32string normal = KeyOf(key);
    auto& lines = kind == Kind::Letter ? consonants_
                  : kind == Kind::Sign ? wholeSigns_
                                       : accentedLetters_;
    if (!lines.emplace(normal, std::move(rendering)).second)
      throw SchemeError(
          Formatted(Translated("mapping", "%1: %2 is named twice"), {where, NamedAll(key)}));
    // Kept for CheckKeys, which reports its problems after parsing.
    lineOfKey_[normal] = where;
    return;
  }
  if (key.size() != 1)
    throw SchemeError(
        Formatted(Translated("mapping", "%1: a mark line names exactly one character"), {where}));
  if (!marks_.emplace(key.front(), kind).second)
    throw SchemeError(
        Formatted(Translated("mapping", "%1: %2 is named twice"), {where, Named(key.front())}));
  // Only vowels and punctuation keep a rendering. Modifiers, silent marks and accents are recorded
  // by kind only, because Split renders them as nothing or inside the consonant.
  if (kind == Kind::Vowel || kind == Kind::Punctuation) sounds_[key.front()] = std::move(rendering);
}

// Letter and sign lines may come before the lines that name their marks.
void Scheme::CheckKeys() const {
  // Each mark after a key's letter must be a named modifier; sign lines may also use a named
  // vowel. Letter and accented lines take modifiers only.
  const auto check = [&](const std::map<std::u32string, std::string>& lines, bool vowelsToo) {
    for (const auto& [key, rendering] : lines) {
      for (char32_t mark : std::u32string_view(key).substr(1)) {
        const auto found = marks_.find(mark);
        const bool fits = found != marks_.end() && (found->second == Kind::Modifier ||
                                                    (vowelsToo && found->second == Kind::Vowel));
        if (!fits)
          throw SchemeError(Formatted(
              vowelsToo ? Translated("mapping", "%1: %2 is not named as a modifier or vowel")
                        : Translated("mapping", "%1: %2 is not named as a modifier"),
              {lineOfKey_.at(key), Named(mark)}));
      }
    }
  };
  check(consonants_, false);
  check(accentedLetters_, false);
  check(wholeSigns_, true);
}

// A sign's marks sorted by what they do.
struct Scheme::Parts {
  std::u32string sounding;   // the letter with its modifiers and vowels
  std::u32string consonant;  // the letter with its modifiers
  std::u32string unknown;    // marks the scheme does not name
  std::string vowels, punctuation;
  bool accent = false;
};

// Needs at least one point; Compose checks this before calling.
Scheme::Parts Scheme::Split(std::u32string_view points) const {
  Parts parts;
  parts.sounding = parts.consonant = points.front();
  for (char32_t c : points.substr(1)) {
    const auto mark = marks_.find(c);
    if (mark == marks_.end()) {
      // Each unknown mark is listed once, however often it occurs.
      if (parts.unknown.find(c) == std::u32string::npos) parts.unknown += c;
      continue;
    }
    switch (mark->second) {
      case Kind::Modifier:
        parts.consonant += c;
        parts.sounding += c;
        break;
      case Kind::Vowel:
        parts.sounding += c;
        // at cannot fail here: Add stores a sound for every vowel and punctuation mark it accepts.
        parts.vowels += sounds_.at(c);
        break;
      case Kind::Punctuation:
        parts.punctuation += sounds_.at(c);
        break;
      case Kind::Accent:
        parts.accent = true;
        break;
      // Only silent marks reach this case, because marks_ holds no whole-sign kinds.
      default:  // silent
        break;
    }
  }
  return parts;
}

// An accented line for a letter with an accent and no vowel, else a sign line.
const std::string* Scheme::WholeRendering(const Parts& parts) const {
  // When sounding equals consonant, no vowel was found; then an accented line for the letter and
  // its modifiers wins over any sign line.
  if (parts.accent && parts.sounding == parts.consonant) {
    const auto accented = accentedLetters_.find(KeyOf(parts.consonant));
    if (accented != accentedLetters_.end()) return &accented->second;
  }
  // A sign line matches the letter with exactly its modifiers and vowels, keyed in sorted order.
  const auto whole = wholeSigns_.find(KeyOf(parts.sounding));
  return whole != wholeSigns_.end() ? &whole->second : nullptr;
}

Scheme::Composition Scheme::Compose(std::string_view sign) const {
  const std::u32string points = CodePointsOf(sign);
  if (points.empty() || !IsLetter(points.front()))
    return {std::nullopt, Translated("mapping", "no Hebrew letter")};
  const Parts parts = Split(points);
  if (!parts.unknown.empty())
    return {std::nullopt,
            Formatted(Translated("mapping", "not in the scheme: %1"), {NamedAll(parts.unknown)})};
  // A sign line already holds its vowels, so only punctuation is added.
  if (const std::string* whole = WholeRendering(parts)) return {*whole + parts.punctuation, {}};
  const auto letter = consonants_.find(KeyOf(parts.consonant));
  if (letter == consonants_.end())
    return {std::nullopt, Formatted(Translated("mapping", "no letter line for %1"),
                                    {NamedAll(KeyOf(parts.consonant))})};
  // A letter with one modifier and one vowel, and no matching sign line, renders as the consonant
  // line for the letter with its modifier, followed by the vowel's sound.
  return {letter->second + parts.vowels + parts.punctuation, {}};
}

std::string SchemeFilePath(const std::string& argument, const std::string& schemeDir) {
  return ShippedFilePath(argument, schemeDir, ".tsv");
}

std::string SchemeFolderIn(const std::string& programsDir) {
  return pathCombine(programsDir, kSchemeFolder);
}

std::string ShippedFilePath(const std::string& argument, const std::string& schemeDir,
                            std::string_view extension) {
  // Only ASCII letters, digits, '-' and '_' make a name. "sbl-academic" with ".tsv" gives
  // SCHEMEDIR/sbl-academic.tsv, while "my.tsv" or anything with a slash is taken as a path.
  const bool isName =
      !argument.empty() && std::all_of(argument.begin(), argument.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_';
      });
  return isName ? pathCombine(schemeDir, argument + std::string(extension)) : argument;
}

}  // namespace mapping
