#include "mapping/sign_cleanup.h"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>

#include "common/unicode_codes.h"
#include "mapping/items_writer.h"
#include "platform/app_error.h"
#include "support/database_fixture.h"

namespace {

TEST(UnicodeCodes, ListsTheCodeUnitsInDecimalAndHex) {
  struct Case {
    std::u16string sign;
    std::string decimal, hex;
  } cases[] = {
      {u"\u05D0", "1488", "05D0"},
      {u"\u05E9\u05C1", "1513;1473", "05E9;05C1"},
      {u"\U0001F600", "55357;56832", "D83D;DE00"},  // two surrogate units
      {u"", "", ""},
      {u"\u0009a", "9;97", "0009;0061"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecimalCodeUnits(c.sign), c.decimal);
    EXPECT_EQ(HexCodeUnits(c.sign), c.hex);
  }
}

using namespace mapping;

// Hears every row the writer commits, as the undo history does.
class WrittenRows : public ItemsChangeListener {
 public:
  explicit WrittenRows(TDatModMain& module) : module_(module) { module_.itemsListener = this; }
  ~WrittenRows() override { module_.itemsListener = nullptr; }
  void RowChanged(const ItemsRowChange&) override { ++rows; }
  void StepBegins(const std::string&) override {}
  void StepEnds() override {}
  int rows = 0;

 private:
  TDatModMain& module_;
};

class SignCleanup : public DataModuleTest {
 protected:
  // Records the progress told.
  WalkProgress Watch() {
    return [this](int done, int total) {
      progress_.push_back(std::to_string(done) + "/" + std::to_string(total));
    };
  }
  static ItemsWriter::Sink Quiet() {
    return {[](std::string_view) {}, [](const std::string&) {}};
  }

