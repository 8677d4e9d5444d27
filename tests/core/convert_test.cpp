#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "common/text_codec.h"
#include "engine/transliteration.h"
#include "support/database_fixture.h"
#include "support/process.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const std::string kGenesis = std::string(LORVANTA_CORPUS_DIR) + "/genesis.txt";

class Converter : public ::testing::Test {
 protected:
  Converter() { EXPECT_TRUE(platform::RealFiles().CopyFileOverwrite(TemplateDatabase(), Db())); }
  std::string Db() const { return dir_ / "db.db"; }
  ProcessResult Run(std::vector<std::string> arguments, const std::string& input = "") {
    return RunProgram("lorvanta-convert", arguments, input);
  }
  static size_t Lines(const std::string& text) { return size_t(std::count(text.begin(), text.end(), '\n')); }
  TempDir dir_;
};

TEST_F(Converter, CollectingGenesisAddsEachDistinctSignOnce) {
  const ProcessResult first = Run({"--db", Db(), "--collect", kGenesis});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(first.err, "");
  EXPECT_TRUE(first.out.starts_with("Bezig met Invoeren....\n"));
  EXPECT_TRUE(first.out.ends_with("Invoeren afgerond\n"));
  EXPECT_EQ(Lines(first.out), 78161u + 2);
  SqlProbe db(Db());
  EXPECT_EQ(db.Rows("select count(*), min(_id), max(_id), count(distinct pkey), count(distinct itm_HebrSign) from Items"),
            (std::vector<std::vector<std::string>>{{"3020", "10", "30200", "3020", "3020"}}));
  EXPECT_EQ(db.Value("select count(*) from Items where itm_PhoneticSign <> '%'"), "0");

  const ProcessResult again = Run({"--db", Db(), "--collect", kGenesis});
  ASSERT_EQ(again.exitCode, 0) << again.err;
  EXPECT_EQ(again.out.find("toegevoegd"), std::string::npos);
  EXPECT_EQ(db.Value("select count(*) from Items"), "3020");

  const ProcessResult converted = Run({"--db", Db(), kGenesis});
  ASSERT_EQ(converted.exitCode, 0) << converted.err;
  std::u16string rest;
  size_t placeholders = 0;
  for (char16_t c : Utf8ToUtf16(converted.out)) {
    if (c == u'%') ++placeholders;
    else rest += c;
  }
  EXPECT_EQ(placeholders, 78161u);  // every sign renders as "%"
  EXPECT_FALSE(engine::NeedsTable(rest)) << "only skip characters besides the placeholders";
}

TEST_F(Converter, ConvertsStandardInputThroughTheTable) {
  SqlProbe(Db()).Exec("insert into Items (_id, pkey, itm_HebrSign, itm_PhoneticSign) values "
                      "(10, 'k', '\xD7\x90', 'a'), (20, 'l', '\xD7\x91\xD6\xBC', 'b')");
  const ProcessResult result = Run({"--db", Db()}, "\xD7\x91\xD6\xBC\xD7\x90 \xD7\x92\r\n1.");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "ba #\r\n1.");
}

TEST_F(Converter, ProblemsEndTheRunWithOneLine) {
  WriteFile(dir_ / "garbage.db", std::string(4096, 'x'));
  WriteFile(dir_ / "empty.db", "");
  WriteFile(dir_ / "bad.txt", "ab\xD7");
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    std::string errorStart;
  } cases[] = {
      {{"--db", dir_ / "missing.db"}, 1, "lorvanta-convert: the database file does not exist: "},
      {{"--db", dir_ / "garbage.db"}, 1, "lorvanta-convert: cannot use the database "},
      {{"--db", dir_ / "empty.db"}, 1, "lorvanta-convert: cannot use the database "},
      {{"--db", Db(), dir_ / "bad.txt"}, 1, "lorvanta-convert: " + (dir_ / "bad.txt") + ": invalid UTF-8 at byte offset 2"},
      {{"--db", Db(), dir_ / "nothing.txt"}, 1, "lorvanta-convert: Cannot open file"},
      {{"--bogus"}, 2, "lorvanta-convert: unknown option --bogus"},
      {{"--db"}, 2, "lorvanta-convert: --db needs a file name"},
  };
  for (const Case& c : cases) {
    const ProcessResult result = Run(c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
    EXPECT_TRUE(result.err.starts_with(c.errorStart)) << result.err;
    EXPECT_EQ(Lines(result.err), 1u) << result.err;
    EXPECT_EQ(result.out, "");
  }
  EXPECT_FALSE(fs::exists(FsPath(dir_ / "missing.db")));
  EXPECT_EQ(fs::file_size(FsPath(dir_ / "empty.db")), 0u);
}

TEST_F(Converter, HelpExplainsTheOptions) {
  const ProcessResult result = Run({"--help"});
  EXPECT_EQ(result.exitCode, 0);
  for (const char* word : {"--db FILE", "--collect", "UTF-8", "DataBasePath", "exit status"})
    EXPECT_NE(result.out.find(word), std::string::npos) << word;
}

TEST_F(Converter, WithoutDbUsesTheProgramsOwnDatabaseAndCreatesNothing) {
  const std::string data = dir_ / "appdata";
  ScopedEnv appData("localappdata", data);
  ProcessResult result = Run({}, "x");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find(data + NativePath("/Harvelo/Lorvanta/DataBases/dbLorvanta.db")),
            std::string::npos)
      << result.err;
  EXPECT_FALSE(fs::exists(FsPath(data)));

  fs::create_directories(FsPath(data + NativePath("/Harvelo/Lorvanta/IniFiles")));
  WriteFile(data + NativePath("/Harvelo/Lorvanta/IniFiles/IniSettings.ini"),
            "DataBasePath=" + Db() + "\r\n");
  result = Run({}, "\xD7\x90");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "#");
}

}  // namespace
