#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>

#include "app/globals.h"
#include "common/text_codec.h"
#include "data/datamodule.h"
#include "gui/app_fixture.h"
#include "support/database_fixture.h"
#include "windows/frm_database.h"

namespace {

TEST(UnicodeCodes, ListsTheCodeUnitsInDecimalAndHex) {
  struct Case {
    std::u16string sign;
    std::string decimal, hex;
  } cases[] = {
      {u"\u05D0", "1488", "05D0"},
      {u"\u05E9\u05C1", "1513;1473", "05E9;05C1"},
      {u"\U0001F600", "55357;56832", "D83D;DE00"},
      {u"", "", ""},
      {u"\u0009a", "9;97", "0009;0061"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TfrmDataBase::WideStringToUnicodeCodes(c.sign), c.decimal);
    EXPECT_EQ(TfrmDataBase::WideStringToUnicodeHexCodes(c.sign), c.hex);
  }
}

class CleanUp : public AppTest {
 protected:
  TfrmDataBase& Window() {
    TfrmDataBase::ShowForm();
    return *frmDataBase;
  }
  std::string ReportText() { return Window().mmReport->toPlainText().toStdString(); }
  std::vector<std::string> Signs() {
    std::vector<std::string> signs;
    for (const auto& row : SqlProbe(DbPath()).Rows("select itm_HebrSign from Items order by _id")) signs.push_back(row[0]);
    return signs;
  }
  void Items(const std::vector<std::string>& signs) {
    SqlProbe db(DbPath());
    for (size_t i = 0; i < signs.size(); ++i)
      db.Exec("insert into Items (_id, pkey, itm_HebrSign) values (" + std::to_string((i + 1) * 10) + ", 'k" +
              std::to_string(i) + "', '" + signs[i] + "')");
  }
};

TEST_F(CleanUp, PurifyStripsLineBreaksAndSpacesAndCountsRows) {
  Items({"\r\n", " \xD7\x90 ", "\xD7\x91", "\xD7\x92\t\xC2\xA0", "\xD7\x93  \r"});
  Connect();
  int posts = 0;
  MainDataMod->SQLQryItems.AfterPost = [&](dataset::Query& q) {
    ++posts;
    MainDataMod->SQLQryItemsAfterPost(q);
  };
  Window().btnPurify->click();
  EXPECT_EQ(ReportText(),
            "spaces replaced in records: 2\nlinefeeds replaced in records: 1\ncarriage returns replaced in records: 2");
  EXPECT_EQ(Signs(), (std::vector<std::string>{"", "\xD7\x90", "\xD7\x91", "\xD7\x92\t\xC2\xA0", "\xD7\x93"}));
  EXPECT_EQ(posts, 3);  // clean rows are not posted
  EXPECT_TRUE(MainDataMod->SQLQryItems.Eof());
  EXPECT_EQ(MainDataMod->SQLQryItems.RecNo(), 4);
}

TEST_F(CleanUp, UnicodeCodesFillBothColumnsOfEveryRow) {
  Items({"\xD7\xA9\xD7\x81", "", "\xF0\x9F\x98\x80"});
  Connect();
  Window().btnUnicodeCodes->click();
  EXPECT_EQ(ReportText(), "Finished, nr of records: 3");
  EXPECT_EQ(SqlProbe(DbPath()).Rows("select itm_Nm, itm_KeyWords from Items order by _id"),
            (std::vector<std::vector<std::string>>{{"1513;1473", "05E9;05C1"}, {"", ""}, {"55357;56832", "D83D;DE00"}}));
}

TEST_F(CleanUp, EmptyTableGivesZeroReports) {
  Connect();
  Window().btnPurify->click();
  EXPECT_EQ(ReportText(),
            "spaces replaced in records: 0\nlinefeeds replaced in records: 0\ncarriage returns replaced in records: 0");
  Window().btnUnicodeCodes->click();
  EXPECT_EQ(ReportText(), "Finished, nr of records: 0");
}

TEST_F(CleanUp, WithoutDatabaseNothingChanges) {
  Window().btnPurify->click();
  Window().btnUnicodeCodes->click();
  EXPECT_EQ(dialogs_.Messages(), (std::vector<std::string>(2, "Warning: Application is not connected to a database")));
  EXPECT_EQ(ReportText(), "mmReport");
}

TEST_F(CleanUp, AnErrorEndsTheWalkAndLeavesEarlierRowsWritten) {
  Items({"a", "b", "c"});
  Connect();
  int edits = 0;
  MainDataMod->SQLQryItems.AfterPost = [&](dataset::Query& q) {
    MainDataMod->SQLQryItemsAfterPost(q);
    if (++edits == 2) MainDataMod->RefuseWrites("stopped");
  };
  Window().btnUnicodeCodes->click();
  EXPECT_EQ(dialogs_.shown.back(), "error: stopped");
  EXPECT_EQ(SqlProbe(DbPath()).Value("select count(itm_Nm) from Items"), "2");
  EXPECT_EQ(ReportText(), "mmReport");
}

}  // namespace
