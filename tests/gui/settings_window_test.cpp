/*
 * Tests for the settings window, driven through the shared app fixture. Each test may first insert
 * rows straight into the database file with SqlProbe, then calls Connect, then opens the window
 * through Window(). Results are checked on the widgets and also by reading the file again with a
 * new SqlProbe, so a test sees what was stored and not only what the dataset holds. Dialogs are
 * scripted through dialogs_ answers and recorded in dialogs_.shown; a test that expects no message
 * checks that this list is empty.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "app/globals.h"
#include "common/hv_inifile.h"
#include "data/datamodule.h"
#include "gui/app_fixture.h"
#include "support/database_fixture.h"
#include "toolkit/db_controls.h"
#include "toolkit/db_grid.h"
#include "toolkit/db_navigator.h"
#include "windows/frm_items.h"
#include "windows/frm_settings.h"
#include "windows/frm_shownotes.h"

namespace {

class SettingsWindow : public AppTest {
 protected:
  // Settle runs the queued events before the test looks at the window. The global frmSettings is
  // returned, so calling this again after close gives back the same object, and an earlier
  // reference stays usable.
  TfrmSettings& Window() {
    TfrmSettings::ShowfrmSettings();
    Settle();
    return *frmSettings;
  }
};

TEST_F(SettingsWindow, ShowingOpensTheFirstTabAndTheSettingsTable) {
  // The row goes in before Connect so that the settings query finds it when it opens.
  SqlProbe(DbPath()).Exec(
      "insert into TheSettings (_id, stng_Nm, stng_TextVal, stng_NumVal, stng_MemoVal) "
      "values (10, 'Colour', 'navy', '3', '  ')");
  Connect();
  TfrmSettings& window = Window();
  EXPECT_EQ(window.windowTitle(), "Application settings");
  EXPECT_EQ(window.thePageControl->currentIndex(), 0);
  EXPECT_EQ(window.thePageControl->tabText(0), "Overview settings in db");
  EXPECT_EQ(window.thePageControl->tabText(3), "Settings in inifile");
  EXPECT_EQ(window.thePageControl->tabText(2), "Notes");  // the memo value holds only blanks
  EXPECT_FALSE(window.lblNoDatabase->isVisible());
  // Column 1 holds the name and column 3 the numeric value; the stored '3' is displayed as the
  // text "3".
  QAbstractItemModel& model = window.theDbgrd->Model();
  ASSERT_EQ(model.rowCount(), 1);
  EXPECT_EQ(model.data(model.index(0, 1), Qt::DisplayRole).toString(), "Colour");
  EXPECT_EQ(model.data(model.index(0, 3), Qt::DisplayRole).toString(), "3");
  EXPECT_EQ(window.dbTxtPnlSelectedRec->text(), "Colour");
  EXPECT_EQ(window.dbedtTitle->text(), "Colour");
  // The last tab is left selected before closing, so the check after reopening shows that showing
  // the window returns to the first tab.
  window.thePageControl->setCurrentIndex(3);
  window.close();
  Window();
  EXPECT_EQ(window.thePageControl->currentIndex(), 0);
  EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(SettingsWindow, RowsAddedInItsGridGetKeysAndAreStored) {
  Connect();
  TfrmSettings& window = Window();
  // Insert opens a new record, and its fields are then set on the data module's query. No _id is
  // given.
  window.theDbNavigator->Click(toolkit::DBNavigator::Insert);
  MainDataMod->SQLQrySettings.FieldByName("stng_Nm").SetAsString("Font");
  MainDataMod->SQLQrySettings.FieldByName("stng_MemoVal").SetAsString("Ezra SIL");
  window.theDbNavigator->Click(toolkit::DBNavigator::Post);
  // The posted row got _id 10 without one being set.
  EXPECT_EQ(SqlProbe(DbPath()).Rows("select _id, stng_Nm from TheSettings"),
            (std::vector<std::vector<std::string>>{{"10", "Font"}}));
  // SleutelWaarden keeps, per query name, the last key handed out, here 10.
  EXPECT_EQ(SqlProbe(DbPath()).Value(
                "select LtsteWrde from SleutelWaarden where NmTabel = 'SQLQrySettings'"),
            "10");
  // Unlike a memo of blanks, a memo with text turns the tab caption into "Notes!!".
  EXPECT_EQ(window.thePageControl->tabText(2), "Notes!!");
}

TEST_F(SettingsWindow, TheKeyColumnCannotBeEditedAndTheCaptionNamesSettings) {
  SqlProbe(DbPath()).Exec(
      "insert into TheSettings (_id, stng_Nm, stng_NumVal) values (10, 'Colour', 3)");
  Connect();
  TfrmSettings& window = Window();
  EXPECT_EQ(window.Panel1->text(), "Settings:");
  toolkit::DBGrid& grid = *window.theDbgrd;
  window.activateWindow();
  grid.setFocus();
  for (const int column : {0, 3}) {  // the key, then an ordinary column
    grid.setCurrentIndex(grid.Model().index(0, column));
    // The focus widget is looked up again for each key because the first keystroke can move focus
    // into an editor.
    for (const char* key : {"4", "2"}) QTest::keyClicks(QApplication::focusWidget(), key);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Settle();
  }
  // The "42" typed into the key column left _id at 10, while the same keys in column 3 were
  // stored.
  EXPECT_EQ(SqlProbe(DbPath()).Rows("select _id, stng_NumVal from TheSettings"),
            (std::vector<std::vector<std::string>>{{"10", "42"}}));
  EXPECT_FALSE(grid.Model().flags(grid.Model().index(0, 0)) & Qt::ItemIsEditable);
  EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(SettingsWindow, SelFileRepoWritesTheSettingForTheNextStart) {
  // The value from start is kept to show that picking a folder writes only the ini file.
  const std::string started = qPathToRepoDir;
  TfrmSettings& window = Window();
  EXPECT_EQ(window.edtRepoDir->text().toStdString(), started);
  // The first click is answered with a folder; the second with nullopt, which acts as cancel.
  dialogs_.folderAnswers = {root_ / "repo", std::nullopt};
  window.btnSelFileRepo->click();
  EXPECT_EQ(qIniPropStorage->ReadIniString("PathToRepoDir", ""), root_ / "repo");
  EXPECT_EQ(window.edtRepoDir->text().toStdString(), root_ / "repo");
  EXPECT_EQ(qPathToRepoDir, started);
  window.btnSelFileRepo->click();  // cancelled
  // A cancelled pick leaves the stored path as it was.
  EXPECT_EQ(qIniPropStorage->ReadIniString("PathToRepoDir", ""), root_ / "repo");
}

TEST_F(SettingsWindow, ShowNotesOpensAViewerOnTheMemoValue) {
  SqlProbe(DbPath()).Exec(
      "insert into TheSettings (_id, stng_Nm, stng_MemoVal) values (10, 'Colour', 'navy')");
  Connect();
  TfrmSettings& window = Window();
  window.chckBxShowNotes->setChecked(false);  // never ticked: nothing happens
  EXPECT_FALSE(window.fNotesForm);
  // Ticking creates the viewer on demand.
  window.chckBxShowNotes->setChecked(true);
  ASSERT_TRUE(window.fNotesForm);
  // The viewer's text is filled only after the queued events run.
  Settle();
  EXPECT_EQ(window.fNotesForm->dbTxtNotes->toPlainText(), "navy");
  // Unticking hides the viewer but keeps it, since fNotesForm is still set.
  window.chckBxShowNotes->setChecked(false);
  EXPECT_FALSE(window.fNotesForm->isVisible());
  // A QPointer turns null when its object is destroyed, which is what the last check relies on.
  QPointer<TfrmShowNotes> viewer = window.fNotesForm;
  delete frmSettings.data();  // the window frees its viewer
  EXPECT_FALSE(viewer);
}

// Without Connect, the grid is empty and the warning label shows.
TEST_F(SettingsWindow, WithoutDatabaseOnlyTheRepositoryTabWorks) {
  TfrmSettings& window = Window();
  EXPECT_TRUE(window.lblNoDatabase->isVisible());
  EXPECT_EQ(window.lblNoDatabase->text(), "Warning: Application is not connected to a database");
  EXPECT_EQ(window.theDbgrd->Model().rowCount(), 0);
  // Ticking the notes box with no database must raise no message.
  window.chckBxShowNotes->setChecked(true);
  dialogs_.folderAnswers = {root_ / "repo"};
  window.btnSelFileRepo->click();
  EXPECT_EQ(qIniPropStorage->ReadIniString("PathToRepoDir", ""), root_ / "repo");
  EXPECT_TRUE(dialogs_.Messages().empty());
}

TEST_F(SettingsWindow, ClosingPostsTheMemoTypedSoFar) {
  SqlProbe(DbPath()).Exec(
      "insert into TheSettings (_id, stng_Nm, stng_MemoVal) values (10, 'Colour', 'navy')");
  Connect();
  TfrmSettings& window = Window();
  window.thePageControl->setCurrentWidget(window.tbshtNotes);
  window.dbmmDocNotes->setFocus();
  // Ctrl+End puts the cursor after "navy", so the typed text yields "navy blue".
  QTest::keyClick(window.dbmmDocNotes, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClicks(window.dbmmDocNotes, " blue");
  // Typing into the memo put the query into Edit without a post.
  ASSERT_EQ(MainDataMod->SQLQrySettings.GetState(), dataset::State::Edit);
  EXPECT_TRUE(window.close());
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(SqlProbe(DbPath()).Value("select stng_MemoVal from TheSettings"), "navy blue");
}

TEST_F(SettingsWindow, ADatabaseThatFailedToOpenIsReportedOnceAtStartOnly) {
  // Text is written over the database file so that opening it fails.
  WriteFile(DbPath(), "not a database");
  Restart();
  TfrmItems main;
  EXPECT_EQ(dialogs_.Messages(),
            (std::vector<std::string>{
                "Something went Wrong opening the database\r\nfile is not a database"}));
  // The start-up message is cleared so that the loop checks only what showing the settings window
  // adds.
  dialogs_.shown.clear();
  // The window is shown twice to prove that neither showing repeats the start-up message.
  for (int showing = 0; showing < 2; ++showing) {
    TfrmSettings& window = Window();
    EXPECT_TRUE(window.lblNoDatabase->isVisible());
    window.close();
  }
  EXPECT_TRUE(dialogs_.shown.empty());
}

}  // namespace
