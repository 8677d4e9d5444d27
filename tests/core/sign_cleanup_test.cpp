#include "data/sign_cleanup.h"

#include <gtest/gtest.h>

#include "common/unicode_codes.h"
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

class SignCleanup : public DataModuleTest {
 protected:
  // Counts the posts and records the progress told.
  WalkProgress Watch(TDatModMain& module) {
    module.SQLQryItems.AfterPost = [&](dataset::Query& q) {
      ++posts_;
      module.SQLQryItemsAfterPost(q);
    };
    return [this](int done, int total) {
      progress_.push_back(std::to_string(done) + "/" + std::to_string(total));
    };
  }

  int posts_ = 0;
  std::vector<std::string> progress_;
};

TEST_F(SignCleanup, PurifyStripsLineBreaksAndSpacesAndCountsRows) {
  InsertSigns(DbPath(), {"\r\n", " \xD7\x90 ", "\xD7\x91", "\xD7\x92\t\xC2\xA0", "\xD7\x93  \r"});
  TDatModMain& module = Module();
  const WalkProgress progress = Watch(module);
  const PurifyCounts counts = PurifySigns(module, progress);
  EXPECT_EQ(counts.spaces, 2);
  EXPECT_EQ(counts.lineFeeds, 1);
  EXPECT_EQ(counts.carriageReturns, 2);
  EXPECT_EQ(StoredSigns(DbPath()), (std::vector<std::string>{"", "\xD7\x90", "\xD7\x91",
                                                             "\xD7\x92\t\xC2\xA0", "\xD7\x93"}));
  EXPECT_EQ(posts_, 3);  // clean rows are not posted
  EXPECT_EQ(progress_, (std::vector<std::string>{"1/5", "2/5", "3/5", "4/5", "5/5"}));
  EXPECT_TRUE(module.SQLQryItems.Eof());
  EXPECT_EQ(module.SQLQryItems.RecNo(), 4);
}

TEST_F(SignCleanup, UnicodeCodesFillBothColumnsOfEveryRow) {
  InsertSigns(DbPath(), {"\xD7\xA9\xD7\x81", "", "\xF0\x9F\x98\x80"});
  TDatModMain& module = Module();
  const WalkProgress progress = Watch(module);
  EXPECT_EQ(FillUnicodeCodes(module, progress), 3);
  EXPECT_EQ(Probe().Rows("select itm_Nm, itm_KeyWords from Items order by _id"),
            (std::vector<std::vector<std::string>>{
                {"1513;1473", "05E9;05C1"}, {"", ""}, {"55357;56832", "D83D;DE00"}}));
  EXPECT_EQ(posts_, 3);
  EXPECT_EQ(progress_.back(), "3/3");
}

TEST_F(SignCleanup, EmptyTableGivesZeroCounts) {
  TDatModMain& module = Module();
  const PurifyCounts counts = PurifySigns(module, nullptr);
  EXPECT_EQ(counts.spaces + counts.lineFeeds + counts.carriageReturns, 0);
  EXPECT_EQ(FillUnicodeCodes(module, nullptr), 0);
}

TEST_F(SignCleanup, AnErrorEndsTheWalkAndLeavesEarlierRowsWritten) {
  InsertSigns(DbPath(), {"a", "b", "c"});
  TDatModMain& module = Module();
  int edits = 0;
  module.SQLQryItems.AfterPost = [&](dataset::Query& q) {
    module.SQLQryItemsAfterPost(q);
    if (++edits == 2) module.RefuseWrites("stopped");
  };
  EXPECT_THROW(FillUnicodeCodes(module, nullptr), AppError);
  EXPECT_EQ(Probe().Value("select count(itm_Nm) from Items"), "2");
}

}  // namespace
