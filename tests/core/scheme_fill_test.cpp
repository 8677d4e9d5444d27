// lorvanta-convert --fill and --collect --fill as a user runs them, on real
// database files with the shipped schemes and a user's own copy: the
// handbook's tables row by row, Genesis, what is kept, what cannot be
// composed, and the round trip of a filled table through the exchange file.
#include <gtest/gtest.h>

#include <vector>

#include "common/ZL_Conversie.h"
#include "mapping/scheme.h"
#include "platform/environment.h"
#include "support/database_fixture.h"
#include "support/process.h"
#include "support/temp_dir.h"

namespace {

// A row of the SBL Handbook's tables: the Hebrew, the handbook's
// transliteration, and where one rendering per sign cannot follow it, what
// the scheme gives instead (docs/schemes.md says why).
struct HandbookRow {
  std::string hebrew, handbook, scheme;
};

const std::vector<HandbookRow> kAcademicRows = {
    // Consonants, each with patah.
    {"אַ", "ʾa", ""},
    {"בַּ", "ba", ""},
    {"בַ", "ba", ""},
    {"גַ", "ga", ""},
    {"דַ", "da", ""},
    {"הַ", "ha", ""},
    {"וַ", "wa", ""},
    {"זַ", "za", ""},
    {"חַ", "ḥa", ""},
    {"טַ", "ṭa", ""},
    {"יַ", "ya", ""},
    {"כַּ", "ka", ""},
    {"כַ", "ka", ""},
    {"לַ", "la", ""},
    {"מַ", "ma", ""},
    {"נַ", "na", ""},
    {"סַ", "sa", ""},
    {"עַ", "ʿa", ""},
    {"פַּ", "pa", ""},
    {"פַ", "pa", ""},
    {"צַ", "ṣa", ""},
    {"קַ", "qa", ""},
    {"רַ", "ra", ""},
    {"שַׂ", "śa", ""},
    {"שַׁ", "ša", ""},
    {"תַּ", "ta", ""},
    {"תַ", "ta", ""},
    {"ךָ", "kā", ""},
    {"ם", "m", ""},
    {"ן", "n", ""},
    {"ף", "p", ""},
    {"ץ", "ṣ", ""},
    // Vowels, on bet.
    {"בַ", "ba", ""},
    {"בָ", "bā", ""},
    {"בָה", "bâ", "bāh"},           // the he is a sign of its own
    {"בָיו", "bāyw", "bā\u0302w"},  // a yod without vowel is read as a vowel letter
    {"בֶ", "be", ""},
    {"בֵ", "bē", ""},
    {"בֵי", "bê", "bē\u0302"},  // the yod cannot take the macron off the tsere
    {"בֶי", "bê", ""},
    {"בִ", "bi", ""},
    {"בִי", "bî", ""},
    {"בָ", "bo", "bā"},  // qamets hatuf: the syllable decides
    {"בֹ", "bō", ""},
    {"בוֹ", "bô", ""},
    {"בֻ", "bu", ""},
    {"בוּ", "bû", ""},
    {"בֲ", "bă", ""},
    {"בֱ", "bĕ", ""},
    {"בֳ", "bŏ", ""},
    {"בְּ", "bə", ""},
    {"בֶה", "bê", "beh"},
    {"בֵה", "bê", "bēh"},
    {"בֹה", "bô", "bōh"},
    // Doubling, furtive patah, maqaf.
    {"הַמַּיִם", "hammayim", ""},
    {"רוּחַ", "rûaḥ", "rûḥa"},  // furtive patah is read before its letter
    {"כָּל־", "kol-", ""},
};

const std::vector<HandbookRow> kSimpleRows = {
    {"אַ", "a", ""},      {"בַּ", "ba", ""},  {"בַ", "va", ""},   {"גַ", "ga", ""},
    {"דַ", "da", ""},     {"הַ", "ha", ""},  {"וַ", "va", ""},   {"זַ", "za", ""},
    {"חַ", "kha", ""},    {"טַ", "ta", ""},  {"יַ", "ya", ""},   {"כַּ", "ka", ""},
    {"כַ", "kha", ""},    {"לַ", "la", ""},  {"מַ", "ma", ""},   {"נַ", "na", ""},
    {"סַ", "sa", ""},     {"עַ", "a", ""},   {"פַּ", "pa", ""},   {"פַ", "fa", ""},
    {"צַ", "tsa", ""},    {"קַ", "qa", ""},  {"רַ", "ra", ""},   {"שַׂ", "sa", ""},
    {"שַׁ", "sha", ""},    {"תַ", "ta", ""},  {"ךָ", "kha", ""},  {"ף", "f", ""},
    {"ץ", "ts", ""},     {"בַ", "va", ""},  {"בָ", "va", ""},   {"בָה", "vah", ""},
    {"בֲ", "va", ""},     {"בֶ", "ve", ""},  {"בֵ", "ve", ""},   {"בֱ", "ve", ""},
    {"בְּ", "be", ""},     {"בִ", "vi", ""},  {"בִי", "vi", ""},  {"בֵי", "ve", ""},
    {"בֹ", "vo", ""},     {"בוֹ", "vo", ""}, {"בָ", "vo", "va"},  // qamets hatuf: the syllable decides
    {"בֳ", "vo", ""},     {"בֻ", "vu", ""},  {"בוּ", "vu", ""},  {"הַמַּיִם", "hammayim", ""},
    {"כָּל־", "kol-", ""},
};

const std::string kGenesisAcademic = "bərēʾšît bārāʾ ʾĕlōhîm ʾēt haššāmayim wəʾēt hāʾāreṣ\n";
const std::string kGenesisSimple = "bereshit bara elohim et hashamayim veet haarets\n";

std::string FirstLine(const std::string& text) {
  return text.substr(0, text.find('\n') + 1);
}

// A fill with a shipped scheme stores the rules beside it and says so on
// its last line: the output before that line.
std::string BeforeRulesStored(const std::string& out, const std::string& scheme) {
  const size_t last = out.size() < 2 ? 0 : out.rfind('\n', out.size() - 2) + 1;
  const std::string line = out.substr(last);
  EXPECT_TRUE(line.starts_with("context rules stored: " + scheme + " (") &&
              line.ends_with(" rules)\n"))
      << out;
  return out.substr(0, last);
}

class SchemeFill : public ::testing::Test {
 protected:
  SchemeFill() { EXPECT_TRUE(platform::RealFiles().CopyFileOverwrite(TemplateDatabase(), Db())); }
  std::string Db() const { return dir_ / "db.db"; }
  ProcessResult Run(std::vector<std::string> arguments, const std::string& input = "") {
    arguments.insert(arguments.begin(), {"--db", Db()});
    return RunProgram("lorvanta-convert", arguments, input);
  }
  // The renderings by sign, NULL as "NULL".
  std::vector<std::vector<std::string>> Renderings() {
    return SqlProbe(Db()).Rows(
        "select itm_HebrSign, coalesce(itm_PhoneticSign, 'NULL') from Items order by _id");
  }
  std::string ShippedScheme(const std::string& name) {
    return ReadFile(pathCombine(mapping::SchemeFolderIn(platform::ExecutableDir()), name + ".tsv"));
  }
  // Each row's Hebrew on a line of its own, collected with the scheme and converted.
  void ExpectRows(const std::string& scheme, const std::vector<HandbookRow>& rows) {
    std::string text, expected;
    for (const HandbookRow& row : rows) {
      text += row.hebrew + "\n";
      expected += (row.scheme.empty() ? row.handbook : row.scheme) + "\n";
    }
    const ProcessResult collect = Run({"--collect", "--fill", scheme}, text);
    ASSERT_EQ(collect.exitCode, 0) << collect.out << collect.err;
    // The table's own renderings, sign by sign, without the scheme's context rules.
    ASSERT_EQ(Run({"--rules", "off"}).exitCode, 0);
    const ProcessResult convert = Run({}, text);
    EXPECT_EQ(convert.out, expected);

    // The filled table is a scheme of the user's own in the exchange format.
    const std::string exported = Run({"--export-table"}).out;
    const std::string file = dir_ / "exported.tsv", copy = dir_ / "copy.db";
    WriteFile(file, exported);
    ASSERT_TRUE(platform::RealFiles().CopyFileOverwrite(TemplateDatabase(), copy));
    ASSERT_EQ(RunProgram("lorvanta-convert", {"--db", copy, "--import-table", file}).exitCode, 0);
    EXPECT_EQ(RunProgram("lorvanta-convert", {"--db", copy, "--export-table"}).out, exported);
    EXPECT_EQ(RunProgram("lorvanta-convert", {"--db", copy}, text).out, expected);
  }
  TempDir dir_;
};

TEST_F(SchemeFill, TheAcademicSchemeFollowsTheHandbooksTablesRowByRow) {
  ExpectRows("sbl-academic", kAcademicRows);
}

TEST_F(SchemeFill, TheGeneralPurposeSchemeFollowsTheHandbooksTablesRowByRow) {
  ExpectRows("sbl-simple", kSimpleRows);
}

TEST_F(SchemeFill, FillsOnlyRowsNobodyFilledInAndListsWhatItCannotCompose) {
  InsertSigns(Db(), {"בָּ", "רֵ", "א", "ש\u05C1", "ב\u034F", "מַ"});
  SqlProbe(Db()).Exec(
      "update Items set itm_PhoneticSign = case _id when 10 then '%' when 20 then '' "
      "when 30 then null when 40 then 'sh!' when 50 then '%' else 'mine' end");

  const ProcessResult fill = Run({"--fill", "sbl-academic"});
  EXPECT_EQ(fill.exitCode, 1) << fill.err;
  EXPECT_EQ(BeforeRulesStored(fill.out, "sbl-academic"),
            "could not compose ב\u034F (U+05D1 U+034F): not in the scheme: U+034F\n"
            "filled 3, kept 2, could not compose 1\n");
  const std::vector<std::vector<std::string>> expected = {
      {"בָּ", "bā"}, {"רֵ", "rē"}, {"א", "ʾ"}, {"ש\u05C1", "sh!"}, {"ב\u034F", "%"}, {"מַ", "mine"}};
  EXPECT_EQ(Renderings(), expected);

  const ProcessResult again = Run({"--fill", "sbl-academic"});
  EXPECT_EQ(BeforeRulesStored(again.out, "sbl-academic"),
            "could not compose ב\u034F (U+05D1 U+034F): not in the scheme: U+034F\n"
            "filled 0, kept 5, could not compose 1\n");
}

TEST_F(SchemeFill, ReplaceGivesEveryRowTheSchemesRendering) {
  InsertSigns(Db(), {"בָּ", "שׁ", "מַ"});
  SqlProbe(Db()).Exec(
      "update Items set itm_PhoneticSign = case _id when 10 then 'BA' "
      "when 20 then 'sh' else 'ma' end");
  const ProcessResult fill = Run({"--fill", "sbl-simple", "--replace"});
  EXPECT_EQ(fill.exitCode, 0) << fill.err;
  EXPECT_EQ(BeforeRulesStored(fill.out, "sbl-simple"),
            "filled 1, kept 2, could not compose 0\n");  // two already agree
  const std::vector<std::vector<std::string>> expected = {{"בָּ", "ba"}, {"שׁ", "sh"}, {"מַ", "ma"}};
  EXPECT_EQ(Renderings(), expected);

  const ProcessResult academic = Run({"--replace", "--fill", "sbl-academic"});
  EXPECT_EQ(BeforeRulesStored(academic.out, "sbl-academic"),
            "filled 2, kept 1, could not compose 0\n");
  const std::vector<std::vector<std::string>> replaced = {{"בָּ", "bā"}, {"שׁ", "š"}, {"מַ", "ma"}};
  EXPECT_EQ(Renderings(), replaced);
}

TEST_F(SchemeFill, AUsersChangedCopyOfASchemeIsUsedFromItsPath) {
  std::string scheme = ShippedScheme("sbl-simple");
  const std::string shin = "letter\tש\\u05C1\tsh\t";
  ASSERT_NE(scheme.find(shin), std::string::npos);
  scheme.replace(scheme.find(shin), shin.size(), "letter\tש\\u05C1\tsch\t");
  const std::string mine = dir_ / "mine.tsv";
  WriteFile(mine, scheme);

  InsertSigns(Db(), {"שָׁ"});
  const ProcessResult fill = Run({"--fill", mine});
  EXPECT_EQ(fill.exitCode, 0) << fill.err;
  EXPECT_EQ(Renderings(), (std::vector<std::vector<std::string>>{{"שָׁ", "scha"}}));
}

TEST_F(SchemeFill, ASchemeThatCannotBeReadChangesNothing) {
  InsertSigns(Db(), {"בָּ"});
  const std::string before = ReadFile(Db());
  WriteFile(dir_ / "bad.tsv", "letter\tב\tb\nvowel\t\\u05B8\n\nconsonant\tג\tg\n");
  const struct {
    std::vector<std::string> arguments;
    std::string error;
  } cases[] = {
      {{"--fill", "sbl-nothing"}, "lorvanta-convert: cannot read the scheme "},
      {{"--fill", dir_ / "bad.tsv"}, "lorvanta-convert: " + (dir_ / "bad.tsv") + ", line 4: "},
      {{"--collect", "--fill", dir_ / "bad.tsv"}, "lorvanta-convert: " + (dir_ / "bad.tsv")},
  };
  for (const auto& c : cases) {
    const ProcessResult run = Run(c.arguments, "גַ");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.starts_with(c.error)) << run.err;
    EXPECT_EQ(run.out, "");
  }
  EXPECT_TRUE(ReadFile(Db()) == before) << "a failed fill changed the database";
}

