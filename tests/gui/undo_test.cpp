// Undo and redo of the user's changes to the Items table, in the main
// window through its keys and menus, with the file read back by a second
// connection after every step.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "app/globals.h"
#include "data/datamodule.h"
#include "gui/app_fixture.h"
#include "gui/child.h"
#include "mapping/items_writer.h"
#include "platform/environment.h"
#include "support/database_fixture.h"
#include "support/process.h"
#include "toolkit/cancellable_work.h"
#include "toolkit/db_grid.h"
#include "toolkit/simple_status_bar.h"
#include "windows/frm_database.h"
#include "windows/frm_items.h"
#include "windows/items_runs.h"

namespace {

// Two-byte UTF-8 strings used as one-letter signs in SQL literals, typed keys and table files.
const std::string alef = "\xD7\x90", bet = "\xD7\x91", gimel = "\xD7\x92", dalet = "\xD7\x93",
                  he = "\xD7\x94", vav = "\xD7\x95";

using FileRows = std::vector<std::vector<std::string>>;

// Builds the items window over rows written straight into the file and drives it by mouse and
// keys, while Rows reads the file through a separate SqlProbe after each step.
class Undo : public AppTest {
 protected:
  // The rows go into the file before the window exists, so its first read sees them.
  void Open(const std::string& rowsSql) {
    SqlProbe(DbPath()).Exec(rowsSql);
    window_ = std::make_unique<TfrmItems>();
    window_->show();
    OnGrid();
  }
  // frmDataBase is the maintenance window ClickInMaintenance opens; it is deleted here along with
  // the items window.
  ~Undo() override {
    delete frmDataBase;
    window_.reset();
  }
  // Activates the window, shows the overview tab and gives the grid focus so keys like Ctrl+Z
  // reach it; changes made on another tab or window call this afterwards.
  void OnGrid() {
    QApplication::setActiveWindow(window_.get());
    window_->activateWindow();
    Child<QTabWidget>(*window_, "thePageControl")
        ->setCurrentWidget(Child<QWidget>(*window_, "tbshtOverz"));
    Grid().setFocus();
    Settle();
  }
  toolkit::DBGrid& Grid() { return *Child<toolkit::DBGrid>(*window_, "theDbgrd"); }
  // Keys go to whatever has focus, falling back to the grid when nothing does.
  QWidget* Focused() { return QApplication::focusWidget() ? QApplication::focusWidget() : &Grid(); }
  // Scrolls the cell into view first, since the rectangle of a cell out of view lies outside the
  // viewport and a click there would miss it.
  void Click(int row, int column) {
    const QModelIndex cell = Grid().Model().index(row, column);
    Grid().scrollTo(cell);
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, Grid().visualRect(cell).center());
    Settle();
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(Focused(), key, modifiers);
    Settle();
  }
  // Hebrew too, as a keyboard layout gives it: a key with its text.
  void TypeText(const std::string& text) {
    // The key code is the character's upper-case code point, which for Latin letters is their Qt
    // key; Hebrew letters have no case and keep their own code point.
    for (const QChar character : QString::fromStdString(text)) {
      QTest::sendKeyEvent(QTest::Click, Focused(), Qt::Key(character.toUpper().unicode()),
                          QString(character), Qt::NoModifier);
      Settle();
    }
  }
  void UndoKey() { Key(Qt::Key_Z, Qt::ControlModifier); }
  // Ctrl+Y and Ctrl+Shift+Z are both redo keys; a test picks one.
  void RedoKey(bool withY) {
    if (withY)
      Key(Qt::Key_Y, Qt::ControlModifier);
    else
      Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  }
  // Reads the file ordered by _id; NULL columns come back as the text NULL, as the checks below
  // expect.
  FileRows Rows() {
    return SqlProbe(DbPath()).Rows(
        "select _id, pkey, itm_HebrSign, itm_PhoneticSign, itm_Title, itm_Nm, itm_KeyWords "
        "from Items order by _id");
  }
  // bet's sign carries a trailing space, which the Edit menu's labels keep; the key counter stands
  // at 30, the highest _id.
  static std::string ThreeSigns() {
    return "insert into Items (_id, pkey, itm_HebrSign, itm_PhoneticSign, itm_Title) values "
           "(10, 'k1', '" +
           alef + "', '%', 'first'), (20, 'k2', '" + bet + " ', 'b', NULL), (30, 'k3', '" + gimel +
           "', '%', NULL);"
           "insert into SleutelWaarden (LtsteWrde, NmTabel) values (30, 'SQLQryItems')";
  }
  std::string Status() {
    return Child<toolkit::SimpleStatusBar>(*window_, "statbrMain")->SimpleText();
  }
  // Where the table's context rules came from; "none" without.
  std::string StoredRulesSource() {
    // coalesce turns a missing ContextRules setting into none.
    return SqlProbe(DbPath()).Value(
        "select coalesce((select stng_TextVal from TheSettings where stng_Nm = "
        "'ContextRules'), 'none')");
  }

