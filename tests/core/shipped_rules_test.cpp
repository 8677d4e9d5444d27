// The shipped schemes with their context rules, as a user gets them: the
// real lorvanta-convert fills a fresh table from each scheme (which stores
// its rules) and explains a table of words, one or more for each way a
// sign's reading depends on its word; each word must read as the SBL style
// writes it, and in the academic style read otherwise sign by sign (--rules
// off), so that every case depends on a rule.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/database_fixture.h"
#include "support/process.h"
#include "support/temp_dir.h"

namespace {

// One row of the word table: a description printed when a check fails, the pointed Hebrew word
// given as input, and the expected output in the academic and the general-purpose style.
struct Reading {
  std::string what, hebrew, academic, simple;
};

// Outputs are matched to rows by index, so the program must answer each input line with one output
// line (or one explanation block) in this order. The first row expects an empty reading, which
// still counts as a line.
const std::vector<Reading> kReadings = {
    {"a paragraph mark standing alone is not read", "פ", "", ""},
    {"the divine name", "יְהוָה", "yhwh", "yhwh"},
    {"the divine name after a prefix", "לַיהוָה", "la-yhwh", "la-yhwh"},
    {"a dagesh after a vowel doubles; lost doubling of yod", "וַיְדַבֵּר", "wayədabbēr", "vayedabber"},
    {"a dagesh after a silent shewa is lene", "מַלְכּוֹ", "malkô", "malko"},
    {"a dagesh in the first letter is not doubled", "זֹּאת", "zōʾt", "zot"},
    {"a dagesh in the last letter is not doubled; a final shewa is silent", "אַתְּ", "ʾat", "at"},
    {"doubling, and qamets hatuf before maqaf", "מִכָּל־", "mikkol-", "mikkol-"},
    {"qamets hatuf before maqaf without dagesh", "וְכָל־", "wəkol-", "vekhol-"},
    {"meteg keeps qamets long", "כָּֽל־", "kāl-", "kal-"},
    {"qamets hatuf before hatef qamets", "אָהֳלוֹ", "ʾohŏlô", "oholo"},
    {"qamets hatuf in a closed syllable behind the accent", "וַיָּ֣קָם", "wayyāqom", "vayyaqom"},
    {"tsere with a bare yod", "בֵּית", "bêt", "bet"},
    {"final qamets with a bare he", "שָׁנָה", "šānâ", "shanah"},
    {"a bare yod after qamets is a consonant", "אֵלָיו", "ʾēlāyw", "elayw"},
    {"a bare yod before holem-waw starts the word", "יוֹסֵף", "yôsēp", "yosef"},
    {"waw with holem after a vowel", "עָוֹן", "ʿāwōn", "avon"},
    {"waw with holem after a silent shewa", "מִצְוֹת", "miṣwōt", "mitsvot"},
    {"waw with dagesh after a vowel", "וַיְצַוּוּ", "wayəṣawwû", "vayetsavvu"},
    {"a shewa on the first letter is vocal", "נְאֻם", "nəʾum", "neum"},
    {"a shewa under a doubled letter is vocal", "דִּבְּרוּ", "dibbərû", "dibberu"},
    {"a shewa after a long vowel is vocal", "יֹשְׁבֵי", "yōšəbê", "yosheve"},
    {"a shewa after meteg is vocal", "הָֽיְתָה", "hāyətâ", "hayetah"},
    {"of two shewas the second is vocal", "יִשְׁמְעוּ", "yišməʿû", "yishmeu"},
    {"a shewa after a quiescent alef is vocal", "וַיֹּאמְרוּ", "wayyōʾmərû", "vayyomeru"},
    {"the lost doubling of yod after wayyiqtol's waw", "וַיְהִי", "wayəhî", "vayehi"},
    {"furtive patah under het", "רוּחַ", "rûaḥ", "ruakh"},
    {"furtive patah under ayin", "רָקִיעַ", "rāqîaʿ", "raqia"},
    {"furtive patah under a he with mappiq", "גָּבֹהַּ", "gābōah", "gavoah"},
    {"a long hireq under the accent", "עִ֖ם", "ʿīm", "im"},
    {"a long qibbuts under the accent", "וַיָּשֻׁ֖בוּ", "wayyāšūbû", "vayyashuvu"},
    {"a long hireq before a postpositive accent", "הַגּוֹיִם֙", "haggôyīm", "haggoyim"},
};

class ShippedRules : public ::testing::Test {
 protected:
  // Each test works on a fresh copy of the template database in its own temporary directory, so a
  // fill or a rules setting from one test never reaches another; a failed copy is reported, but
  // the test goes on.
  ShippedRules() { EXPECT_TRUE(platform::RealFiles().CopyFileOverwrite(TemplateDatabase(), Db())); }
  std::string Db() const { return dir_ / "db.db"; }
  ProcessResult Run(std::vector<std::string> arguments, const std::string& input) {
    // "--db" is put first so that every run, whatever its other arguments, uses this test's copy.
    arguments.insert(arguments.begin(), {"--db", Db()});
    return RunProgram("lorvanta-convert", arguments, input);
  }
  static std::string Words() {
    std::string text;
    // Each word ends with a newline, so the program sees one word per line in table order.
    for (const Reading& reading : kReadings) text += reading.hebrew + "\n";
    return text;
  }
  // The words as `arguments` give them, one a line.
  std::vector<std::string> Converted(const std::vector<std::string>& arguments) {
    const ProcessResult run = Run(arguments, Words());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> words;
    // Only newline-ended lines are kept, and empty ones are kept too: "a\n\nb" gives "a" and "",
    // and the unterminated "b" is dropped.
    for (size_t at = 0, end; (end = run.out.find('\n', at)) != std::string::npos; at = end + 1)
      words.push_back(run.out.substr(at, end - at));
    return words;
  }
  // Each word's explanation: its lines, the result line "  = ..." last.
  std::vector<std::string> Explained() {
    const ProcessResult run = Run({"--explain"}, Words());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> words;
    std::string word;
    for (size_t at = 0, end; (end = run.out.find('\n', at)) != std::string::npos; at = end + 1) {
      // Each line is kept with its newline (end - at + 1), so a block can later be checked with
      // starts_with and ends_with on whole lines.
      word += run.out.substr(at, end - at + 1);
      // A line that starts with "  = " closes the current word's block; std::exchange hands the
      // block over and empties the buffer for the next word, and lines after the last result line
      // are dropped.
      if (run.out.compare(at, 4, "  = ") == 0) words.push_back(std::exchange(word, ""));
    }
    return words;
  }
  // With `eachNeedsARule`, every word also reads otherwise sign by sign.
  void ExpectReadings(const std::string& scheme, std::string Reading::*expected,
                      bool eachNeedsARule) {
    // The fill run collects the words and fills the table from the named scheme. Its output must
    // report the scheme's context rules as stored; otherwise the readings below would not exercise
    // them.
    const ProcessResult fill = Run({"--collect", "--fill", scheme}, Words());
    ASSERT_EQ(fill.exitCode, 0) << fill.out << fill.err;
    ASSERT_NE(fill.out.find("context rules stored: " + scheme), std::string::npos) << fill.out;
    const std::vector<std::string> converted = Converted({});
    const std::vector<std::string> explained = Explained();
    ASSERT_EQ(converted.size(), kReadings.size());
    ASSERT_EQ(explained.size(), kReadings.size());
    // This run has no input, and the next run passes no arguments, yet it is expected to read sign
    // by sign, so the setting must persist between runs on this database.
    ASSERT_EQ(Run({"--rules", "off"}, "").exitCode, 0);
    const std::vector<std::string> signBySign = Converted({});
    ASSERT_EQ(signBySign.size(), kReadings.size());
    for (size_t i = 0; i < kReadings.size(); ++i) {
      const Reading& reading = kReadings[i];
      EXPECT_EQ(converted[i], reading.*expected) << reading.what << ": " << reading.hebrew;
      EXPECT_TRUE(explained[i].starts_with(reading.hebrew + "\n")) << explained[i];
      // The explanation must open with the word itself and close with the same reading that the
      // plain conversion gave.
      EXPECT_TRUE(explained[i].ends_with("  = " + reading.*expected + "\n")) << explained[i];
      if (!eachNeedsARule) continue;
      // An arrow in the explanation shows that a rule acted. Together with a different
      // sign-by-sign reading, it proves that the row depends on a rule.
      EXPECT_NE(explained[i].find(" \u2192 "), std::string::npos) << explained[i];
      EXPECT_NE(signBySign[i], reading.*expected) << reading.what << ": no rule needed";
    }
  }
  // This is the fixture's only member, so it exists before the constructor body copies the
  // database into it, and it is removed with the fixture.
  TempDir dir_;
};

TEST_F(ShippedRules, TheAcademicSchemesRulesReadEachWordAsTheStyleWritesIt) {
  ExpectReadings("sbl-academic", &Reading::academic, true);
}

TEST_F(ShippedRules, TheGeneralPurposeSchemesRulesReadEachWordAsTheStyleWritesIt) {
  // With false, only the readings and the explanation's first and last lines are checked for this
  // style.
  ExpectReadings("sbl-simple", &Reading::simple, false);
}

}  // namespace
