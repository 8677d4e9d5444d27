/*
 * Drives the main window TfrmItems through its real widgets: the two modes of the convert button,
 * the message box and status bar, the controls and grid bound to MainDataMod->SQLQryItems, what
 * closing does with an edit in progress, and a run that must not be restarted from inside itself.
 * Most tests put rows into the Items table with AddItems before their first call of Window(), so
 * the window opens on those rows. What the program wrote is read back from the database file
 * through SqlProbe, apart from the window's own dataset. dialogs_ holds the messages and questions
 * the program showed, and the answers queued for it.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <thread>

#include "app/globals.h"
#include "common/text_codec.h"
#include "components/ZL_IniRadioGroup.h"
#include "components/ZL_IniSpinner.h"
#include "data/datamodule.h"
#include "gui/app_fixture.h"
#include "gui/child.h"
#include "gui/main_window_fixture.h"
#include "support/database_fixture.h"
#include "toolkit/application.h"
#include "toolkit/close_request.h"
#include "toolkit/db_controls.h"
#include "toolkit/db_grid.h"
#include "toolkit/db_navigator.h"
#include "toolkit/simple_status_bar.h"
#include "windows/frm_items.h"

namespace {

// UTF-8 byte strings for the signs used below; AddItems stores alef and bet as known rows, while
// alef followed by dagesh is held by no row until a test adds it.
const std::string alef = "\xD7\x90", bet = "\xD7\x91", dagesh = "\xD6\xBC";

class MainWindow : public MainWindowTest {
 protected:
  // Clicks the mode group's radio button at that index: 0 selects input mode (invoeren), 1 convert
  // mode (omzetten), as the first-start test below checks.
  void Mode(int index) {
    Child<TZLIniRadioGroup>(Window(), "zlIniRgrpModus")
        ->findChildren<QRadioButton*>()[index]
        ->click();
  }
  // Puts the text in the upper box and clicks the button, which runs whichever mode is set; Settle
  // lets the queued events of the run finish before anything is read.
  void Convert(const std::string& hebrew) {
    Child<QPlainTextEdit>(Window(), "mmHebrText")->setPlainText(QString::fromStdString(hebrew));
    Child<QPushButton>(Window(), "btnOmzetten")->click();
    Settle();
  }
  std::string Lower() {
    return Child<QPlainTextEdit>(Window(), "mmPhoneticText")->toPlainText().toStdString();
  }
  std::string Status() {
    return Child<toolkit::SimpleStatusBar>(Window(), "statbrMain")->SimpleText();
  }
  // Two rows, ids 1000 and 2000: the first has notes of only blanks and a line break, the second
  // "a note". Called before Window(), so the window opens on them.
  void AddItems() {
    SqlProbe(DbPath()).Exec(
        "insert into Items (_id, pkey, itm_HebrSign, itm_PhoneticSign, itm_Notes, itm_Title) "
        "values "
        "(1000, 'k1', '" +
        alef + "', 'a', ' \r\n ', 'first'), (2000, 'k2', '" + bet + "', 'b', 'a note', 'second')");
  }
};

TEST_F(MainWindow, OpensWithItsCaptionAndTheEventLoopEndsWhenItCloses) {
  TfrmItems& window = Window();
  EXPECT_EQ(window.objectName(), "frmItems");
  EXPECT_EQ(window.windowTitle(), "Lorvanta Mainform Vrs: 1.1.0 - Win64");
  EXPECT_EQ(Child<toolkit::SimpleStatusBar>(window, "statbrMain")->toolTip(),
            "Application messages");
  // The close runs from a zero-delay timer inside exec(), so exec() only returns, with 0, once
  // closing the window has ended the event loop.
  bool wasVisible = false;
  QTimer::singleShot(0, [&] {
    wasVisible = window.isVisible();
    window.close();
  });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_TRUE(wasVisible);
  EXPECT_FALSE(window.isVisible());
}

// The session ends while start-up still asks its questions, before there is
// a main window: the run ends as soon as the window is up, and ends cleanly.
TEST_F(AppTest, ACloseRequestDuringStartUpEndsTheRunOnceTheMainWindowIsUp) {
  // SIGTERM comes before any window exists; RunMainForm must then show the window and close it at
  // once, ending its loop with 0 rather than with the 1 of giveUp.
  toolkit::ListenForCloseRequests();
  std::raise(SIGTERM);
  QCoreApplication::processEvents();  // heard, with no window to close yet
  auto* window = new TfrmItems();
  QTimer giveUp;  // a run that goes on fails the test instead of hanging it
  giveUp.setSingleShot(true);
  QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  giveUp.start(10000);
  EXPECT_EQ(toolkit::RunMainForm(window), 0);
  EXPECT_FALSE(window->isVisible());
}

// The mode lives in the global qModus; switching it changes the button caption and the lower label
// only, and both boxes keep their text.
TEST_F(MainWindow, FirstStartIsInInputModeAndModesSwitchCaptionsOnly) {
  TfrmItems& window = Window();
  EXPECT_EQ(qModus, modus::invoeren);
  EXPECT_EQ(Child<QPushButton>(window, "btnOmzetten")->text(), "invoeren");
  EXPECT_EQ(Child<QLabel>(window, "lblPhoneticText")->text(), "Messages:");
  Child<QPlainTextEdit>(window, "mmHebrText")->setPlainText("text above");
  Child<QPlainTextEdit>(window, "mmPhoneticText")->setPlainText("text below");
  Mode(1);
  EXPECT_EQ(qModus, modus::omzetten);
  EXPECT_EQ(Child<QPushButton>(window, "btnOmzetten")->text(), "omzetten");
  EXPECT_EQ(Child<QLabel>(window, "lblPhoneticText")->text(), "Phonetic text:");
  EXPECT_EQ(Child<QPlainTextEdit>(window, "mmHebrText")->toPlainText(), "text above");
  EXPECT_EQ(Lower(), "text below");
  Mode(0);
  EXPECT_EQ(Child<QPushButton>(window, "btnOmzetten")->text(), "invoeren");
}

TEST_F(MainWindow, ConvertReplacesTheLowerBoxAndReportsInTheStatusBar) {
  AddItems();
  Mode(1);
  Child<QPlainTextEdit>(Window(), "mmPhoneticText")->setPlainText("old result");
  // Traced: alef becomes "a" and bet "b", the comma, digit, point and line break pass unchanged,
  // and alef with dagesh, which no row holds, comes out as "#"; "old result" is replaced, not
  // appended to.
  Convert(alef + bet + ", " + alef + dagesh + "\n1. " + bet);
  EXPECT_EQ(Lower(), "ab, #\n1. b");
  EXPECT_EQ(Status(), "Omzetten afgerond");
  EXPECT_EQ(MainDataMod->SQLQryItems.FieldByName("itm_HebrSign").AsString(),
            bet);  // the last sign found
}

TEST_F(MainWindow, InputModeListsItsMessagesAndStoresTheNewSigns) {
  AddItems();
  // alef is known; the first alef with dagesh is new and is stored with phonetic "%", so the
  // second, in the same run, already exists. Input mode reports in the lower box and leaves the
  // status bar empty while tmrMessages runs.
  Convert(alef + " " + alef + dagesh + " " + alef + dagesh);
  EXPECT_EQ(Lower(), "Bezig met Invoeren....\n" + alef + " : Deze waarde bestaat al\n" + alef +
                         dagesh + " : Deze waarde is toegevoegd\n" + alef + dagesh +
                         " : Deze waarde bestaat al\nInvoeren afgerond");
  EXPECT_EQ(SqlProbe(DbPath()).Value("select itm_PhoneticSign from Items where itm_HebrSign = '" +
                                     alef + dagesh + "'"),
            "%");
  EXPECT_EQ(Status(), "");
  EXPECT_TRUE(Child<QTimer>(Window(), "tmrMessages")->isActive());
}

TEST_F(MainWindow, InputRunEndingInAnErrorStillListsItsLines) {
  AddItems();
  Window();
  // Writes are refused once the window is open: the known alef needs no write and is listed, the
  // new sign fails. The lines listed before the error stay, with no end line, and the error comes
  // as a dialog.
  MainDataMod->RefuseWrites("no writes now");
  Convert(alef + " " + bet + dagesh);
  EXPECT_EQ(Lower(), "Bezig met Invoeren....\n" + alef + " : Deze waarde bestaat al");
  EXPECT_EQ(dialogs_.shown.back(), "error: no writes now");
}

// The navigator is off on page 0, the conversion page, and on for pages 1 to 3; a hide and show
// returns to page 0 whichever page was open.
TEST_F(MainWindow, NavigatorIsEnabledOnlyOffTheConversionPage) {
  TfrmItems& window = Window();
  EXPECT_FALSE(Child<toolkit::DBNavigator>(window, "theDbNavigator")->isEnabled());
  for (int page : {1, 2, 3}) {
    Child<QTabWidget>(window, "thePageControl")->setCurrentIndex(page);
    EXPECT_TRUE(Child<toolkit::DBNavigator>(window, "theDbNavigator")->isEnabled()) << page;
  }
  Child<QTabWidget>(window, "thePageControl")->setCurrentIndex(0);
  EXPECT_FALSE(Child<toolkit::DBNavigator>(window, "theDbNavigator")->isEnabled());
  Child<QTabWidget>(window, "thePageControl")->setCurrentIndex(2);
  window.hide();
  window.show();
  // Showing opens the conversion page.
  EXPECT_EQ(Child<QTabWidget>(window, "thePageControl")->currentIndex(), 0);
}

TEST_F(MainWindow, NotesTabCaptionTellsWhetherTheRowHasNotes) {
  AddItems();
  TfrmItems& window = Window();
  auto caption = [&] {
    return Child<QTabWidget>(window, "thePageControl")->tabText(3).toStdString();
  };
  EXPECT_EQ(caption(), "Notes");  // the first row holds only blanks and line breaks
  MainDataMod->SQLQryItems.Next();
  EXPECT_EQ(caption(), "Notes!!");
  MainDataMod->SQLQryItems.Edit();
  // A tab alone counts as blank, and the caption follows the field as soon as it is set, before
  // any post.
  MainDataMod->SQLQryItems.FieldByName("itm_Notes").SetAsString("\t");
  EXPECT_EQ(caption(), "Notes");
}

TEST_F(MainWindow, BoundControlsFollowTheCurrentRow) {
  AddItems();
  TfrmItems& window = Window();
  Settle();
  EXPECT_EQ(Child<toolkit::DBText>(window, "dbTxtPnlSelectedRec")->text(), "first");
  EXPECT_EQ(Child<toolkit::DBEdit>(window, "dbedtTitle")->text(), "first");
  MainDataMod->SQLQryItems.Next();
  Settle();
  EXPECT_EQ(Child<toolkit::DBEdit>(window, "dbedtTitle")->text(), "second");
  EXPECT_EQ(Child<toolkit::DBMemo>(window, "dbmmDocNotes")->toPlainText(), "a note");
  EXPECT_EQ(Child<toolkit::DBGrid>(window, "theDbgrd")->currentIndex().row(), 1);
  EXPECT_EQ(Child<toolkit::DBLookupComboBox>(window, "dbLkupCmbxSujects")->currentText(), "");
  // Typing after selectAll replaces the title and puts the dataset in Edit; SqlProbe then reads
  // what reached the file.
  Child<toolkit::DBEdit>(window, "dbedtTitle")->setFocus();
  Child<toolkit::DBEdit>(window, "dbedtTitle")->selectAll();
  QTest::keyClicks(Child<toolkit::DBEdit>(window, "dbedtTitle"), "changed");
  EXPECT_EQ(MainDataMod->SQLQryItems.GetState(), dataset::State::Edit);
  MainDataMod->SQLQryItems.First();  // leaving the row posts it
  EXPECT_EQ(SqlProbe(DbPath()).Value("select itm_Title from Items where _id = 2000"), "changed");
}

TEST_F(MainWindow, CopyPutsTheLowerBoxOnTheClipboard) {
  // No rows, and the first-start input mode: the lower box holds the run's messages, which Button1
  // copies whole.
  Convert(alef);
  Child<QPushButton>(Window(), "Button1")->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), Lower());
  EXPECT_NE(Lower().find("Invoeren afgerond"), std::string::npos);
}

TEST_F(MainWindow, FilePathButtonPostsOnlyWhatItDidNotStart) {
  AddItems();
  TfrmItems& window = Window();
  // One answer is taken per click, in order; nullopt acts as a cancelled dialog. SqlProbe reads a
  // NULL as the text "NULL", so the first path has not reached the file.
  dialogs_.fileAnswers = {"/docs/one.pdf", std::nullopt, "/docs/two.pdf"};
  Child<QPushButton>(window, "btnSelFilePath")->click();  // not editing: the row stays in editing
  EXPECT_EQ(MainDataMod->SQLQryItems.GetState(), dataset::State::Edit);
  EXPECT_EQ(MainDataMod->SQLQryItems.FieldByName("itm_DocFile").AsString(), "/docs/one.pdf");
  EXPECT_EQ(SqlProbe(DbPath()).Value("select itm_DocFile from Items where _id = 1000"), "NULL");
  Child<QPushButton>(window, "btnSelFilePath")->click();  // cancelled
  EXPECT_EQ(MainDataMod->SQLQryItems.FieldByName("itm_DocFile").AsString(), "/docs/one.pdf");
  Child<QPushButton>(window, "btnSelFilePath")->click();  // already editing: posted with the path
  EXPECT_EQ(MainDataMod->SQLQryItems.GetState(), dataset::State::Browse);
  EXPECT_EQ(SqlProbe(DbPath()).Value("select itm_DocFile from Items where _id = 1000"),
            "/docs/two.pdf");
}

TEST_F(MainWindow, MessageTimerClearsTheStatusFourteenSecondsAfterTheFirstMessage) {
  TfrmItems& window = Window();
  Mode(1);
  EXPECT_EQ(Child<QTimer>(window, "tmrMessages")->interval(), 14000);
  window.DoMessage("first");
  ASSERT_TRUE(Child<QTimer>(window, "tmrMessages")->isActive());
  // After a 30 ms pause the second message must not restart the 14 s interval, so less than 13980
  // ms may remain; the 20 ms margin allows for timer rounding. Calling tmrMessagesTimer directly
  // does what the timeout would.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  window.DoMessage("second");
  // The interval was not restarted.
  EXPECT_LT(Child<QTimer>(window, "tmrMessages")->remainingTime(), 14000 - 20);
  EXPECT_EQ(Status(), "second");
  window.tmrMessagesTimer();
  EXPECT_EQ(Status(), "");
  EXPECT_FALSE(Child<QTimer>(window, "tmrMessages")->isActive());
}

TEST_F(MainWindow, FontSpinnerSetsTheGridFontOnly) {
  TfrmItems& window = Window();
  const QFont memoFont = Child<QPlainTextEdit>(window, "mmHebrText")->font();
  // A size set on the spinner reaches the grid's pixel size and no other control's font.
  Child<TZLIniSpinner>(window, "zlIniSpFontSize")->setValue(30);
  EXPECT_EQ(Child<toolkit::DBGrid>(window, "theDbgrd")->font().pixelSize(), 30);
  EXPECT_EQ(Child<QPlainTextEdit>(window, "mmHebrText")->font(), memoFont);
  // Below the range: the smallest size it offers.
  Child<TZLIniSpinner>(window, "zlIniSpFontSize")->setValue(0);
  EXPECT_EQ(Child<toolkit::DBGrid>(window, "theDbgrd")->font().pixelSize(), kSmallestGridFont);
}

TEST_F(MainWindow, GridEditsInPlaceAndConfirmsDeletes) {
  AddItems();
  TfrmItems& window = Window();
  Child<QTabWidget>(window, "thePageControl")->setCurrentIndex(1);
  Settle();
  // The model's columns are those of StoredGridRows: 0 the Hebrew sign, 1 phonetic, 4 title; so
  // (1,1) is the "b" of row 2000 and (0,4) is "first".
  QAbstractItemModel& model = Child<toolkit::DBGrid>(window, "theDbgrd")->Model();
  ASSERT_EQ(model.rowCount(), 2);
  EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Hebrew");
  EXPECT_EQ(model.data(model.index(1, 1), Qt::DisplayRole).toString(), "b");
  EXPECT_EQ(model.data(model.index(0, 4), Qt::DisplayRole).toString(), "first");
  ASSERT_TRUE(model.setData(model.index(1, 1), "bh", Qt::EditRole));
  // Moving on posts the row.
  Child<toolkit::DBGrid>(window, "theDbgrd")->setCurrentIndex(model.index(0, 1));
  EXPECT_EQ(SqlProbe(DbPath()).Value("select itm_PhoneticSign from Items where _id = 2000"), "bh");
  Child<toolkit::DBGrid>(window, "theDbgrd")->setFocus();
  // The first Ctrl+Delete is answered no and deletes nothing; the second is answered yes and
  // removes one row, leaving one of the two.
  dialogs_.yesNoAnswers = {false, true};
  QTest::keyClick(Child<toolkit::DBGrid>(window, "theDbgrd"), Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(MainDataMod->SQLQryItems.RecordCount(), 2);
  QTest::keyClick(Child<toolkit::DBGrid>(window, "theDbgrd"), Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(SqlProbe(DbPath()).Value("select count(*) from Items"), "1");
  EXPECT_EQ(dialogs_.shown.back(), "question Confirm: Delete record?");
}

TEST_F(MainWindow, UntouchedNewGridRowIsDroppedWhenTheGridIsLeft) {
  TfrmItems& window = Window();
  Child<QTabWidget>(window, "thePageControl")->setCurrentIndex(1);
  window.activateWindow();
  Child<toolkit::DBGrid>(window, "theDbgrd")->setFocus();
  // Insert opens a new row; switching page and focusing a field there leaves the grid, and the new
  // row, never typed into, is dropped rather than posted.
  QTest::keyClick(Child<toolkit::DBGrid>(window, "theDbgrd"), Qt::Key_Insert);
  EXPECT_EQ(MainDataMod->SQLQryItems.GetState(), dataset::State::Insert);
  Child<QTabWidget>(window, "thePageControl")->setCurrentIndex(2);
  Child<toolkit::DBEdit>(window, "dbedtTitle")->setFocus();
  Settle();
  EXPECT_EQ(MainDataMod->SQLQryItems.GetState(), dataset::State::Browse);
  EXPECT_EQ(MainDataMod->SQLQryItems.RecordCount(), 0);
}

TEST_F(MainWindow, ClosingPostsTheEditInProgress) {
  AddItems();
  TfrmItems& window = Window();
  Child<QTabWidget>(window, "thePageControl")
      ->setCurrentWidget(Child<QWidget>(window, "tbshtDetails"));
  Child<toolkit::DBEdit>(window, "dbedtTitle")->setFocus();
  Child<toolkit::DBEdit>(window, "dbedtTitle")->selectAll();
  QTest::keyClicks(Child<toolkit::DBEdit>(window, "dbedtTitle"), "renamed");
  ASSERT_EQ(MainDataMod->SQLQryItems.GetState(), dataset::State::Edit);
  // close() returns true once the edit is posted, with no dialog shown on the way.
  EXPECT_TRUE(window.close());
  EXPECT_EQ(SqlProbe(DbPath()).Value("select itm_Title from Items where _id = 1000"), "renamed");
  EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(MainWindow, AnEditThatCannotBeWrittenKeepsTheWindowOpen) {
  AddItems();
  TfrmItems& window = Window();
  MainDataMod->SQLQryItems.Edit();
  MainDataMod->SQLQryItems.FieldByName("itm_Title").SetAsString("refused");
  MainDataMod->RefuseWrites("not written");  // as after a restore
  // A write that fails makes close() refuse and show the error; once the edit is cancelled there
  // is nothing to write and the close passes.
  EXPECT_FALSE(window.close());
  EXPECT_EQ(dialogs_.shown, (std::vector<std::string>{"error: not written"}));
  EXPECT_TRUE(window.isVisible());
  MainDataMod->SQLQryItems.Cancel();  // the user gives the edit up
  EXPECT_TRUE(window.close());
}

TEST_F(MainWindow, AnEditTheDatabaseRefusesIsToldAndTheWindowStaysOnce) {
  AddItems();
  TfrmItems& window = Window();
  // The trigger makes any update of itm_Title fail with its own text, which the program shows
  // after its own line.
  SqlProbe(DbPath()).Exec(
      "create trigger no_titles before update of itm_Title on Items "
      "begin select raise(abort, 'titles are locked'); end");
  MainDataMod->SQLQryItems.Edit();
  MainDataMod->SQLQryItems.FieldByName("itm_Title").SetAsString("locked");
  EXPECT_FALSE(window.close());
  EXPECT_EQ(dialogs_.Messages(),
            (std::vector<std::string>{"Failde to update the table\r\ntitles are locked"}));
  EXPECT_TRUE(window.close());  // told once; the change stays pending, nothing is dropped unseen
}

TEST_F(MainWindow, ClosingDropsAnUntouchedNewRow) {
  TfrmItems& window = Window();
  // A new row with nothing set is not written by a close, so the table stays empty.
  MainDataMod->SQLQryItems.Insert();
  EXPECT_TRUE(window.close());
  EXPECT_EQ(SqlProbe(DbPath()).Value("select count(*) from Items"), "0");
}

// A run lets the window handle events as it goes, so the user can click
// anything meanwhile: nothing starts a second run or changes the mode.
TEST_F(MainWindow, NothingStartsAnotherRunOrChangesTheModeDuringARun) {
  TfrmItems& window = Window();
  const std::string genesis = ReadFile(kGenesis);
  // end moves one past each line break found, so substr(0, end) keeps exactly the first 60 lines,
  // enough for the run to turn the event loop, as the pokes check requires.
  size_t end = 0;
  for (int line = 0; line < 60; ++line) end = genesis.find('\n', end) + 1;
  Child<QPlainTextEdit>(window, "mmHebrText")
      ->setPlainText(QString::fromStdString(genesis.substr(0, end)));
  QRadioButton* convertMode =
      Child<TZLIniRadioGroup>(window, "zlIniRgrpModus")->findChildren<QRadioButton*>()[1];
  QPushButton* convert = Child<QPushButton>(window, "btnOmzetten");
  // The run starts with one click; at each turn of its loop the poke clicks the convert button
  // again and the convert-mode radio button. Both must be refused: no control is seen enabled, the
  // mode stays input, and there is exactly one start line and one end line.
  const DuringRun run = PokeDuringRun(
      window, [&] { QTest::mouseClick(convert, Qt::LeftButton); },
      [&] {
        QTest::mouseClick(convert, Qt::LeftButton);
        QTest::mouseClick(convertMode, Qt::LeftButton);
      });
  ASSERT_GT(run.pokes, 0) << "the run handled no events";
  EXPECT_TRUE(run.enabled.empty()) << run.enabled.front();
  EXPECT_EQ(qModus, modus::invoeren);
  EXPECT_EQ(Child<QLabel>(window, "lblPhoneticText")->text(), "Messages:");
  const QStringList lines =
      Child<QPlainTextEdit>(window, "mmPhoneticText")->toPlainText().split('\n');
  EXPECT_EQ(lines.count("Bezig met Invoeren...."), 1);
  EXPECT_EQ(lines.count("Invoeren afgerond"), 1);
  EXPECT_EQ(lines.front(), "Bezig met Invoeren....");
  EXPECT_EQ(lines.back(), "Invoeren afgerond");
  // The table starts empty, so the rows stored must equal the "added" lines of the single run.
  const auto added = std::count_if(lines.begin(), lines.end(), [](const QString& line) {
    return line.endsWith(" : Deze waarde is toegevoegd");
  });
  EXPECT_EQ(std::to_string(added), SqlProbe(DbPath()).Value("select count(*) from Items"));
  // After the run the three controls are enabled again.
  EXPECT_TRUE(Child<QPushButton>(window, "btnOmzetten")->isEnabled());
  EXPECT_TRUE(Child<TZLIniRadioGroup>(window, "zlIniRgrpModus")->isEnabled());
  EXPECT_TRUE(Child<QAction>(window, "mnItmImportTable")->isEnabled());
}

using WithoutDatabase = AppTest;

TEST_F(WithoutDatabase, RunsNeedingTheTableAreRefusedAndSkipOnlyTextCompletes) {
  // The database file is removed and the program restarted without it; one "no" answer is queued
  // for that start.
  std::filesystem::remove(DbPath());
  dialogs_.yesNoAnswers = {false};
  Restart();
  TfrmItems window;
  window.show();
  dialogs_.shown.clear();
  Child<TZLIniRadioGroup>(window, "zlIniRgrpModus")->findChildren<QRadioButton*>()[1]->click();
  Child<QPlainTextEdit>(window, "mmPhoneticText")->setPlainText("kept");
  Child<QPlainTextEdit>(window, "mmHebrText")->setPlainText(QString::fromStdString(alef));
  // In convert mode a text holding a sign needs the table, so the run is refused with a warning
  // and the lower box is left untouched.
  Child<QPushButton>(window, "btnOmzetten")->click();
  EXPECT_EQ(dialogs_.Messages(),
            (std::vector<std::string>{"Warning: Application is not connected to a database"}));
  EXPECT_EQ(Child<QPlainTextEdit>(window, "mmPhoneticText")->toPlainText(), "kept");
  // A text with no sign needs no table: it passes through unchanged and the run ends as usual.
  Child<QPlainTextEdit>(window, "mmHebrText")->setPlainText("Genesis 1, 1");
  Child<QPushButton>(window, "btnOmzetten")->click();
  EXPECT_EQ(Child<QPlainTextEdit>(window, "mmPhoneticText")->toPlainText(), "Genesis 1, 1");
  EXPECT_EQ(Child<toolkit::SimpleStatusBar>(window, "statbrMain")->SimpleText(),
            "Omzetten afgerond");
  // The file-path button is refused as well, adding the second message.
  Child<QPushButton>(window, "btnSelFilePath")->click();
  EXPECT_EQ(dialogs_.Messages().size(), 2u);
}

}  // namespace