  // kind names the change in traces, label is how the Undo and Redo entries name its step, and
  // make performs it.
  struct Change {
    const char* kind;
    std::string label;  // as the Edit menu names the step
    std::function<void()> make;
  };
  // Each kind of change, made as the user makes it.
  std::vector<Change> EveryKindOfChange() {
    // The import file holds dalet and he, neither among the seeded signs; each change is undone
    // before the next runs, so the seeded rows are all there is.
    WriteFile(root_ / "in.tsv", "sign\trendering\ttitle\tnotes\tfile path\tsubject key\n" + dalet +
                                    "\td\t\\N\t\\N\t\\N\t0\n" + he + "\th\t\\N\t\\N\t\\N\t0\n");
    return {
        {"cell edit", "change of row " + alef, [this] { TypeInto(0, 1, "x"); }},
        {"new row", "new row " + dalet,
         [this] {
           // Inserts below the last row, types dalet as the sign and posts with Return.
           Click(2, 0);
           Key(Qt::Key_Insert);
           TypeText(dalet);
           Key(Qt::Key_Return);
         }},
        {"deleted row", "deletion of row " + bet + " ",
         [this] {
           // Ctrl+Delete on bet's row, with the yes answer confirming the deletion.
           Click(1, 1);
           dialogs_.yesNoAnswers = {true};
           Key(Qt::Key_Delete, Qt::ControlModifier);
         }},
        {"collect", "collect",
         [this] {
           // Collect runs from the converter tab: alef, he and vav go into the Hebrew box and the
           // convert button is clicked.
           Child<QTabWidget>(*window_, "thePageControl")
               ->setCurrentWidget(Child<QWidget>(*window_, "tbshtOverzetten"));
           Child<QPlainTextEdit>(*window_, "mmHebrText")
               ->setPlainText(QString::fromStdString(alef + " " + he + " " + vav));
           QTest::mouseClick(Child<QPushButton>(*window_, "btnOmzetten"), Qt::LeftButton);
           OnGrid();
         }},
        {"import", "import of in.tsv",
         [this] {
           dialogs_.fileAnswers = {root_ / "in.tsv"};
           Child<QAction>(*window_, "mnItmImportTable")->trigger();
           OnGrid();
         }},
        {"Purify", "Purify", [this] { ClickInMaintenance(&TfrmDataBase::btnPurify); }},
        {"Unicode codes", "Unicode codes",
         [this] { ClickInMaintenance(&TfrmDataBase::btnUnicodeCodes); }},
        {"fill", "fill from sbl-simple",
         [this] {
           dialogs_.yesNoAnswers = {true};
           Child<QAction>(*window_, "mnItmFillSimple")->trigger();
           OnGrid();
         }},
    };
  }
  void TypeInto(int row, int column, const std::string& text) {
    Click(row, column);
    TypeText(text);
    Key(Qt::Key_Return);
  }
  // Takes a pointer to a TfrmDataBase button member, so one helper presses Purify or Unicode codes
  // in the maintenance window, then closes it and returns to the grid.
  void ClickInMaintenance(QPushButton* TfrmDataBase::*button) {
    TfrmDataBase::ShowForm();
    QTest::mouseClick(frmDataBase->*button, Qt::LeftButton);
    Settle();
    frmDataBase->close();
    OnGrid();
  }

