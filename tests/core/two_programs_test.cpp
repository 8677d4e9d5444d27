// Two programs on one database file: what one hands out or stores, the other
// never hands out or stores again.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "mapping/table_files.h"
#include "support/database_fixture.h"
#include "support/process.h"
#include "support/temp_dir.h"

namespace {

const std::string kAdded = " : Deze waarde is toegevoegd";

// Lines `first` to `last` (1-based) of Genesis, in a file of their own.
std::string GenesisLines(const std::string& path, int first, int last) {
  std::ifstream in(kGenesis);
  std::ostringstream part;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number)
    if (number >= first && number <= last) part << line << '\n';
  WriteFile(path, part.str());
  return path;
}

std::set<std::string> AddedSigns(const std::string& output) {
  std::set<std::string> signs;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);)
    if (line.ends_with(kAdded)) signs.insert(line.substr(0, line.size() - kAdded.size()));
  return signs;
}

class TwoPrograms : public ::testing::Test {
 protected:
  TwoPrograms() { EXPECT_TRUE(platform::RealFiles().CopyFileOverwrite(TemplateDatabase(), Db())); }
  std::string Db() const { return dir_ / "db.db"; }
  TempDir dir_;
};

TEST_F(TwoPrograms, CollectingOverlappingTextsAtOnceStoresEverySignOnce) {
  const std::string first = GenesisLines(dir_ / "first.txt", 1, 900);
  const std::string second = GenesisLines(dir_ / "second.txt", 400, 1533);
  ProcessResult results[2];
  std::thread one([&] {
    results[0] = RunProgram("lorvanta-convert", {"--db", Db(), "--collect", first});
  });
  std::thread other([&] {
    results[1] = RunProgram("lorvanta-convert", {"--db", Db(), "--collect", second});
  });
  one.join();
  other.join();
  for (const ProcessResult& result : results) {
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
  }
  const std::set<std::string> byFirst = AddedSigns(results[0].out),
                              bySecond = AddedSigns(results[1].out);
  SqlProbe db(Db());
  for (const std::set<std::string>* added : {&byFirst, &bySecond})
    for (const std::string& sign : *added)
      EXPECT_EQ(db.Value("select count(*) from Items where itm_HebrSign = '" + sign + "'"), "1")
          << sign;
  std::set<std::string> both;
  std::set_intersection(byFirst.begin(), byFirst.end(), bySecond.begin(), bySecond.end(),
                        std::inserter(both, both.begin()));
  EXPECT_TRUE(both.empty()) << both.size() << " signs reported added by both programs";
  EXPECT_EQ(db.Rows("select count(*), count(distinct itm_HebrSign), count(distinct _id), "
                    "count(distinct pkey) from Items"),
            (std::vector<std::vector<std::string>>{{"3020", "3020", "3020", "3020"}}));
  EXPECT_EQ(byFirst.size() + bySecond.size(), 3020u);
  EXPECT_EQ(db.Value("select (select LtsteWrde from SleutelWaarden where NmTabel = 'SQLQryItems') "
                     ">= max(_id) from Items"),
            "1");
}