TEST_F(SchemeFill, FillGoesAloneOrWithCollect) {
  const struct {
    std::vector<std::string> arguments;
    std::string error;
  } cases[] = {
      {{"--fill"}, "--fill needs a scheme"},
      {{"--report", "--fill", "sbl-simple"}, "--fill goes alone or with --collect"},
      {{"--fill", "sbl-simple", "--export-table"}, "--fill goes alone or with --collect"},
      {{"--collect", "--fill", "sbl-simple", "--replace"},
       "--replace goes with --import-table or --fill"},
      {{"--fill", "sbl-simple", "genesis.txt"}, "no input FILE goes with this command"},
      {{"--collect", "--equivalent", "--fill", "sbl-simple"},
       "--collect --fill does not go with --equivalent"},
  };
  for (const auto& c : cases) {
    const ProcessResult run = Run(c.arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
  }
}

TEST_F(SchemeFill, CollectWithFillGivesOnlyNewSignsTheSchemesRendering) {
  InsertSigns(Db(), {"אֵ"});
  SqlProbe(Db()).Exec("update Items set itm_PhoneticSign = 'E'");
  SqlProbe(Db()).Exec("insert into SleutelWaarden (LtsteWrde, NmTabel) values (10, 'SQLQryItems')");
  const ProcessResult collect = Run({"--collect", "--fill", "sbl-academic"}, "אֵת אֵת\u034F\n");
  EXPECT_EQ(collect.exitCode, 1);
  EXPECT_EQ(BeforeRulesStored(collect.out, "sbl-academic"),
            "Bezig met Invoeren....\n"
            "אֵ : Deze waarde bestaat al\n"
            "ת : Deze waarde is toegevoegd\n"
            "אֵ : Deze waarde bestaat al\n"
            "could not compose ת\u034F (U+05EA U+034F): not in the scheme: U+034F\n"
            "ת\u034F : Deze waarde is toegevoegd\n"
            "Invoeren afgerond\n");
  const std::vector<std::vector<std::string>> expected = {{"אֵ", "E"}, {"ת", "t"}, {"ת\u034F", "%"}};
  EXPECT_EQ(Renderings(), expected);
}

// One collect of Genesis, the slow part, serves both schemes.
TEST_F(SchemeFill, GenesisFilledLeavesNoPlaceholderAndItsFirstVerseReadsAsDerived) {
  const ProcessResult collect = Run({"--collect", "--fill", "sbl-simple", kGenesis});
  EXPECT_EQ(collect.exitCode, 0);
  EXPECT_EQ(collect.out.find("could not compose"), std::string::npos);
  const auto placeholders = [this] {
    return SqlProbe(Db()).Value(
        "select count(*) from Items where itm_PhoneticSign = '%' or itm_PhoneticSign is null");
  };
  EXPECT_EQ(placeholders(), "0");
  EXPECT_EQ(FirstLine(Run({kGenesis}).out), kGenesisSimple);

  const ProcessResult fill = Run({"--fill", "sbl-academic", "--replace"});
  EXPECT_EQ(fill.exitCode, 0) << fill.out;
  EXPECT_TRUE(BeforeRulesStored(fill.out, "sbl-academic").ends_with(", could not compose 0\n"))
      << fill.out;
  EXPECT_EQ(placeholders(), "0");
  const ProcessResult convert = Run({kGenesis});
  EXPECT_EQ(FirstLine(convert.out), kGenesisAcademic);
  // Every circumflex that a bare yod adds after a vowel joins it, also
  // across the blocks the input is read in.
  for (const std::string vowel : {"i", "e", "u", "o", "a"})
    EXPECT_EQ(convert.out.find(vowel + "\u0302"), std::string::npos) << vowel;
  EXPECT_EQ(convert.out.find_first_of("#%"), std::string::npos);
}

}  // namespace