  std::unique_ptr<TfrmItems> window_;
};

// Each kind of change undone, redone and undone again, the file read after each step.
TEST_F(Undo, EveryKindOfChangeIsUndoneAndRedoneAsOneStep) {
  Open(ThreeSigns());
  // Each change is undone at the end of its turn, so every kind starts from the three seeded rows.
  for (const Change& c : EveryKindOfChange()) {
    SCOPED_TRACE(c.kind);
    const FileRows before = Rows();
    c.make();
    const FileRows after = Rows();
    // A change that left the file as it was would let the undo checks pass without testing
    // anything.
    ASSERT_NE(after, before) << "the change changed nothing";
    EXPECT_EQ(Child<QAction>(*window_, "mnItmUndo")->text().toStdString(), "&Undo " + c.label);
    UndoKey();
    EXPECT_EQ(Rows(), before);
    EXPECT_EQ(Child<QAction>(*window_, "mnItmRedo")->text().toStdString(), "&Redo " + c.label);
    EXPECT_EQ(Grid().Model().rowCount(), int(before.size()));  // the grid shows the file
    // Kinds starting with c (cell edit, collect) redo with Ctrl+Y, the others with Ctrl+Shift+Z,
    // so both keys are used.
    RedoKey(c.kind[0] == 'c');
    EXPECT_EQ(Rows(), after);
    Child<QMenu>(*window_, "mnEdit")->actions().front()->trigger();  // the menu's Undo
    Settle();
    EXPECT_EQ(Rows(), before);
    // No step raised a message box.
    EXPECT_TRUE(dialogs_.Messages().empty()) << dialogs_.Messages().front();
  }
  // Each step was taken back at its end: nothing is left to undo.
  EXPECT_FALSE(Child<QAction>(*window_, "mnItmUndo")->isEnabled());
}

TEST_F(Undo, ADeletedRowComesBackWithItsOwnKeysAndColumns) {
  // Gives bet's row notes, a document file and a sequence number, columns Rows does not read, so
  // the checks read every column with select *.
  Open(ThreeSigns() +
       ";update Items set itm_Notes = 'note', itm_DocFile = 'f.txt', itm_VolgNr = 7 "
       "where _id = 20");
  const FileRows before = SqlProbe(DbPath()).Rows("select * from Items order by _id");
  Click(1, 1);
  dialogs_.yesNoAnswers = {true};
  Key(Qt::Key_Delete, Qt::ControlModifier);
  // The row is gone from the file before the undo.
  ASSERT_EQ(SqlProbe(DbPath()).Value("select count(*) from Items where _id = 20"), "0");
  UndoKey();
  // The row returns with _id 20, pkey k2 and every other column as before.
  EXPECT_EQ(SqlProbe(DbPath()).Rows("select * from Items order by _id"), before);
}

TEST_F(Undo, TheUnicodeColumnsCannotBeTypedInto) {
  Open(ThreeSigns() + ";update Items set itm_Nm = '1488' where _id = 10");
  // Columns 2 and 3 are flagged not editable, and typing 9 then Return there changes nothing.
  for (const int column : {2, 3}) {
    SCOPED_TRACE(column);
    EXPECT_FALSE(Grid().Model().flags(Grid().Model().index(0, column)) & Qt::ItemIsEditable);
    Click(0, column);
    TypeText("9");
    Key(Qt::Key_Return);
  }
  // Row 10 as seeded: itm_Nm keeps 1488 and itm_KeyWords stays NULL.
  EXPECT_EQ(Rows()[0], (std::vector<std::string>{"10", "k1", alef, "%", "first", "1488", "NULL"}));
}

TEST_F(Undo, AChangedSignIsNamedInTheStatusBarAndUndone) {
  Open(ThreeSigns());
  Click(0, 0);
  TypeText(he);
  Key(Qt::Key_Return);
  ASSERT_EQ(SqlProbe(DbPath()).Value("select itm_HebrSign from Items where _id = 10"), he);
  // The status names the old sign, the new one and the undo key.
  EXPECT_EQ(Status(), "The sign " + alef + " was replaced by " + he + " (Ctrl+Z takes it back)");
  UndoKey();
  EXPECT_EQ(SqlProbe(DbPath()).Value("select itm_HebrSign from Items where _id = 10"), alef);
  // After the undo the status names the step by the new sign he and counts one row.
  EXPECT_EQ(Status(), "Undone: change of row " + he + " (1 rows)");
}

