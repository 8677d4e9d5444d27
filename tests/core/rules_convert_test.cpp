// Context rules through the real lorvanta-convert on real database files:
// --fill with a scheme of the user's that has rules beside it, --rules FILE
// and --rules off, --explain on a table of cases (one for each way a sign's
// reading depends on its word), a table without rules converting byte for
// byte as before, and rules that cannot be read refused with file, line and
// reason.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/database_fixture.h"
#include "support/process.h"
#include "support/temp_dir.h"

namespace {

// A scheme of the test's own, so that the cases do not move when the
// shipped schemes change: the academic renderings, a shewa silent.
const char* const kTestSchemeLines[] = {
    "letter\tא\t\\u02BE",
    "letter\tב\tb",
    "letter\tג\tg",
    "letter\tד\td",
    "letter\tה\th",
    "letter\tו\tw",
    "letter\tז\tz",
    "letter\tח\t\\u1E25",
    "letter\tט\t\\u1E6D",
    "letter\tי\ty",
    "letter\tך\tk",
    "letter\tכ\tk",
    "letter\tל\tl",
    "letter\tם\tm",
    "letter\tמ\tm",
    "letter\tן\tn",
    "letter\tנ\tn",
    "letter\tס\ts",
    "letter\tע\t\\u02BF",
    "letter\tף\tp",
    "letter\tפ\tp",
    "letter\tץ\t\\u1E63",
    "letter\tצ\t\\u1E63",
    "letter\tק\tq",
    "letter\tר\tr",
    "letter\tת\tt",
    "letter\tש\\u05C1\t\\u0161",
    "letter\tש\\u05C2\t\\u015B",
    "letter\tש\\u05C1\\u05BC\t\\u0161\\u0161",
    "letter\tב\\u05BC\tb",
    "letter\tג\\u05BC\tg",
    "letter\tד\\u05BC\td",
    "letter\tכ\\u05BC\tk",
    "letter\tפ\\u05BC\tp",
    "letter\tת\\u05BC\tt",
    "letter\tמ\\u05BC\tmm",
    "letter\tל\\u05BC\tll",
    "letter\tו\\u05BC\tww",
    "letter\tה\\u05BC\th",
    "letter\tש\t",
    "letter\tז\\u05BC\tzz",
    "letter\tט\\u05BC\t\\u1E6D\\u1E6D",
    "letter\tי\\u05BC\tyy",
    "letter\tנ\\u05BC\tnn",
    "letter\tס\\u05BC\tss",
    "letter\tצ\\u05BC\t\\u1E63\\u1E63",
    "letter\tק\\u05BC\tqq",
    "letter\tר\\u05BC\trr",
    "letter\tש\\u05C2\\u05BC\t\\u015B\\u015B",
    "letter\tך\\u05BC\tk",
    "letter\tף\\u05BC\tp",
    "letter\tן\\u05BC\tn",
    "letter\tא\\u05BC\t\\u02BE",
    "modifier\t\\u05BC\t",
    "modifier\t\\u05C1\t",
    "modifier\t\\u05C2\t",
    "vowel\t\\u05B0\t",
    "vowel\t\\u05B1\t\\u0115",
    "vowel\t\\u05B2\t\\u0103",
    "vowel\t\\u05B3\t\\u014F",
    "vowel\t\\u05B4\ti",
    "vowel\t\\u05B5\t\\u0113",
    "vowel\t\\u05B6\te",
    "vowel\t\\u05B7\ta",
    "vowel\t\\u05B8\t\\u0101",
    "vowel\t\\u05B9\t\\u014D",
    "vowel\t\\u05BA\t\\u014D",
    "vowel\t\\u05BB\tu",
    "sign\tו\\u05B9\t\\u00F4",
    "sign\tו\\u05BC\t\\u00FB",
    "sign\tי\t\\u0302",
    "silent\t\\u05BD\t",
    "silent\t\\u05C4\t",
    "punctuation\t\\u05BE\t-",
    "punctuation\t\\u05C0\t",
    "punctuation\t\\u05C3\t",
};

// Each fixed line is ended with a newline. Then one silent line with an empty rendering follows
// for every code point from 0x0591 through 0x05AF, which is 31 lines.
std::string TestScheme() {
  std::string text;
  for (const char* line : kTestSchemeLines) text += std::string(line) + "\n";
  for (int accent = 0x0591; accent <= 0x05AF; ++accent) {
    char code[8];
    // Four uppercase hex digits and the terminator fit the buffer; 0x0591 gives "0591".
    std::snprintf(code, sizeof code, "%04X", unsigned(accent));
    text += "silent\t\\u" + std::string(code) + "\t\n";
  }
  return text;
}

const std::string kTestRules = R"(# Rules of Hebrew reading, for the tests.

# Doubling first, so that the shewa rules see it.
when bgdkpt and dagesh and after vowel then double
when dagesh and first then single
# Vowel letters.
when tsere and next י and next bare then vowel "ê" and next silent
when qamets and next ה and next bare and next last then vowel "â" and next silent
when י and bare and previous patah then render "y"
when י and bare and previous qamets then render "y"
# Vocal or silent shewa.
when shewa and first then shewa vocal "ə"
when shewa and last then shewa silent
when shewa and doubled then shewa vocal "ə"
when shewa and previous meteg then shewa vocal "ə"
when shewa and after long vowel then shewa vocal "ə"
when shewa and previous short vowel then shewa silent
when shewa and previous silent shewa then shewa vocal "ə"
# Qamets hatuf.
when כ and qamets and before maqaf then vowel "o"
when qamets and next hatef qamets then vowel "o"
# Furtive patah.
when ח ע and patah and last then vowel before
when ה and mappiq and patah and last then vowel before
# A long hireq under the accent.
when hireq and accent and not next י then vowel "ī"
# The divine name, however pointed; a prefix before it takes a hyphen.
when ending יהוה and first then word "yhwh"
when ending יהוה and not first then ending "-yhwh"
)";