TEST_F(TwoPrograms, TheWindowGoesOnFromTheConvertersCounterAndSigns) {
  ScriptedDialogs dialogs;
  const TestContext context(dialogs);
  TDatModMain window(Db(), context);  // the window's data module, open all along
  window.InitTables();
  std::vector<std::string> messages;
  const auto collect = [&](std::string_view text) {
    mapping::CollectSignsOfText(
        window, text,
        {[&](std::string_view lines) {
           for (size_t end; (end = lines.find('\n')) != std::string_view::npos;
                lines.remove_prefix(end + 1))
             messages.emplace_back(lines.substr(0, end));
         },
         [&](const std::string& line) { messages.push_back(line); }},
        {[](std::uint64_t, std::uint64_t) { return true; }, [](std::uint64_t, std::uint64_t) {}});
  };
  collect("\xD7\x90\xD6\xB8");
  const ProcessResult converter = RunProgram(
      "lorvanta-convert", {"--db", Db(), "--collect", GenesisLines(dir_ / "part.txt", 1, 5)});
  ASSERT_EQ(converter.exitCode, 0) << converter.err;
  ASSERT_EQ(AddedSigns(converter.out).count("\xD7\x91\xD6\xBC\xD6\xB0"), 1u);  // bet, dagesh, sheva
  collect("\xD7\x91\xD6\xBC\xD6\xB0 \xD7\xA9\xD7\x81\xD6\xB8");
  EXPECT_EQ(messages.back().substr(messages.back().find(" : ")), " : Deze waarde is toegevoegd");
  EXPECT_EQ(messages[messages.size() - 2].substr(messages[messages.size() - 2].find(" : ")),
            " : Deze waarde bestaat al");  // the converter stored it meanwhile
  SqlProbe db(Db());
  EXPECT_EQ(db.Value("select count(*) - count(distinct itm_HebrSign) from Items"), "0");
  EXPECT_EQ(db.Value("select count(*) - count(distinct _id) from Items"), "0");
  EXPECT_EQ(db.Value("select (select LtsteWrde from SleutelWaarden where NmTabel = 'SQLQryItems') "
                     "= max(_id) from Items"),
            "1");
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(TwoPrograms, TheWindowNeverRevertsWhatTheConverterSaved) {
  InsertSigns(Db(), {"\xD7\x90", "\xD7\x91"});  // alef, bet
  const auto converterRenders = [&](const std::string& rendering) {
    WriteFile(dir_ / "table.tsv", "\xD7\x91\t" + rendering + "\t\\N\t\\N\t\\N\t\\N\n");
    const ProcessResult converter = RunProgram(
        "lorvanta-convert", {"--db", Db(), "--import-table", dir_ / "table.tsv", "--replace"});
    ASSERT_EQ(converter.exitCode, 0) << converter.err;
    ASSERT_EQ(converter.out, "\xD7\x91 : Deze waarde is vervangen\n");
  };
  ScriptedDialogs dialogs;
  const TestContext context(dialogs);
  TDatModMain window(Db(), context);  // its rows read before the converter runs
  window.InitTables();
  dataset::Query& items = window.SQLQryItems;
  ASSERT_TRUE(items.Locate("itm_HebrSign", std::string("\xD7\x91")));
  SqlProbe db(Db());
  const std::string bet = "select itm_PhoneticSign, itm_Title from Items where _id = 20";

  converterRenders("FROM_CONVERTER");
  items.Edit();  // the window changes another column: the converter's rendering stays
  items.FieldByName("itm_Title").SetAsString("from the window");
  items.Post();
  EXPECT_EQ(db.Rows(bet),
            (std::vector<std::vector<std::string>>{{"FROM_CONVERTER", "from the window"}}));
  EXPECT_EQ(window.SQLQryItemsitm_PhoneticSign.AsString(), "FROM_CONVERTER");
  EXPECT_TRUE(dialogs.shown.empty());

  converterRenders("AGAIN");
  items.Edit();  // the rendering the window shows is older than the converter's: refused
  window.SQLQryItemsitm_PhoneticSign.SetAsString("STALE");
  items.Post();
  EXPECT_EQ(db.Rows(bet), (std::vector<std::vector<std::string>>{{"AGAIN", "from the window"}}));
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_NE(dialogs.Messages()[0].find("Row \"\xD7\x91\" of Items was changed by another program"),
            std::string::npos)
      << dialogs.Messages()[0];
  EXPECT_EQ(window.SQLQryItemsitm_PhoneticSign.AsString(), "STALE");  // kept, not written
  EXPECT_NE(dialogs.Messages()[0].find("itm_PhoneticSign now holds \"AGAIN\""), std::string::npos);
  EXPECT_EQ(window.SQLQryItemsitm_HebrSign.AsString(), "\xD7\x91");  // still the current row
  items.Cancel();
  EXPECT_EQ(window.SQLQryItemsitm_PhoneticSign.AsString(), "AGAIN");
}

}  // namespace