// Another program changes the row after the user's edit: the undo would
// lose its work, so the row stays as that program left it, and the user is
// told which row.
TEST_F(Undo, AnUndoOfARowAnotherProgramChangedSinceIsRefused) {
  // theirs.tsv has one line without a header giving alef the rendering theirs; with --replace the
  // converter writes it over the existing row.
  WriteFile(root_ / "theirs.tsv", alef + "\ttheirs\t\\N\t\\N\t\\N\t0\n");
  const struct {
    const char* program;
    std::function<void(const std::string& db)> change;
  } others[] = {
      {"second connection",
       [](const std::string& db) {
         SqlProbe(db).Exec("update Items set itm_PhoneticSign = 'theirs' where _id = 10");
       }},
      {"lorvanta-convert",
       [this](const std::string& db) {
         const ProcessResult run = RunProgram(
             "lorvanta-convert", {"--db", db, "--import-table", root_ / "theirs.tsv", "--replace"});
         ASSERT_EQ(run.exitCode, 0) << run.err;
       }},
  };
  Open(ThreeSigns());
  // Each turn resets alef's rendering to % and rereads the query, so grid and file agree before
  // the edit.
  for (const auto& other : others) {
    SCOPED_TRACE(other.program);
    SqlProbe(DbPath()).Exec("update Items set itm_PhoneticSign = '%' where _id = 10");
    Child<toolkit::DBGrid>(*window_, "theDbgrd")->setFocus();
    MainDataMod->RefrSqlQry(MainDataMod->SQLQryItems);
    dialogs_.shown.clear();
    Click(0, 1);
    TypeText("x");
    Key(Qt::Key_Return);
    ASSERT_EQ(SqlProbe(DbPath()).Value("select itm_PhoneticSign from Items where _id = 10"), "x");
    // The outside change lands between the edit and its undo.
    other.change(DbPath());
    UndoKey();
    // The refusal names alef's row under kMsgNotTakenBack, and both the file and the grid keep
    // theirs.
    EXPECT_EQ(dialogs_.Messages(),
              (std::vector<std::string>{kMsgNotTakenBack + "\r\n" + alef +
                                        " : another program changed this row since; it was left "
                                        "as the file holds it"}));
    EXPECT_EQ(SqlProbe(DbPath()).Value("select itm_PhoneticSign from Items where _id = 10"),
              "theirs");
    EXPECT_EQ(
        Grid().Model().data(Grid().Model().index(0, 1), Qt::DisplayRole).toString().toStdString(),
        "theirs");
    EXPECT_FALSE(Child<QAction>(*window_, "mnItmUndo")->isEnabled());  // the step left the history
    EXPECT_FALSE(Child<QAction>(*window_, "mnItmRedo")->isEnabled());
  }
}

// Only this program runs: a row whose sign another row holds is not put
// back by a redo, and the message says so rather than blame another program.
TEST_F(Undo, ARedoOfARowWhoseSignAnotherRowHoldsSaysSo) {
  Open(ThreeSigns());
  const auto rowsWithAlef = [this] {
    return SqlProbe(DbPath()).Value("select count(*) from Items where itm_HebrSign = '" + alef +
                                    "'");
  };
  // A second row with alef is inserted after the last row, so the file holds two.
  Click(2, 0);
  Key(Qt::Key_Insert);
  TypeText(alef);
  Key(Qt::Key_Return);
  ASSERT_EQ(rowsWithAlef(), "2");
  // The undo removes the new row again.
  UndoKey();
  ASSERT_EQ(rowsWithAlef(), "1");
  dialogs_.shown.clear();
  // The redo refuses to put it back, naming alef with mapping::kMsgSignHeld, and the row count
  // stays 3.
  RedoKey(true);
  EXPECT_EQ(dialogs_.Messages(),
            (std::vector<std::string>{kMsgSignsHeld + "\r\n" + alef + mapping::kMsgSignHeld}));
  EXPECT_EQ(rowsWithAlef(), "1");
  EXPECT_EQ(SqlProbe(DbPath()).Value("select count(*) from Items"), "3");
  EXPECT_FALSE(Child<QAction>(*window_, "mnItmRedo")->isEnabled());  // the step left the history
}

