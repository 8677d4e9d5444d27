// The shipped transliteration schemes and the composition of a sign's
// rendering from a scheme file: letters, dagesh, dots, vowel letters,
// final forms, silent marks, punctuation, and what no scheme line covers.
#include "mapping/scheme.h"

#include <gtest/gtest.h>

#include "common/ZL_Conversie.h"
#include "platform/environment.h"
#include "support/temp_dir.h"

namespace {

mapping::Scheme Shipped(const std::string& name) {
  return mapping::Scheme::Load(
      mapping::SchemeFilePath(name, mapping::SchemeFolderIn(platform::ExecutableDir())));
}

std::string Rendering(const mapping::Scheme& scheme, const std::string& sign) {
  const mapping::Scheme::Composition composed = scheme.Compose(sign);
  EXPECT_TRUE(composed.rendering.has_value()) << sign << ": " << composed.problem;
  return composed.rendering.value_or("");
}

struct Case {
  const char* sign;
  const char* academic;
  const char* simple;
};

// Each sign alone, as the scheme composes it.
const Case kSigns[] = {
    // Dagesh: lene in the six begadkefat letters, forte (doubling) elsewhere,
    // in the general-purpose style too, but for its digraphs; never in a guttural.
    {"בּ\u05B8", "bā", "ba"},
    {"\u05D1\u05B8\u05BC", "bā", "ba"},  // the same marks in the other order
    {"בָ", "bā", "va"},
    {"כּ\u05B7", "ka", "ka"},
    {"כ\u05B7", "ka", "kha"},
    {"פּ\u05B6", "pe", "pe"},
    {"פ\u05B6", "pe", "fe"},
    {"תּ\u05B4", "ti", "ti"},
    {"מּ\u05B8", "mmā", "mma"},
    {"לּ\u05B4", "lli", "lli"},
    {"יּ\u05B8", "yyā", "yya"},
    {"וּ\u05B8", "wwā", "vva"},
    {"צּ\u05B8", "ṣṣā", "tsa"},
    {"ח\u05BC\u05B7", "ḥa", "kha"},
    {"ע\u05BC\u05B8", "ʿā", "a"},
    // ... except where a taw or gimel with this vowel mostly follows a vowel.
    {"תּ\u05B5", "ttē", "tte"},
    {"תּ\u05B7", "ta", "ta"},
    {"גּ\u05B4", "ggi", "ggi"},
    // Shin and sin dots, also with dagesh.
    {"שׁ\u05B8", "šā", "sha"},
    {"שׂ\u05B8", "śā", "sa"},
    {"ש\u05C1\u05BC\u05B8", "ššā", "sha"},
    {"ש\u05BC\u05C2\u05B4", "śśi", "ssi"},
    // A shin without its dot is read as shin (Issachar).
    {"ש", "š", "sh"},
    {"ש\u05B8", "šā", "sha"},
    // Holem-waw and shureq are whole signs; a waw with a vowel is a consonant.
    {"וֹ", "ô", "o"},
    {"וּ", "û", "u"},
    {"וֹ\u0596", "ô", "o"},
    {"וַ", "wa", "va"},
    // Mappiq in final he; a yod without a vowel belongs to the vowel before.
    {"הּ", "h", "h"},
    {"ה", "h", "h"},
    {"י", "\u0302", ""},
    // ... but one that carries an accent or meteg starts its syllable (yôm),
    // unless the accent is one that stands on a word's last letter (pashta).
    {"י\u05A5", "y", "y"},
    {"י\u05BD", "y", "y"},
    {"י\u0596\u05BD", "y", "y"},
    {"י\u0599", "\u0302", ""},
    {"י\u0592", "\u0302", ""},
    {"י\u05C4", "\u0302", ""},
    {"י\u05A5\u05BE", "y-", "y-"},
    {"י\u05B4\u05A5", "yi", "yi"},
    {"הָ", "hā", "ha"},
    // Final forms.
    {"ך", "k", "kh"},
    {"ךְ", "k", "kh"},
    {"ךָ", "kā", "kha"},
    {"ם", "m", "m"},
    {"ן", "n", "n"},
    {"ף", "p", "f"},
    {"ץ", "ṣ", "ts"},
    // Shewa: silent, vocal where the sign mostly starts a word or doubles.
    {"רְ", "r", "r"},
    {"וְ", "wə", "ve"},
    {"בְּ", "bə", "be"},
    {"מְּ", "mmə", "mme"},
    // Qamets hatuf in kol.
    {"כָּ", "ko", "ko"},
    // Accents, meteg and the extraordinary dot render as nothing.
    {"בָּ\u05A3", "bā", "ba"},
    {"בָּ\u05BD", "bā", "ba"},
    {"רָ\u0591\u05BD", "rā", "ra"},
    {"א\u05C4", "ʾ", ""},
    // Punctuation after the vowel part.
    {"ל\u05BE", "l-", "l-"},
    {"ל\u05B7\u0596\u05BE", "la-", "la-"},
    {"ץ\u05C3", "ṣ", "ts"},
    {"ם\u05C3", "m", "m"},
    {"ר\u05C0", "r", "r"},
};

TEST(Scheme, ComposesSignsFromTheShippedSchemes) {
  const mapping::Scheme academic = Shipped("sbl-academic");
  const mapping::Scheme simple = Shipped("sbl-simple");
  for (const Case& c : kSigns) {
    EXPECT_EQ(Rendering(academic, c.sign), c.academic) << c.sign;
    EXPECT_EQ(Rendering(simple, c.sign), c.simple) << c.sign;
  }
}

TEST(Scheme, ReportsWhatItCannotComposeAndGuessesNothing) {
  const mapping::Scheme academic = Shipped("sbl-academic");
  const struct {
    std::string sign, problem;
  } cases[] = {
      {"ב\u034F", "not in the scheme: U+034F"},         // combining grapheme joiner
      {"ב\tx\t", "not in the scheme: U+0009 U+0078"},   // each character named once
      {"ם\u05BC", "no letter line for U+05DD U+05BC"},  // dagesh in final mem
      {"\u05B8", "no Hebrew letter"},                   // marks before any letter
      {"\xEF\xAC\xB1", "no Hebrew letter"},             // presentation form U+FB31
      {"ב\U0001F600", "not in the scheme: U+1F600"},    // outside the BMP
  };
  for (const auto& c : cases) {
    const mapping::Scheme::Composition composed = academic.Compose(c.sign);
    EXPECT_FALSE(composed.rendering.has_value()) << c.sign;
    EXPECT_EQ(composed.problem, c.problem) << c.sign;
  }
}

TEST(Scheme, AUsersSchemeIsReadFromItsPathWithEscapesCommentsAndAnyLineOrder) {
  TempDir dir;
  const std::string path = dir / "mine.tsv";
  WriteFile(path,
            "\xEF\xBB\xBF# my own scheme\r\n"
            "letter\t\u05D1\u05BC\tB\tbet with dagesh before the dagesh is named\r\n"
            "\n"
            "modifier\t\\u05BC\n"
            "letter\t\u05D1\tv\n"
            "vowel\t\\u05B8\t\\u00E5\\\\\n"
            "silent\t\\u0591\n"
            "vowel\t\\u05B4\ti\n"
            "sign\t\u05D1\u05B4\tbee\n");
  EXPECT_EQ(mapping::SchemeFilePath(path, "/unused"), path);
  const mapping::Scheme mine = mapping::Scheme::Load(path);
  EXPECT_EQ(Rendering(mine, "\u05D1\u05BC\u05B8\u0591"), "Bå\\");
  EXPECT_EQ(Rendering(mine, "\u05D1\u05B8"), "vå\\");
  EXPECT_EQ(Rendering(mine, "\u05D1\u05B4"), "bee");
}

// An accented line gives a letter with no vowel that carries an accent its
// own rendering; a silent mark, a vowel or other modifiers leave it aside.
TEST(Scheme, AnAccentedLineReadsALetterThatCarriesAnAccentButNoVowel) {
  const mapping::Scheme mine = mapping::Scheme::Parse(
      "letter\tי\ty\nsign\tי\tI\naccented\tי\tY\nletter\tי\\u05BC\tyy\n"
      "accented\tה\\u05BC\tH\nletter\tה\\u05BC\th\nletter\tה\th\n"
      "modifier\t\\u05BC\nvowel\t\\u05B8\ta\naccent\t\\u0591\naccent\t\\u05BD\n"
      "silent\t\\u0599\npunctuation\t\\u05BE\t-\n",
      "mine.tsv");
  const struct {
    const char* sign;
    const char* rendering;
  } cases[] = {
      {"י", "I"},               // no accent: the sign line
      {"י\u0591", "Y"},         // an accent
      {"י\u05BD\u0591", "Y"},   // two
      {"י\u0591\u05BE", "Y-"},  // with its punctuation after it
      {"י\u0599", "I"},         // a silent mark is no accent
      {"י\u05B8\u0591", "ya"},  // a vowel: the letter line
      {"י\u05BC\u0591", "yy"},  // other modifiers than the line's
      {"ה\u0591\u05BC", "H"},   // the line's modifiers, in any order
      {"ה\u0591", "h"},         // no accented line for the bare letter
  };
  for (const auto& c : cases) EXPECT_EQ(Rendering(mine, c.sign), c.rendering) << c.sign;
}

TEST(Scheme, AMalformedSchemeFileIsRefusedWithItsLine) {
  const struct {
    std::string text, problem;
  } cases[] = {
      {"letter\tב\tb\nvowl\t\\u05B8\ta\n", "s.tsv, line 2: the first field is not one of"},
      {"letter\tב\tb\nletter\tב\tv\n", "s.tsv, line 2: U+05D1 is named twice"},
      {"vowel\t\\u05B8\ta\nsilent\t\\u05B8\n", "s.tsv, line 2: U+05B8 is named twice"},
      {"vowel\t\\u05B8\\u05B7\ta\n", "s.tsv, line 1: a mark line names exactly one character"},
      {"vowel\tב\ta\n", "s.tsv, line 1: a mark line names one mark, not a letter"},
      {"letter\t\\u05B8\ta\n", "s.tsv, line 1: a letter or sign line starts with a Hebrew letter"},
      {"letter\tב\t\\x41\n", "s.tsv, line 1: a backslash starts \\uXXXX or \\\\ only"},
      {"letter\tב\t\\u12\n", "s.tsv, line 1: a backslash starts \\uXXXX or \\\\ only"},
      {"letter\tב\tb\\", "s.tsv, line 1: a backslash starts \\uXXXX or \\\\ only"},
      {"letter\tב\t\\u05B", "s.tsv, line 1: a backslash starts \\uXXXX or \\\\ only"},
      {"letter\tב\n\nvowel\t\\u05B8\ta\nletter\tב\\u05B8\tb\n",
       "s.tsv, line 4: U+05B8 is not named as a modifier"},
      {"sign\tב\\u05BF\tb\n", "s.tsv, line 1: U+05BF is not named as a modifier or vowel"},
      {"accented\tי\\u05B8\ty\nvowel\t\\u05B8\ta\n",
       "s.tsv, line 1: U+05B8 is not named as a modifier"},
      {"accent\tי\n", "s.tsv, line 1: a mark line names one mark, not a letter"},
      {"accented\t\\u0591\ty\n",
       "s.tsv, line 1: a letter or sign line starts with a Hebrew letter"},
      {"letter\n", "s.tsv, line 1: no characters after the kind"},
      {"letter\t\tb\n", "s.tsv, line 1: no characters"},
      {"letter\t\xD7\n", "s.tsv: not UTF-8 at byte 8"},
  };
  for (const auto& c : cases) {
    try {
      mapping::Scheme::Parse(c.text, "s.tsv");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const mapping::SchemeError& error) {
      EXPECT_TRUE(std::string(error.what()).starts_with(c.problem))
          << error.what() << "\nexpected: " << c.problem;
    }
  }
}

TEST(Scheme, AShippedSchemeIsFoundByNameAndAnythingElseIsAPath) {
  const std::string dir = NativePath("/opt/lorvanta/Schemes");
  EXPECT_EQ(mapping::SchemeFilePath("sbl-academic", dir), pathCombine(dir, "sbl-academic.tsv"));
  EXPECT_EQ(mapping::SchemeFilePath("my_scheme-2", dir), pathCombine(dir, "my_scheme-2.tsv"));
  for (const std::string path : {"mine.tsv", "../sbl-academic", "./sbl-simple", "a/b", "a\\b"})
    EXPECT_EQ(mapping::SchemeFilePath(path, dir), path);
  try {
    mapping::Scheme::Load(pathCombine(dir, "missing.tsv"));
    ADD_FAILURE() << "a missing scheme file was read";
  } catch (const mapping::SchemeError& error) {
    EXPECT_TRUE(std::string(error.what()).starts_with("cannot read the scheme ")) << error.what();
  }
}

}  // namespace