  std::vector<std::string> progress_;
};

TEST_F(SignCleanup, PurifyStripsLineBreaksAndSpacesAndCountsRows) {
  InsertSigns(DbPath(),
              {"\xD7\x94\r\n", " \xD7\x90 ", "\xD7\x91", "\xD7\x92\t\xC2\xA0", "\xD7\x93  \r"});
  TDatModMain& module = Module();
  const WrittenRows written(module);
  ItemsWriter writer(module, Quiet());
  const PurifyCounts counts = PurifySigns(module, writer, Watch());
  EXPECT_EQ(counts.spaces, 2);
  EXPECT_EQ(counts.lineFeeds, 1);
  EXPECT_EQ(counts.carriageReturns, 2);
  EXPECT_EQ(StoredSigns(DbPath()), (std::vector<std::string>{"\xD7\x94", "\xD7\x90", "\xD7\x91",
                                                             "\xD7\x92\t\xC2\xA0", "\xD7\x93"}));
  EXPECT_TRUE(counts.leftAlone.empty());
  EXPECT_EQ(written.rows, 3);  // clean rows are not written
  EXPECT_EQ(progress_, (std::vector<std::string>{"1/5", "2/5", "3/5", "4/5", "5/5"}));
}

// A cleaned sign that would be empty, or the sign of a row already there or
// cleaned before it, would make a row no lookup can find: the row stays.
TEST_F(SignCleanup, PurifyLeavesRowsThatWouldBecomeEmptyOrAnotherRowsSign) {
  const std::string alef = "\xD7\x90", bet = "\xD7\x91";
  InsertSigns(DbPath(), {alef + " ", alef, " ", "\r\n", bet + "\r", bet + " ", " " + bet + "\n"});
  TDatModMain& module = Module();
  const WrittenRows written(module);
  ItemsWriter writer(module, Quiet());
  const PurifyCounts counts = PurifySigns(module, writer, Watch());
  EXPECT_EQ(StoredSigns(DbPath()),
            (std::vector<std::string>{alef + " ", alef, " ", "\r\n", bet + "\r", bet + " ", bet}));
  EXPECT_EQ(written.rows, 1);
  EXPECT_EQ(counts.spaces, 1);  // only the row that changed counts
  EXPECT_EQ(counts.lineFeeds, 1);
  EXPECT_EQ(counts.carriageReturns, 0);
  // In the query's order, by the signs' bytes: "\r\n", " ", " bet\n" (which becomes
  // bet), alef, "alef ", "bet\r", "bet ".
  const auto none = std::optional<std::int64_t>();
  std::vector<std::tuple<std::int64_t, std::string, std::string, std::optional<std::int64_t>>>
      leftAlone;
  for (const PurifyLeftAlone& row : counts.leftAlone)
    leftAlone.emplace_back(row.id, row.sign, row.cleaned, row.takenBy);
  EXPECT_EQ(leftAlone, (decltype(leftAlone){{40, "\r\n", "", none},
                                            {30, " ", "", none},
                                            {10, alef + " ", alef, 20},
                                            {50, bet + "\r", bet, 70},
                                            {60, bet + " ", bet, 70}}));
}

TEST_F(SignCleanup, UnicodeCodesFillBothColumnsOfEveryRow) {
  InsertSigns(DbPath(), {"\xD7\xA9\xD7\x81", "", "\xF0\x9F\x98\x80"});
  TDatModMain& module = Module();
  const WrittenRows written(module);
  ItemsWriter writer(module, Quiet());
  EXPECT_EQ(FillUnicodeCodes(module, writer, Watch()), 3);
  EXPECT_EQ(Probe().Rows("select itm_Nm, itm_KeyWords from Items order by _id"),
            (std::vector<std::vector<std::string>>{
                {"1513;1473", "05E9;05C1"}, {"", ""}, {"55357;56832", "D83D;DE00"}}));
  EXPECT_EQ(written.rows, 3);
  EXPECT_EQ(progress_.back(), "3/3");
  // Run again, every row is counted and none needs writing.
  EXPECT_EQ(FillUnicodeCodes(module, writer, nullptr), 3);
  EXPECT_EQ(written.rows, 3);
}

// A row another program changed after the rows were read keeps that
// program's work: the writer refuses it and names it; the others are written.
TEST_F(SignCleanup, ARowAnotherProgramChangedMeanwhileIsLeftAsItHoldsIt) {
  InsertSigns(DbPath(), {"\xD7\x90 ", "\xD7\x91 "});
  TDatModMain& module = Module();
  std::string lines;
  ItemsWriter writer(module,
                     {[&](std::string_view text) { lines += text; }, [](const std::string&) {}});
  const PurifyCounts counts = PurifySigns(module, writer, [&](int done, int) {
    if (done == 1) Probe().Exec("update Items set itm_Title = 'theirs' where _id = 20");
  });
  EXPECT_EQ(counts.spaces, 2);
  EXPECT_EQ(StoredSigns(DbPath()), (std::vector<std::string>{"\xD7\x90", "\xD7\x91 "}));
  EXPECT_EQ(Probe().Value("select itm_Title from Items where _id = 20"), "theirs");
  EXPECT_NE(lines.find("\xD7\x91  : another program changed this row since"), std::string::npos)
      << lines;
}

// The cleaned sign of a row can be stored by another program after the
// rows were read: the row then stays as it is, so that no two rows hold one
// sign, and is named; where that program changed the row itself, it is
// named as changed.
TEST_F(SignCleanup, ACleanedSignAnotherProgramStoredMeanwhileLeavesTheRowAsItIs) {
  const std::string alef = "\xD7\x90", bet = "\xD7\x91";
  struct Case {
    std::string theirChange, line;
  } cases[] = {
      {"insert into Items (_id, pkey, itm_HebrSign) values (90, 'theirs', '" + bet + "')",
       bet + "  : another row holds the new sign by now; this row was left as the database holds "
             "it\n"},
      {"update Items set itm_HebrSign = '" + bet + "' where _id = 20",
       bet + "  : another program changed this row since; it was left as the file holds it\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.theirChange);
    EndRun();  // the next module reads the rows anew
    Probe().Exec("delete from Items");
    InsertSigns(DbPath(), {alef + " ", bet + " "});
    TDatModMain& module = Module();
    std::string lines;
    ItemsWriter writer(module,
                       {[&](std::string_view text) { lines += text; }, [](const std::string&) {}});
    PurifySigns(module, writer, [&](int done, int) {
      if (done == 1) Probe().Exec(c.theirChange);
    });
    writer.Commit();
    EXPECT_EQ(lines, alef + "  : Deze waarde is vervangen\n" + c.line);
    EXPECT_EQ(Probe().Value("select count(*) from Items where itm_HebrSign = '" + bet + "'"), "1");
    EXPECT_EQ(Probe().Value("select itm_HebrSign from Items where _id = 10"), alef);
  }
}

TEST_F(SignCleanup, EmptyTableGivesZeroCounts) {
  TDatModMain& module = Module();
  ItemsWriter writer(module, Quiet());
  const PurifyCounts counts = PurifySigns(module, writer, nullptr);
  EXPECT_EQ(counts.spaces + counts.lineFeeds + counts.carriageReturns, 0);
  EXPECT_EQ(FillUnicodeCodes(module, writer, nullptr), 0);
}

// The writer stops at its first write once the module refuses writes, with
// the module's reason; what it committed before stays.
TEST_F(SignCleanup, AnErrorEndsTheWalkAndLeavesEarlierRowsWritten) {
  InsertSigns(DbPath(), {"a", "b", "c"});
  TDatModMain& module = Module();
  ItemsWriter writer(module, Quiet());
  EXPECT_EQ(FillUnicodeCodes(module, writer, nullptr), 3);
  Probe().Exec("update Items set itm_HebrSign = itm_HebrSign || 'x'");
  module.RefuseWrites("stopped");
  ItemsWriter stopped(module, Quiet());
  try {
    FillUnicodeCodes(module, stopped, nullptr);
    FAIL() << "a refused write went unnoticed";
  } catch (const WriteFailed& error) {
    EXPECT_STREQ(error.what(), "stopped");
  }
  EXPECT_EQ(Probe().Value("select group_concat(itm_Nm, ' ') from Items"), "97 98 99");
}

}  // namespace