TEST_F(Undo, FillFromASchemeShowsTheCountsAndWritesOnlyWhenConfirmed) {
  // Adds row 40, dalet followed by the character the listing later calls U+034F, which the fill
  // cannot compose.
  Open(ThreeSigns() +
       ";insert into Items (_id, pkey, itm_HebrSign, itm_PhoneticSign) values "
       "(40, 'k4', '" +
       dalet + "\xCD\x8F', NULL)");
  const FileRows before = Rows();
  // The question counts the four rows, 2 filled, 1 kept and 1 that cannot be composed, and says
  // the scheme's 34 rules replace the table's.
  const std::string question =
      "question Question: Fill from sbl-simple: 2 rows would be filled, 1 kept, 1 cannot be "
      "composed.\r\nIts 34 context rules take the place of the table's.\r\nFill them?";
  // Answering no writes nothing, stores no rules and leaves no undo step.
  dialogs_.yesNoAnswers = {false};
  Child<QAction>(*window_, "mnItmFillSimple")->trigger();
  EXPECT_EQ(dialogs_.shown, (std::vector<std::string>{question}));
  EXPECT_EQ(Rows(), before);
  EXPECT_EQ(StoredRulesSource(), "none");
  EXPECT_FALSE(Child<QAction>(*window_, "mnItmUndo")->isEnabled())
      << Child<QAction>(*window_, "mnItmUndo")->text().toStdString();

  dialogs_.yesNoAnswers = {true};
  Child<QAction>(*window_, "mnItmFillSimple")->trigger();
  // bet keeps b, gimel gets g, and row 40 stays NULL.
  EXPECT_EQ(SqlProbe(DbPath()).Rows("select itm_PhoneticSign from Items order by _id"),
            (FileRows{{""}, {"b"}, {"g"}, {"NULL"}}));  // alef is not written
  EXPECT_EQ(Status(),
            "Fill done: 2 filled, 1 kept, 1 could not be composed; context rules stored: "
            "sbl-simple");
  EXPECT_EQ(StoredRulesSource(), "sbl-simple");
  const std::string listed =
      Child<QPlainTextEdit>(*window_, "mmPhoneticText")->toPlainText().toStdString();
  EXPECT_NE(listed.find("could not compose " + dalet + "\xCD\x8F (U+05D3 U+034F)"),
            std::string::npos)
      << listed;
  UndoKey();  // the rows and the rules together
  EXPECT_EQ(Rows(), before);
  EXPECT_EQ(StoredRulesSource(), "none");
  // The redo brings the rules back with the rows.
  RedoKey(true);
  EXPECT_EQ(StoredRulesSource(), "sbl-simple");
}

// Once the table holds the scheme's rules and every row it can fill, a
// fill has nothing to do and says so without asking.
TEST_F(Undo, AFillWithNothingLeftToDoOnlyTellsTheCounts) {
  Open(ThreeSigns());
  dialogs_.yesNoAnswers = {true};
  Child<QAction>(*window_, "mnItmFillSimple")->trigger();
  ASSERT_EQ(StoredRulesSource(), "sbl-simple");
  dialogs_.shown.clear();
  // With the rules stored and every row it can fill filled, the second fill shows only its counts,
  // 3 kept, and asks nothing.
  Child<QAction>(*window_, "mnItmFillSimple")->trigger();
  EXPECT_EQ(dialogs_.Messages(),
            (std::vector<std::string>{"Fill from sbl-simple: 0 rows would be filled, 3 kept, 0 "
                                      "cannot be composed."}));
}