// what names the case in failure messages, hebrew is one input word, and expected is its
// conversion.
struct Reading {
  std::string what, hebrew, expected;
};

// Results of --explain are matched to these by position, so the order here is the order of the
// input lines.
const std::vector<Reading> kReadings = {
    {"tsere with a bare yod; a vocal shewa on the first letter", "בְּנֵי", "bənê"},
    {"final qamets with a bare he", "שָׁנָה", "šānâ"},
    {"a bare yod after qamets is a consonant", "אֲדֹנָי", "ʾădōnāy"},
    {"a shewa after a long vowel is vocal", "שֹׁמְרִים", "šōmərîm"},
    {"a shewa after meteg is vocal", "הָֽיְתָה", "hāyətâ"},
    {"of two shewas the second is vocal", "יִשְׁמְרוּ", "yišmərû"},
    {"a doubled letter; a shewa at the word's end is silent", "הַמֶּלֶךְ", "hammelek"},
    {"a dagesh after a vowel doubles", "מִכֹּל", "mikkōl"},
    {"never on the word's first letter", "כֹּל", "kōl"},
    {"the divine name", "יְהוָה", "yhwh"},
    {"the divine name after a prefix", "לַיהוָה", "la-yhwh"},
    {"qamets hatuf before a maqaf", "כָּל־", "kol-"},
    {"qamets hatuf before hatef qamets", "נָעֳמִי", "noʿŏmî"},
    {"furtive patah", "רוּחַ", "rûaḥ"},
    {"furtive patah under a he with mappiq", "גָּבֹהַּ", "gābōah"},
    {"a long hireq under the accent", "אִ֖ם", "ʾīm"},
};

// Each test gets its own temporary folder with a copy of the template database and the test scheme
// written into it. Rules named like the scheme, with .rules, sit beside it.
class RulesConvert : public ::testing::Test {
 protected:
  RulesConvert() {
    EXPECT_TRUE(platform::RealFiles().CopyFileOverwrite(TemplateDatabase(), Db()));
    WriteFile(Scheme(), TestScheme());
  }
  std::string Db() const { return dir_ / "db.db"; }
  std::string Scheme() const { return dir_ / "reading.tsv"; }
  std::string RulesBeside() const { return dir_ / "reading.rules"; }
  // --db is put first, so every run works on this test's copy of the database.
  ProcessResult Run(std::vector<std::string> arguments, const std::string& input = "") {
    arguments.insert(arguments.begin(), {"--db", Db()});
    return RunProgram("lorvanta-convert", arguments, input);
  }
  // The ContextRules settings rows: the text column holds where the rules came from and the memo
  // column holds their text. The list is empty when none are stored.
  std::vector<std::vector<std::string>> Stored() {
    return SqlProbe(Db()).Rows(
        "select stng_TextVal, stng_MemoVal from TheSettings where stng_Nm = 'ContextRules'");
  }
  static std::string Words() {
    std::string text;
    for (const Reading& reading : kReadings) text += reading.hebrew + "\n";
    return text;
  }
  // Drops one trailing newline, then keeps what follows the newline before that end. For "a\nb\n",
  // end is 3, the newline before it is at 1, and the result is "b". For text without a newline,
  // npos + 1 wraps to 0 and the length wraps to end, so the whole text is returned.
  static std::string LastLine(const std::string& text) {
    const size_t end = text.size() - (text.ends_with('\n') ? 1 : 0);
    return text.substr(text.rfind('\n', end - 1) + 1, end - text.rfind('\n', end - 1) - 1);
  }
  TempDir dir_;
};

