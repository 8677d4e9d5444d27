// lorvanta-convert speaks the language its locale asks for; LC_ALL=C gives
// the program's own lines, which scripts can rely on.
#include <gtest/gtest.h>

#include "support/database_fixture.h"
#include "support/process.h"
#include "support/temp_dir.h"

namespace {

const std::string kAlef = "\xD7\x90";
const std::string kBet = "\xD7\x91";

// One locale setup: values for LC_ALL, LC_MESSAGES and LANG, each handed to ScopedEnv, and whether
// English lines are expected rather than the program's own.
struct Locale {
  const char* name;
  std::optional<std::string> all, messages, lang;
  bool english;
};

// Two setups ask for English, one of them through LC_MESSAGES over a Dutch LANG. Two give the
// program's own lines: C through LC_ALL over an English LANG, and C.UTF-8.
const Locale kLocales[] = {
    {"LANG=en_US.UTF-8", std::nullopt, std::nullopt, "en_US.UTF-8", true},
    {"LC_MESSAGES=en_GB.UTF-8", std::nullopt, "en_GB.UTF-8", "nl_NL.UTF-8", true},
    {"LC_ALL=C over LANG=en_US.UTF-8", "C", std::nullopt, "en_US.UTF-8", false},
    {"LANG=C.UTF-8", std::nullopt, std::nullopt, "C.UTF-8", false},
};

// gtest uses this to print the parameter as its name in failure messages.
void PrintTo(const Locale& locale, std::ostream* out) {
  *out << locale.name;
}

class ConverterLanguage : public ::testing::TestWithParam<Locale> {
 protected:
  void SetUp() override {
#ifndef LORVANTA_TRANSLATIONS
    // Without translations in the build, the English setups are skipped, while the program's own
    // lines are tested in every build.
    if (GetParam().english) GTEST_SKIP() << "this build has no translations";
#endif
    // Each test starts from a fresh copy of the template database.
    ASSERT_TRUE(platform::RealFiles().CopyFileOverwrite(TemplateDatabase(), Db()));
  }
  std::string Db() const {
    return dir_ / "db.db";
  }
  // The English line or the program's own one, as the locale asks.
  static std::string Said(const std::string& english, const std::string& own) {
    return GetParam().english ? english : own;
  }
  ProcessResult Run(const std::vector<std::string>& arguments, const std::string& input = "") {
    return RunProgram("lorvanta-convert", arguments, input);
  }

  TempDir dir_;
  // The three ScopedEnv members hold the parameter's values for the fixture's lifetime.
  ScopedEnv all_{"LC_ALL", GetParam().all};
  ScopedEnv messages_{"LC_MESSAGES", GetParam().messages};
  ScopedEnv lang_{"LANG", GetParam().lang};
};

TEST_P(ConverterLanguage, MessageLinesAddedAlreadyThereAndReplaced) {
  const std::string added = Said(" : added", " : Deze waarde is toegevoegd");
  const std::string there = Said(" : already there", " : Deze waarde bestaat al");
  const std::string begin = Said("Collecting...", "Bezig met Invoeren....") + "\n";
  const std::string end = Said("Collect done", "Invoeren afgerond") + "\n";
  // Collecting alef and bet into a fresh database adds both; collecting alef again reports it as
  // already there.
  const ProcessResult first = Run({"--db", Db(), "--collect"}, kAlef + " " + kBet);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(first.out, begin + kAlef + added + "\n" + kBet + added + "\n" + end);
  EXPECT_EQ(first.err, "");
  const ProcessResult again = Run({"--db", Db(), "--collect"}, kAlef);
  EXPECT_EQ(again.out, begin + kAlef + there + "\n" + end);

  WriteFile(dir_ / "table.tsv", kAlef + "\ta\t\t\t\t\n" + kBet + "\t\\N\t\t\t\t\n");
  const ProcessResult imported =
      Run({"--db", Db(), "--import-table", dir_ / "table.tsv", "--replace"});
  EXPECT_EQ(imported.exitCode, 0) << imported.err;
  EXPECT_EQ(imported.out, kAlef + Said(" : replaced", " : Deze waarde is vervangen") + "\n" + kBet +
                              Said(" : replaced", " : Deze waarde is vervangen") + "\n");
  // The warning on stderr is the same in every setup, unlike the lines on stdout.
  EXPECT_EQ(imported.err, "lorvanta-convert: " + (dir_ / "table.tsv") +
                              ", line 2: the rendering is \\N (NULL): the sign converts to "
                              "nothing until it gets one (kept)\n");
}

TEST_P(ConverterLanguage, ErrorsAndHelp) {
  // Conflicting options end with exit code 2, and the error lines are the same in every setup.
  const ProcessResult wrong = Run({"--collect", "--report"});
  EXPECT_EQ(wrong.exitCode, 2);
  EXPECT_EQ(wrong.err,
            "lorvanta-convert: --collect and --report do not go together (see --help)\n");
  const ProcessResult missing = Run({"--db", dir_ / "missing.db"}, kAlef);
  EXPECT_EQ(missing.err,
            "lorvanta-convert: the database file does not exist: " + (dir_ / "missing.db") + "\n");
  const std::string help = Run({"--help"}).out;
  EXPECT_NE(help.find(Said("every\n                   \"added\" line names a stored row",
                           "every\n                   \"toegevoegd\" line names a stored row")),
            std::string::npos);
  // Only the English help mentions LC_ALL=C.
  EXPECT_EQ(help.find("LC_ALL=C") != std::string::npos, GetParam().english)
      << "the English help tells scripts how to get the program's own lines";
}

INSTANTIATE_TEST_SUITE_P(Locales, ConverterLanguage, ::testing::ValuesIn(kLocales),
                         [](const ::testing::TestParamInfo<Locale>& info) {
                           // Test names keep only the letters and digits of the setup's name, as
                           // gtest allows, so LANG=en_US.UTF-8 becomes LANGenUSUTF8.
                           std::string name;
                           for (const char c : std::string(info.param.name))
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name;
                         });

}  // namespace