// A scheme of the user's with rules beside it that cannot be read: the fill
// is refused with their reasons before a row is written.
TEST_F(Undo, AFillWhoseRulesCannotBeReadWritesNothing) {
  Open(ThreeSigns());
  const FileRows before = Rows();
  // Copies the shipped sbl-simple scheme and puts mine.rules beside it, whose one line the rule
  // reader rejects.
  WriteFile(root_ / "mine.tsv", ReadFile(platform::ExecutableDir() + "/Schemes/sbl-simple.tsv"));
  WriteFile(root_ / "mine.rules", "when shewa then\n");
  dialogs_.fileAnswers = {root_ / "mine.tsv"};
  dialogs_.yesNoAnswers = {true};
  Child<QAction>(*window_, "mnItmFillFile")->trigger();
  ASSERT_EQ(dialogs_.shown.size(), 2u) << testing::PrintToString(dialogs_.shown);
  EXPECT_TRUE(dialogs_.shown[1].starts_with("error: " + (root_ / "mine.rules") + ":1: "))
      << dialogs_.shown[1];  // no question first
  EXPECT_EQ(Rows(), before);
  EXPECT_EQ(StoredRulesSource(), "none");
}

// A table file of `count` distinct signs (a letter and three marks each).
std::string ManySigns(int count) {
  // Builds one SQL insert: 12 values of a times pairs b < c among 30 code points give 12 × 435 =
  // 5220 possible rows, enough for 5000. Row n gets _id 10(n+1), pkey kn and rendering %.
  std::string rows = "insert into Items (_id, pkey, itm_HebrSign, itm_PhoneticSign) values ";
  int made = 0;
  // UTF-8 for a code point from U+0580 to U+05BF: D6, then 0x80 plus its offset.
  const auto mark = [](char32_t m) { return std::string{char(0xD6), char(0x80 + (m - 0x580))}; };
  // Only the first tuple is written without a leading comma.
  for (char32_t a = 0x5B0; a < 0x5BC && made < count; ++a)
    for (char32_t b = 0x591; b < 0x5AF && made < count; ++b)
      for (char32_t c = b + 1; c < 0x5AF && made < count; ++c, ++made)
        rows += std::string(made ? ", (" : "(") + std::to_string(10 * (made + 1)) + ", 'k" +
                std::to_string(made) + "', '" + bet + mark(a) + mark(b) + mark(c) + "', '%')";
  return rows;
}

TEST_F(Undo, CancelStopsAFillAndWhatItWroteIsOneStep) {
  constexpr int kRows = 5000;
  Open(ManySigns(kRows));
  dialogs_.yesNoAnswers = {true};
  QTimer poll;
  bool cancelled = false;
  // Clicks cancel once, as soon as the button exists and the fill's progress has reached 200.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* cancel = Child<toolkit::SimpleStatusBar>(*window_, "statbrMain")
                       ->findChild<QPushButton*>(toolkit::kCancelWorkName);
    if (cancelled || !cancel ||
        Child<toolkit::SimpleStatusBar>(*window_, "statbrMain")->Progress()->value() < 200)
      return;
    cancelled = true;
    QTest::mouseClick(cancel, Qt::LeftButton);
  });
  poll.start(0);
  Child<QAction>(*window_, "mnItmFillSimple")->trigger();
  // trigger returns after the fill has ended, so the timer is stopped before the checks.
  poll.stop();
  ASSERT_TRUE(cancelled) << "the fill ended before it could be cancelled";
  // Rows whose rendering is no longer % are the ones the fill wrote.
  const auto filled = [this] {
    return std::stoi(
        SqlProbe(DbPath()).Value("select count(*) from Items where itm_PhoneticSign <> '%'"));
  };
  const int written = filled();
  EXPECT_GT(written, 0);
  EXPECT_LT(written, kRows);
  EXPECT_EQ(Status(), "Fill stopped: " + std::to_string(written) +
                          " filled, 0 kept, 0 could not be composed");  // and no rules stored
  EXPECT_EQ(StoredRulesSource(), "none");
  // Focus returns to the grid so Ctrl+Z reaches it; one undo clears every row the stopped fill
  // wrote.
  OnGrid();
  UndoKey();
  EXPECT_EQ(filled(), 0);
}

}  // namespace
