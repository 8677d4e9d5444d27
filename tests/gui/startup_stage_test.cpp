/*
 * Tests for the two start-up stages. Migration::Start restarts the app and runs
 * TAppInit::InitializeMainForm against a RecordingMainForm, which stores the caption and status
 * text instead of changing a real window. The counter CurrAppMigration in the ini file chooses
 * what a start does: missing or 0 becomes 110 with no migration, positive values are left alone,
 * and a negative value runs migration 010, which creates TimeMetaStrings and moves the counter up
 * one per start. The index Items_sign_title is created on any start where it is absent.
 * StartupStage tests construct TfrmItems directly and check the messages, the status bar and
 * MainDataMod.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/cls_appinit.h"
#include "app/cls_migrate.h"
#include "app/globals.h"
#include "common/hv_inifile.h"
#include "data/datamodule.h"
#include "gui/app_fixture.h"
#include "gui/child.h"
#include "support/database_fixture.h"
#include "toolkit/simple_status_bar.h"
#include "windows/frm_database.h"
#include "windows/frm_items.h"

namespace {

// The main window as the second stage sees it.
struct RecordingMainForm : TMainFormAccess {
  void SetCaption(const std::string& aCaption) override { caption = aCaption; }
  void SetStatusText(const std::string& aText) override { status = aText; }
  void ShowDataBaseForm() override { ++databaseFormShown; }
  std::string caption, status;
  int databaseFormShown = 0;
};

class Migration : public AppTest {
 protected:
  // One start with a database: both stages.
  void Start() {
    // Restart runs the first stage; InitializeMainForm then runs the second against the recording
    // form.
    Restart();
    RecordingMainForm form;
    TAppInit::InitializeMainForm(form);
    // Every start made here expects an empty status text, even the one where a migration statement
    // fails.
    EXPECT_EQ(form.status, "");
  }
  std::string Counter() { return qIniPropStorage->ReadIniString("CurrAppMigration", "<none>"); }
  bool HasMetaStrings() {
    return SqlProbe(DbPath()).Value(
               "select count(*) from sqlite_master where name = 'TimeMetaStrings'") == "1";
  }
};

TEST_F(Migration, NewInstallationGetsTheVersionCounterAndNoMigration) {
  for (const char* stored : {"", "0"}) {
    // An empty entry skips the write, so the first pass starts with no counter at all and the
    // second with "0".
    if (*stored) qIniPropStorage->WriteIniString("CurrAppMigration", stored);
    Start();
    EXPECT_EQ(Counter(), "110") << stored;
    EXPECT_EQ(qCurrAppMigration, 110);
    EXPECT_FALSE(HasMetaStrings());
  }
}

TEST_F(Migration, PositiveCountersLeaveEverythingAlone) {
  for (const char* stored : {"110", "500"}) {
    qIniPropStorage->WriteIniString("CurrAppMigration", stored);
    // The whole settings file is compared before and after, so any write by the start would show.
    const std::string settings = ReadFile(DataDir() + "/IniFiles/IniSettings.ini");
    Start();
    EXPECT_EQ(ReadFile(DataDir() + "/IniFiles/IniSettings.ini"), settings);
    EXPECT_FALSE(HasMetaStrings());
  }
}

// Trace: -3 runs the migration and stores -2; later starts store -1, then 0, and the start that
// reads 0 treats it as a new installation and stores 110.
TEST_F(Migration, NegativeCounterRunsMigration010UntilItReachesZero) {
  qIniPropStorage->WriteIniString("CurrAppMigration", "-3");
  Start();
  EXPECT_TRUE(HasMetaStrings());
  EXPECT_EQ(Counter(), "-2");
  EXPECT_EQ(qCurrAppMigration, -3);  // the variable keeps the value read at start
  // Column names in table order, as created by cns_Sql_AddTableMetaStrings.
  EXPECT_EQ(SqlProbe(DbPath()).Value(
                "select group_concat(name) from pragma_table_info('TimeMetaStrings')"),
            "_id,pkey,tms_Ctrl,tms_Title,tms_MetaDat,tms_Date,tms_VolgNr");
  // The statement uses "if not exists", so running it again on these starts leaves the table as it
  // is.
  Start();
  EXPECT_EQ(Counter(), "-1");
  Start();
  EXPECT_EQ(Counter(), "0");
  Start();
  EXPECT_EQ(Counter(), "110");
  EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(Migration, StatementTextIsExact) {
  EXPECT_EQ(
      cns_Sql_AddTableMetaStrings,
      "create table if not exists TimeMetaStrings (_id\tINTEGER, pkey\tTEXT, tms_Ctrl TEXT, "
      "tms_Title TEXT, tms_MetaDat\tTEXT, tms_Date\tTEXT, tms_VolgNr\tINTEGER, PRIMARY KEY(_id ))");
}

TEST_F(Migration, FailedStatementStillAdvancesTheCounter) {
  SqlProbe(DbPath()).Exec("create index TimeMetaStrings on Items (pkey)");  // the name is taken
  qIniPropStorage->WriteIniString("CurrAppMigration", "-1");
  Start();
  EXPECT_EQ(dialogs_.Messages(),
            (std::vector<std::string>{"Something went wrong executing a sql command\r\n"
                                      "there is already an index named TimeMetaStrings"}));
  // The counter moves from -1 to 0 even though the statement failed, and the failure is shown
  // once.
  EXPECT_EQ(Counter(), "0");
  EXPECT_TRUE(MainDataMod->SQLQryItems.Active());  // the tables opened all the same
}

// A file made before the index the Items query reads through gets it at
// the next start, whatever the counter, with its rows as they were; one
// that cannot take it is told so and opens all the same.
TEST_F(Migration, AFileWithoutTheSignTitleIndexGetsItAtTheNextStart) {
  const auto indexed = [this] {
    return SqlProbe(DbPath()).Value(
        "select count(*) from sqlite_master where type = 'index' and name = 'Items_sign_title'");
  };
  EXPECT_EQ(indexed(), "1");  // a new file has it
  // The second row has a NULL title, so the rebuilt index must hold it too.
  SqlProbe(DbPath()).Exec(
      "drop index Items_sign_title;"
      "insert into Items (_id, pkey, itm_HebrSign, itm_Title) values (10, 'k1', 'b', 't'), "
      "(20, 'k2', 'a', NULL)");
  const auto rows = SqlProbe(DbPath()).Rows("select * from Items order by _id");
  // Counter 110 runs no migration and -1 runs one; the index is added in both cases.
  for (const char* counter : {"110", "-1"}) {
    SCOPED_TRACE(counter);
    // It is dropped on each pass because the previous start created it again.
    SqlProbe(DbPath()).Exec("drop index if exists Items_sign_title");
    qIniPropStorage->WriteIniString("CurrAppMigration", counter);
    Start();
    EXPECT_EQ(indexed(), "1");
    EXPECT_EQ(SqlProbe(DbPath()).Rows("select * from Items order by _id"), rows);
    EXPECT_EQ(MainDataMod->SQLQryItems.RecordCount(), 2);
    EXPECT_TRUE(dialogs_.shown.empty());
  }
}

TEST_F(Migration, AnIndexTheFileCannotTakeIsToldAndTheTablesOpen) {
  // A table holding the name makes "create index" fail.
  SqlProbe(DbPath()).Exec(
      "drop index Items_sign_title; create table Items_sign_title (x)");  // the name is taken
  Start();
  EXPECT_EQ(dialogs_.Messages(),
            (std::vector<std::string>{"Something went wrong executing a sql command\r\n"
                                      "there is already a table named Items_sign_title"}));
  EXPECT_TRUE(MainDataMod->SQLQryItems.Active());
}

using StartupStage = AppTest;

TEST_F(StartupStage, RefusedDatabaseSendsTheUserToTheMaintenanceWindow) {
  std::filesystem::remove(DbPath());
  // The first yes/no question is answered no.
  dialogs_.yesNoAnswers = {false};
  Restart();
  // Messages from Restart are cleared so that only what the main window shows is checked.
  dialogs_.shown.clear();
  TfrmItems window;
  EXPECT_EQ(dialogs_.Messages(),
            (std::vector<std::string>{
                "Go to the database form in settings to set the right database path"}));
  ASSERT_TRUE(frmDataBase);
  EXPECT_TRUE(frmDataBase->isVisible());
  EXPECT_EQ(Child<toolkit::SimpleStatusBar>(window, "statbrMain")->SimpleText(),
            "Warning: Application is not connected to a database");
  EXPECT_EQ(window.windowTitle(), "Lorvanta Mainform Vrs: 1.1.0 - Win64");
  // No data module exists and the counter was never written, so the second stage did not run.
  EXPECT_EQ(MainDataMod, nullptr);
  EXPECT_EQ(qIniPropStorage->ReadIniString("CurrAppMigration", "<none>"), "<none>");
}

TEST_F(StartupStage, DatabaseWithoutTablesGivesOneMessageAndTheWindowOpens) {
  // The file opens but lacks Items, so opening the tables fails.
  SqlProbe(DbPath()).Exec("drop table Items");
  Restart();
  TfrmItems window;
  EXPECT_EQ(dialogs_.Messages(),
            (std::vector<std::string>{
                "Something went Wrong opening the database\r\nno such table: Items"}));
  EXPECT_EQ(Child<toolkit::SimpleStatusBar>(window, "statbrMain")->SimpleText(),
            "Warning: Application is not connected to a database");
  EXPECT_EQ(window.windowTitle(), "Lorvanta Mainform Vrs: 1.1.0 - Win64");
  EXPECT_TRUE(qInd_ProblDataBase);
  // Unlike a refused file, this case does not open the database window.
  EXPECT_FALSE(frmDataBase);
}

TEST_F(StartupStage, UsableDatabaseIsOpenedQuietly) {
  // The fixture's own database is used as it is.
  TfrmItems window;
  EXPECT_TRUE(dialogs_.shown.empty());
  ASSERT_NE(MainDataMod, nullptr);
  EXPECT_TRUE(MainDataMod->SQLQryItems.Active());
  EXPECT_EQ(Child<toolkit::SimpleStatusBar>(window, "statbrMain")->SimpleText(), "");
}

}  // namespace
