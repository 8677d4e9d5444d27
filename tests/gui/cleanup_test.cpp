#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "app/globals.h"
#include "common/text_codec.h"
#include "data/datamodule.h"
#include "gui/app_fixture.h"
#include "support/database_fixture.h"
#include "windows/frm_database.h"
#include "windows/frm_items.h"

namespace {

TEST(UnicodeCodes, TheWindowsConversionsAreTheCodeLists) {
  EXPECT_EQ(TfrmDataBase::WideStringToUnicodeCodes(u"\u05E9\u05C1"), "1513;1473");
  EXPECT_EQ(TfrmDataBase::WideStringToUnicodeHexCodes(u"\u05E9\u05C1"), "05E9;05C1");
}

class CleanUp : public AppTest {
 protected:
  TfrmDataBase& Window() {
    TfrmDataBase::ShowForm();
    return *frmDataBase;
  }
  std::string ReportText() { return Window().mmReport->toPlainText().toStdString(); }
};

TEST_F(CleanUp, ReportsGoIntoTheMemoAndTheProgressBarGoesAway) {
  InsertSigns(DbPath(), {" \xD7\x90 ", "\xD7\x91\r\n", "\xD7\x92"});
  Connect();
  TfrmDataBase& window = Window();
  window.btnPurify->click();
  EXPECT_EQ(ReportText(),
            "spaces replaced in records: 1\nlinefeeds replaced in records: 1\ncarriage returns "
            "replaced in records: 1");
  EXPECT_EQ(StoredSigns(DbPath()), (std::vector<std::string>{"\xD7\x90", "\xD7\x91", "\xD7\x92"}));
  window.btnUnicodeCodes->click();
  EXPECT_EQ(ReportText(), "Finished, nr of records: 3");
  EXPECT_EQ(SqlProbe(DbPath()).Value("select group_concat(itm_KeyWords, ' ') from Items"),
            "05D0 05D1 05D2");
  EXPECT_FALSE(window.theStatusBar->Progress()->isVisible());
  EXPECT_EQ(window.theStatusBar->Progress()->maximum(), 3);  // it was shown for the walk
}

// Purify would have made a second alef and an empty sign: both rows stay as
// they are, and the memo names each with the row it would collide with.
TEST_F(CleanUp, PurifyListsTheRowsItLeftAsTheyWereInTheMemo) {
  const std::string alef = "\xD7\x90", bet = "\xD7\x91";
  InsertSigns(DbPath(), {alef, alef + " ", "\r\n", bet + "\r\n"});
  Connect();
  TfrmDataBase& window = Window();
  window.pgCtrlDataBases->setCurrentWidget(window.tbshtOpschonen);
  QTest::mouseClick(window.btnPurify, Qt::LeftButton);
  EXPECT_EQ(ReportText(),
            "spaces replaced in records: 0\nlinefeeds replaced in records: 1\n"
            "carriage returns replaced in records: 1\n"
            "left as it is: record 30 \"\\r\\n\" would become empty\n"
            "left as it is: record 20 \"" +
                alef + " \" would become \"" + alef + "\", the sign of record 10");
  EXPECT_EQ(StoredSigns(DbPath()), (std::vector<std::string>{alef, alef + " ", "\r\n", bet}));
}

// "Integriteit nalopen" reads the file and the table and reports in the
// memo: SQLite's verdict, every sign several rows hold, every sign written
// with its marks in another order; it writes nothing.
TEST_F(CleanUp, TheIntegrityCheckReportsTheFileAndTheTablesTrouble) {
  const std::string alef = "\xD7\x90", bet = "\xD7\x91", dagesh = "\xD6\xBC", qamats = "\xD6\xB8";
  InsertSigns(DbPath(), {alef, bet + dagesh + qamats, alef, bet + qamats + dagesh});
  Connect();
  TfrmDataBase& window = Window();
  window.pgCtrlDataBases->setCurrentWidget(window.tbshtOpschonen);
  const std::string before = ReadFile(DbPath());
  QTest::mouseClick(window.btnIntegrityCheck, Qt::LeftButton);
  EXPECT_EQ(
      ReportText(),
      "SQLite integrity check: ok\n"
      "duplicate:\t" +
          alef +
          "\tU+05D0\t2 rows\n"
          "equivalent:\t" +
          bet + qamats + dagesh + "\tU+05D1 U+05B8 U+05BC\t" + bet + dagesh + qamats +
          "\tU+05D1 U+05BC U+05B8\n"
          "Table check: 4 rows, 1 signs held by several rows, 1 groups of signs that differ only "
          "in mark order");
  EXPECT_EQ(ReadFile(DbPath()), before);
  // A clean table says so; a second program may write at once, as no lock is kept.
  SqlProbe(DbPath()).Exec("delete from Items where _id in (30, 40)");
  QTest::mouseClick(window.btnIntegrityCheck, Qt::LeftButton);
  EXPECT_EQ(ReportText(),
            "SQLite integrity check: ok\n"
            "Table check: 2 rows, 0 signs held by several rows, 0 groups of signs that differ only "
            "in mark order");
  EXPECT_TRUE(dialogs_.shown.empty());
}

// A file SQLite finds fault with: an index entry whose sign lost a byte
// (written straight into the file, as a failing disk might) no longer
// matches its row, and the memo gives SQLite's own words for it.
TEST_F(CleanUp, TheIntegrityCheckGivesWhatSQLiteFindsWrongInTheFile) {
  const std::string marker = "markerAAAA";
  InsertSigns(DbPath(), {marker, "\xD7\x90"});
  const int root = std::stoi(
      SqlProbe(DbPath()).Value("select rootpage from sqlite_master where name = 'Items_sign'"));
  const int pageSize = std::stoi(SqlProbe(DbPath()).Value("pragma page_size"));
  std::string file = ReadFile(DbPath());
  const size_t page = size_t(root - 1) * size_t(pageSize);
  const size_t at = file.find(marker, page);
  ASSERT_LT(at, page + size_t(pageSize)) << "the index page holds the sign";
  file[at] = 'n';
  WriteFile(DbPath(), file);
  Connect();
  TfrmDataBase& window = Window();
  window.pgCtrlDataBases->setCurrentWidget(window.tbshtOpschonen);
  QTest::mouseClick(window.btnIntegrityCheck, Qt::LeftButton);
  EXPECT_EQ(ReportText(),
            "SQLite integrity check: 1 problems\nrow 1 missing from index Items_sign\n"
            "Table check: 2 rows, 0 signs held by several rows, 0 groups of signs that differ only "
            "in mark order");
}

TEST_F(CleanUp, WithoutDatabaseNothingChanges) {
  Window().btnPurify->click();
  Window().btnUnicodeCodes->click();
  Window().btnIntegrityCheck->click();
  EXPECT_EQ(dialogs_.Messages(),
            (std::vector<std::string>(3, "Warning: Application is not connected to a database")));
  EXPECT_EQ(ReportText(), "");  // nothing reported
}

TEST_F(CleanUp, ADatabaseThatFailedToOpenCountsAsNone) {
  WriteFile(DbPath(), "not a database");
  Restart();
  TfrmItems main;  // the second start-up stage: the module exists, its database did not open
  ASSERT_TRUE(MainDataMod);
  dialogs_.shown.clear();
  Window().btnPurify->click();
  Window().btnUnicodeCodes->click();
  EXPECT_EQ(dialogs_.Messages(),
            (std::vector<std::string>(2, "Warning: Application is not connected to a database")));
  EXPECT_EQ(ReportText(), "");  // nothing reported
}

TEST_F(CleanUp, AnErrorEndsTheWalkInTheErrorReport) {
  InsertSigns(DbPath(), {"a", "b", "c"});
  Connect();
  MainDataMod->RefuseWrites("stopped");
  Window().btnUnicodeCodes->click();
  EXPECT_EQ(dialogs_.shown.back(), "error: stopped");
  EXPECT_EQ(ReportText(), "");  // nothing reported
  EXPECT_FALSE(Window().theStatusBar->Progress()->isVisible());
}

}  // namespace