TEST_F(RulesConvert, FillStoresTheSchemesRulesAndEveryWordReadsAsItsRulesSay) {
  // The rules are written beside the scheme before the fill, so the fill takes them along.
  WriteFile(RulesBeside(), kTestRules);
  const ProcessResult fill = Run({"--collect", "--fill", Scheme()}, Words());
  ASSERT_EQ(fill.exitCode, 0) << fill.out << fill.err;
  // The rules were read from reading.rules, yet they are stored and reported under the scheme's
  // path.
  EXPECT_EQ(LastLine(fill.out), "context rules stored: " + Scheme() + " (20 rules)");
  ASSERT_EQ(Stored(), (std::vector<std::vector<std::string>>{{Scheme(), kTestRules}}));

  const ProcessResult converted = Run({}, Words());
  ASSERT_EQ(converted.exitCode, 0) << converted.err;
  const ProcessResult explained = Run({"--explain"}, Words());
  ASSERT_EQ(explained.exitCode, 0) << explained.err;
  std::vector<std::string> results;
  // Every word's block in --explain ends with a line "  = result". The loop skips the 5 characters
  // of that marker and takes the rest of the line, one result per word in input order.
  for (size_t at = 0; (at = explained.out.find("\n  = ", at)) != std::string::npos;) {
    at += 5;
    results.push_back(explained.out.substr(at, explained.out.find('\n', at) - at));
  }
  std::string expected;
  ASSERT_EQ(results.size(), kReadings.size()) << explained.out;
  for (size_t i = 0; i < kReadings.size(); ++i) {
    EXPECT_EQ(results[i], kReadings[i].expected) << kReadings[i].what;
    expected += kReadings[i].expected + "\n";
  }
  // A plain conversion prints only the results, one per line, so it must equal the expected
  // readings joined.
  EXPECT_EQ(converted.out, expected);

  // One word in full: its signs with the table's renderings, the rules that
  // fired by their line in the stored rules, and the result.
  EXPECT_EQ(Run({"--explain"}, "בְּנֵי").out,
            "בְּנֵי\n"
            "  בְּ\tb\n"
            "  נֵ\tnē\n"
            "  י\t\\u0302\n"
            "  rule at line 5: no change\n"
            "  rule at line 12: בְּ b \u2192 bə\n"
            "  rule at line 7: נֵ nē \u2192 nê; י \\u0302 \u2192 (nothing)\n"
            "  = bənê\n");
}

TEST_F(RulesConvert, WithoutRulesATableConvertsByteForByteAsBeforeAndOffRemovesThem) {
  // No rules file lies beside the scheme here, so the table has no stored rules, and signBySign is
  // the conversion without them.
  ASSERT_EQ(Run({"--collect", "--fill", Scheme(), kGenesis}).exitCode, 0);
  const std::string signBySign = Run({kGenesis}).out;
  ASSERT_FALSE(signBySign.empty());

  // Rules that are all switched off go the rules' way and change no byte.
  std::string allOff;
  // Puts "off " before each line that starts with "when" and keeps comments and blank lines as
  // they are, so rule lines and their count stay the same.
  for (size_t at = 0, end; at < kTestRules.size(); at = end + 1) {
    end = kTestRules.find('\n', at);
    const std::string line = kTestRules.substr(at, end - at);
    allOff += (line.starts_with("when") ? "off " : "") + line + "\n";
  }
  WriteFile(dir_ / "off.rules", allOff);
  ProcessResult stored = Run({"--rules", dir_ / "off.rules"});
  ASSERT_EQ(stored.exitCode, 0) << stored.err;
  // All 20 rules are still counted, and the report adds how many are switched off.
  EXPECT_EQ(stored.out,
            "context rules stored: " + (dir_ / "off.rules") + " (20 rules, 20 switched off)\n");
  // Rules that are all switched off still take the rules' path, yet they must give exactly the
  // output of no rules.
  EXPECT_EQ(Run({kGenesis}).out, signBySign);

  WriteFile(dir_ / "on.rules", kTestRules);
  ASSERT_EQ(Run({"--rules", dir_ / "on.rules"}).exitCode, 0);
  // Storing the second file replaces the row of the first instead of adding one.
  ASSERT_EQ(Stored().size(), 1u);  // in place of the others
  EXPECT_NE(Run({kGenesis}).out, signBySign);

  // off removes the stored row. A second off only reports that there is nothing to remove.
  const ProcessResult off = Run({"--rules", "off"});
  EXPECT_EQ(off.exitCode, 0) << off.err;
  EXPECT_EQ(off.out, "context rules removed: the table converts sign by sign\n");
  EXPECT_TRUE(Stored().empty());
  EXPECT_EQ(Run({kGenesis}).out, signBySign);
  EXPECT_EQ(Run({"--rules", "off"}).out, "the table has no context rules\n");

  // A scheme without rules beside it fills, and leaves the table's rules.
  ASSERT_EQ(Run({"--rules", dir_ / "on.rules"}).exitCode, 0);
  // The scheme has no rules beside it, so the fill must leave the rules stored from on.rules. The
  // table was filled from this same scheme, so --replace finds every row already agreeing and
  // changes none.
  const ProcessResult fill = Run({"--fill", Scheme(), "--replace"});
  EXPECT_EQ(fill.exitCode, 0) << fill.err;
  EXPECT_EQ(LastLine(fill.out), "filled 0, kept 3020, could not compose 0");
  EXPECT_EQ(Stored(), (std::vector<std::vector<std::string>>{{dir_ / "on.rules", kTestRules}}));
}

