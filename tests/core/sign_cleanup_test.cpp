#include "data/sign_cleanup.h"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>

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
  InsertSigns(DbPath(),
              {"\xD7\x94\r\n", " \xD7\x90 ", "\xD7\x91", "\xD7\x92\t\xC2\xA0", "\xD7\x93  \r"});
  TDatModMain& module = Module();
  const WalkProgress progress = Watch(module);
  const PurifyCounts counts = PurifySigns(module, progress);
  EXPECT_EQ(counts.spaces, 2);
  EXPECT_EQ(counts.lineFeeds, 1);
  EXPECT_EQ(counts.carriageReturns, 2);
  EXPECT_EQ(StoredSigns(DbPath()), (std::vector<std::string>{"\xD7\x94", "\xD7\x90", "\xD7\x91",
                                                             "\xD7\x92\t\xC2\xA0", "\xD7\x93"}));
  EXPECT_TRUE(counts.leftAlone.empty());
  EXPECT_EQ(posts_, 3);  // clean rows are not posted
  EXPECT_EQ(progress_, (std::vector<std::string>{"1/5", "2/5", "3/5", "4/5", "5/5"}));
  EXPECT_TRUE(module.SQLQryItems.Eof());
  EXPECT_EQ(module.SQLQryItems.RecNo(), 4);
}

// A cleaned sign that would be empty, or the sign of a row already there or
// cleaned before it, would make a row no lookup can find: the row stays.
TEST_F(SignCleanup, PurifyLeavesRowsThatWouldBecomeEmptyOrAnotherRowsSign) {
  const std::string alef = "\xD7\x90", bet = "\xD7\x91";
  InsertSigns(DbPath(), {alef + " ", alef, " ", "\r\n", bet + "\r", bet + " ", " " + bet + "\n"});
  TDatModMain& module = Module();
  const WalkProgress progress = Watch(module);
  const PurifyCounts counts = PurifySigns(module, progress);
  EXPECT_EQ(StoredSigns(DbPath()),
            (std::vector<std::string>{alef + " ", alef, " ", "\r\n", bet + "\r", bet + " ", bet}));
  EXPECT_EQ(posts_, 1);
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