TEST_F(RulesConvert, RulesThatCannotBeReadAreRefusedWithFileLineAndReasonAndNothingChanges) {
  ASSERT_EQ(Run({"--collect", "--fill", Scheme()}, Words()).exitCode, 0);
  WriteFile(dir_ / "good.rules", kTestRules);
  ASSERT_EQ(Run({"--rules", dir_ / "good.rules"}).exitCode, 0);
  // The raw bytes of the file, compared at the end to show that no refused command wrote anything.
  const std::string before = ReadFile(Db());

  const std::string bad = dir_ / "bad.rules";
  WriteFile(bad,
            "# fine\nwhen shewa then shewa silent\nwhen shewa and after vowle then double\n"
            "\nwhen ב then render\n");
  const ProcessResult refused = Run({"--rules", bad});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.err, "lorvanta-convert: " + bad +
                             ":3: unknown condition: \"after vowle\"\n"
                             "lorvanta-convert: " +
                             bad + ":5: \"render\" needs its text in double quotes\n");
  EXPECT_EQ(refused.out, "");

  // A scheme whose rules cannot be read fills nothing either.
  WriteFile(RulesBeside(), "when shewa then loud\n");
  // The unreadable rules beside the scheme make the whole fill fail with exit code 1, naming that
  // rules file.
  const ProcessResult fill = Run({"--fill", Scheme(), "--replace"});
  EXPECT_EQ(fill.exitCode, 1);
  EXPECT_EQ(fill.err, "lorvanta-convert: " + RulesBeside() + ":1: unknown action: \"loud\"\n");

  // Only the start of the message is checked, since the rest is the reason the file system gives.
  const ProcessResult missing = Run({"--rules", dir_ / "missing.rules"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_TRUE(missing.err.starts_with("lorvanta-convert: " + (dir_ / "missing.rules") +
                                      ": cannot read the rules: "))
      << missing.err;
  EXPECT_EQ(ReadFile(Db()), before);

  // Rules stored in the file that no longer read (changed in the settings
  // grid) stop a conversion with where they stand, instead of converting wrong.
  SqlProbe(Db()).Exec(
      "update TheSettings set stng_MemoVal = 'when shewa then shewa vocal' "
      "where stng_Nm = 'ContextRules'");
  const ProcessResult convert = Run({}, "בְּ");
  EXPECT_EQ(convert.exitCode, 1);
  EXPECT_EQ(convert.err, "lorvanta-convert: context rules of the table (" + (dir_ / "good.rules") +
                             "):1: \"shewa vocal\" needs its text in double quotes\n");
}

// Wrong combinations of options exit with 2, which is kept apart from the 1 given for input that
// cannot be read, and each message ends with a pointer to --help.
TEST_F(RulesConvert, RulesAndExplainGoWithWhatTheyNeedAndTheHelpSaysSo) {
  const struct {
    std::vector<std::string> arguments;
    std::string error;
  } wrong[] = {
      {{"--rules"}, "--rules needs a scheme, a file or off"},
      {{"--rules", "off", "--collect"}, "--rules goes alone"},
      {{"--fill", "sbl-academic", "--rules", "off"}, "--rules goes alone"},
      {{"--rules", "off", "text.txt"}, "no input FILE goes with this command: text.txt"},
      {{"--explain", "--collect"}, "--explain and --collect do not go together"},
      {{"--explain", "--replace"}, "--replace goes with --import-table or --fill"},
  };
  for (const auto& c : wrong) {
    const ProcessResult result = Run(c.arguments);
    EXPECT_EQ(result.exitCode, 2) << c.error;
    EXPECT_EQ(result.err, "lorvanta-convert: " + c.error + " (see --help)\n");
  }
  // The help must list both forms of --rules and --explain.
  const std::string help = RunProgram("lorvanta-convert", {"--help"}).out;
  for (const char* option : {"--rules SCHEME|FILE", "--rules off", "--explain"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
}

}  // namespace
