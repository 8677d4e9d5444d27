#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <QWidget>
#include <climits>
#include <csignal>
#include <functional>

#include "app/globals.h"
#include "common/hv_inifile.h"
#include "components/ZL_IniComponent.h"
#include "components/ZL_IniRadioGroup.h"
#include "components/ZL_IniSpinner.h"
#include "data/datamodule.h"
#include "gui/child.h"
#include "gui/mapping_grid_fixture.h"
#include "support/database_fixture.h"
#include "support/process.h"
#include "toolkit/close_request.h"
#include "toolkit/db_controls.h"
#include "toolkit/db_grid.h"
#include "toolkit/db_navigator.h"
#include "toolkit/simple_status_bar.h"
#include "windows/frm_items.h"

namespace {

TEST_F(MappingGrid, TypingARenderingChangesThatCellOnlyAndKeepsTheColumn) {
  Open(ThreeSigns());
  Click(0, 1);
  TypeText("x");
  Type(Qt::Key_Return);
  EXPECT_EQ(Grid().currentIndex(), Cell(0, 1));
  Click(2, 1);
  TypeText("y");
  Type(Qt::Key_Return);
  // Nothing left to post.
  Child<toolkit::DBNavigator>(*window_, "theDbNavigator")->Click(toolkit::DBNavigator::Post);
  EXPECT_EQ(FileRows(),
            (std::vector<std::vector<std::string>>{{alef, "x"}, {bet, "%"}, {gimel, "y"}}));
  EXPECT_EQ(Grid().currentIndex(), Cell(2, 1));
}

// The window's convert between changes to the table and to the box: each
// convert renders what the table holds by then, a rendering typed and posted,
// one taken back, one still in its cell editor, and the box as it is now; a
// sign the table lacks is "#", and the last sign found becomes current.
TEST_F(MappingGrid, EachConvertRendersTheTableAndTheBoxAsTheyAreThen) {
  Open(ThreeSigns());
  const std::string dalet = "\xD7\x93";
  Child<TZLIniRadioGroup>(*window_, "zlIniRgrpModus")
      ->findChildren<QRadioButton*>()[1]
      ->click();  // Omzetten
  const auto convert = [&] {
    Child<QTabWidget>(*window_, "thePageControl")
        ->setCurrentWidget(Child<QWidget>(*window_, "tbshtOverzetten"));
    QTest::mouseClick(Child<QPushButton>(*window_, "btnOmzetten"), Qt::LeftButton);
    Settle();
    EXPECT_EQ(Child<toolkit::SimpleStatusBar>(*window_, "statbrMain")->SimpleText(),
              "Omzetten afgerond");
    EXPECT_EQ(MainDataMod->SQLQryItems.FieldByName("itm_HebrSign").AsString(), gimel);
    Child<QTabWidget>(*window_, "thePageControl")
        ->setCurrentWidget(Child<QWidget>(*window_, "tbshtOverz"));
    Grid().setFocus();
    Settle();
    return Child<QPlainTextEdit>(*window_, "mmPhoneticText")->toPlainText().toStdString();
  };
  Child<QPlainTextEdit>(*window_, "mmHebrText")
      ->setPlainText(QString::fromStdString(alef + bet + " " + dalet + gimel));
  EXPECT_EQ(convert(), "%% #%");
  EXPECT_EQ(convert(), "%% #%");
  Click(1, 1);
  TypeText("b");
  Type(Qt::Key_Return);
  EXPECT_EQ(convert(), "%b #%");
  Child<QAction>(*window_, "mnItmUndo")->trigger();
  Settle();
  EXPECT_EQ(convert(), "%% #%");
  Click(2, 1);
  TypeText("g");  // left in the cell editor: the convert posts it first
  EXPECT_EQ(convert(), "%% #g");
  EXPECT_EQ(FileRows(),
            (std::vector<std::vector<std::string>>{{alef, "%"}, {bet, "%"}, {gimel, "g"}}));
  Child<QPlainTextEdit>(*window_, "mmHebrText")->moveCursor(QTextCursor::End);
  QTest::keyClicks(Child<QPlainTextEdit>(*window_, "mmHebrText"), " ");
  Child<QPlainTextEdit>(*window_, "mmHebrText")
      ->insertPlainText(QString::fromStdString(bet + gimel));
  EXPECT_EQ(convert(), "%% #g %g");
}

// The window's convert through the table's context rules reads the
// renderings as they stand at each convert: one typed in the grid meanwhile
// counts at once, also in the words converted before.
TEST_F(MappingGrid, AConvertThroughRulesReadsARenderingTypedSinceTheLastOne) {
  SqlProbe(DbPath()).Exec(
      "insert into Items (_id, pkey, itm_HebrSign, itm_PhoneticSign) values (10, 'k1', '" + alef +
      "', 'k'), (20, 'k2', '" + bet + "', 'b'), (30, 'k3', '" + gimel + "', 'g')");
  WriteFile(root_ / "last.rules", "when last then double\n");
  const ProcessResult stored =
      RunProgram("lorvanta-convert", {"--db", DbPath(), "--rules", root_ / "last.rules"});
  ASSERT_EQ(stored.exitCode, 0) << stored.err;
  Open();
  const auto convert = [&](const std::string& hebrew) {
    Child<QTabWidget>(*window_, "thePageControl")
        ->setCurrentWidget(Child<QWidget>(*window_, "tbshtOverzetten"));
    Child<TZLIniRadioGroup>(*window_, "zlIniRgrpModus")->findChildren<QRadioButton*>()[1]->click();
    Child<QPlainTextEdit>(*window_, "mmHebrText")->setPlainText(QString::fromStdString(hebrew));
    QTest::mouseClick(Child<QPushButton>(*window_, "btnOmzetten"), Qt::LeftButton);
    Settle();
    Child<QTabWidget>(*window_, "thePageControl")
        ->setCurrentWidget(Child<QWidget>(*window_, "tbshtOverz"));
    Grid().setFocus();
    Settle();
    return Child<QPlainTextEdit>(*window_, "mmPhoneticText")->toPlainText().toStdString();
  };
  const std::string text = alef + bet + " " + bet + alef + " " + alef + bet;
  EXPECT_EQ(convert(text), "kbb bkk kbb");
  Click(1, 1);
  TypeText("v");
  Type(Qt::Key_Return);
  ASSERT_EQ(FileRows()[1], (std::vector<std::string>{bet, "v"}));
  EXPECT_EQ(convert(text), "kvv vkk kvv");
}

TEST_F(MappingGrid, KeyboardOnlyEditingStaysInThePhoneticColumn) {
  Open(ThreeSigns());
  Click(1, 0);
  Type(Qt::Key_Right);
  TypeText("q");
  Type(Qt::Key_Return);
  Type(Qt::Key_Up);
  TypeText("r");
  Type(Qt::Key_Return);
  EXPECT_EQ(FileRows(),
            (std::vector<std::vector<std::string>>{{alef, "r"}, {bet, "q"}, {gimel, "%"}}));
  EXPECT_EQ(Grid().currentIndex(), Cell(0, 1));
}

TEST_F(MappingGrid, TabMovesToTheNextColumnOfTheSameRow) {
  Open(ThreeSigns());
  Click(1, 1);
  TypeText("t");
  Type(Qt::Key_Tab);
  EXPECT_EQ(Grid().currentIndex(), Cell(1, 2));
  EXPECT_EQ(MainDataMod->SQLQryItems.GetState(),
            dataset::State::Edit);  // the row is still being edited
  Click(2, 0);                      // another row posts it
  EXPECT_EQ(FileRows(),
            (std::vector<std::vector<std::string>>{{alef, "%"}, {bet, "t"}, {gimel, "%"}}));
}

TEST_F(MappingGrid, APostKeepsTheScrollPositionTheCellAndTheIndicator) {
  Open(ManySigns());
  Click(2000, 1);
  const int scrolled = Grid().verticalScrollBar()->value();
  const int columnX = Grid().columnViewportPosition(1);
  ASSERT_GT(scrolled, 0);
  TypeText("z");
  Type(Qt::Key_Return);
  EXPECT_EQ(Grid().verticalScrollBar()->value(), scrolled);
  EXPECT_EQ(Grid().currentIndex(), Cell(2000, 1));
  EXPECT_EQ(Grid().columnViewportPosition(1), columnX);  // the indicator kept its width
  EXPECT_EQ(Grid().verticalHeader()->width(), toolkit::DBGrid::kIndicatorWidth);
  EXPECT_EQ(Grid().Model().headerData(2000, Qt::Vertical, Qt::DisplayRole).toString(), "\u25B6");
  EXPECT_EQ(SqlProbe(DbPath()).Value(
                "select itm_PhoneticSign from Items where itm_HebrSign = 'sign102000'"),
            "z");
}

// A rendering another program changed since the row was read: the post is
// refused with that program's value, the typed one stays in the cell where
// the user was, Enter posts it again over theirs and Escape takes theirs.
TEST_F(MappingGrid, ARefusedRenderingStaysTypedToBePostedAgainOrTakenBack) {
  Open(ManySigns());
  const auto file = [&] {
    return SqlProbe(DbPath()).Value(
        "select itm_PhoneticSign from Items where itm_HebrSign = 'sign102000'");
  };
  const auto refusal = [](const std::string& theirs) {
    return "Failde to update the table\r\nRow \"sign102000\" of Items was changed by another "
           "program after it was read: itm_PhoneticSign now holds \"" +
           theirs +
           "\". This change was not saved; it is kept in the row: post it again to write it "
           "over that program's, or cancel it (Escape) to keep that program's.";
  };
  const auto cell = [&] {
    return Grid().Model().data(Cell(2000, 1), Qt::DisplayRole).toString().toStdString();
  };
  Click(2000, 1);
  const int scrolled = Grid().verticalScrollBar()->value();
  ASSERT_GT(scrolled, 0);
  SqlProbe(DbPath()).Exec(
      "update Items set itm_PhoneticSign = 'theirs' where itm_HebrSign = 'sign102000'");
  TypeText("z");
  Type(Qt::Key_Return);
  EXPECT_EQ(dialogs_.Messages(), std::vector<std::string>{refusal("theirs")});
  EXPECT_EQ(cell(), "z");
  EXPECT_EQ(MainDataMod->SQLQryItems.GetState(), dataset::State::Edit);
  EXPECT_EQ(file(), "theirs");
  EXPECT_EQ(Grid().verticalScrollBar()->value(), scrolled);
  EXPECT_EQ(Grid().currentIndex(), Cell(2000, 1));
  Type(Qt::Key_Return);  // posted again: over theirs, knowingly
  EXPECT_EQ(file(), "z");
  EXPECT_EQ(MainDataMod->SQLQryItems.GetState(), dataset::State::Browse);
  EXPECT_EQ(dialogs_.Messages().size(), 1u);

  SqlProbe(DbPath()).Exec(
      "update Items set itm_PhoneticSign = NULL where itm_HebrSign = 'sign102000'");
  Click(2000, 1);
  TypeText("w");
  Type(Qt::Key_Return);
  EXPECT_EQ(dialogs_.Messages().back(),
            "Failde to update the table\r\nRow \"sign102000\" of Items was changed by another "
            "program after it was read: itm_PhoneticSign now holds NULL. This change was not "
            "saved; it is kept in the row: post it again to write it over that program's, or "
            "cancel it (Escape) to keep that program's.");
  EXPECT_EQ(cell(), "w");
  Type(Qt::Key_Escape);  // takes theirs
  EXPECT_EQ(cell(), "");
  EXPECT_EQ(MainDataMod->SQLQryItems.GetState(), dataset::State::Browse);
  EXPECT_EQ(SqlProbe(DbPath()).Value("select ifnull(itm_PhoneticSign, 'NULL') from Items where "
                                     "itm_HebrSign = 'sign102000'"),
            "NULL");
  EXPECT_EQ(dialogs_.Messages().size(), 2u);
}

// The same on the Details page: the typed title stays in its edit, to be
// posted again, or taken back with Escape in the edit.
TEST_F(MappingGrid, ARefusedTitleStaysInItsEditToBePostedAgainOrTakenBack) {
  Open(ThreeSigns());
  Click(1, 1);
  Child<QTabWidget>(*window_, "thePageControl")
      ->setCurrentWidget(Child<QWidget>(*window_, "tbshtDetails"));
  SqlProbe(DbPath()).Exec("update Items set itm_Title = 'theirs' where _id = 20");
  Child<toolkit::DBEdit>(*window_, "dbedtTitle")->setFocus();
  QTest::keyClicks(Child<toolkit::DBEdit>(*window_, "dbedtTitle"), "mine");
  Child<toolkit::DBNavigator>(*window_, "theDbNavigator")->Click(toolkit::DBNavigator::Post);
  Settle();
  ASSERT_EQ(dialogs_.Messages().size(), 1u);
  EXPECT_NE(
      dialogs_.Messages()[0].find("itm_Title now holds \"theirs\". This change was not saved"),
      std::string::npos)
      << dialogs_.Messages()[0];
  EXPECT_EQ(Child<toolkit::DBEdit>(*window_, "dbedtTitle")->text(), "mine");
  EXPECT_EQ(SqlProbe(DbPath()).Value("select itm_Title from Items where _id = 20"), "theirs");
  Child<toolkit::DBNavigator>(*window_, "theDbNavigator")->Click(toolkit::DBNavigator::Post);
  EXPECT_EQ(SqlProbe(DbPath()).Value("select itm_Title from Items where _id = 20"), "mine");
  EXPECT_EQ(dialogs_.Messages().size(), 1u);

  SqlProbe(DbPath()).Exec("update Items set itm_Title = 'theirs again' where _id = 20");
  QTest::keyClicks(Child<toolkit::DBEdit>(*window_, "dbedtTitle"), " too");
  Child<toolkit::DBNavigator>(*window_, "theDbNavigator")->Click(toolkit::DBNavigator::Post);
  Settle();
  ASSERT_EQ(dialogs_.Messages().size(), 2u);
  EXPECT_EQ(Child<toolkit::DBEdit>(*window_, "dbedtTitle")->text(), "mine too");
  QTest::keyClick(Child<toolkit::DBEdit>(*window_, "dbedtTitle"), Qt::Key_Escape);
  Settle();
  EXPECT_EQ(Child<toolkit::DBEdit>(*window_, "dbedtTitle")->text(), "theirs again");
  EXPECT_EQ(MainDataMod->SQLQryItems.GetState(), dataset::State::Browse);
  EXPECT_EQ(SqlProbe(DbPath()).Value("select itm_Title from Items where _id = 20"), "theirs again");
  EXPECT_EQ(dialogs_.Messages().size(), 2u);
}

TEST_F(MappingGrid, AnUntouchedNewRowIsDroppedAndNoLaterRunStoresIt) {
  Open(ThreeSigns());
  Click(0, 1);
  Type(Qt::Key_Insert);
  ASSERT_EQ(MainDataMod->SQLQryItems.GetState(), dataset::State::Insert);
  // The font spinner.
  QTest::mouseClick(Child<TZLIniSpinner>(*window_, "zlIniSpFontSize"), Qt::LeftButton);
  Child<TZLIniSpinner>(*window_, "zlIniSpFontSize")->setFocus();
  Settle();
  EXPECT_EQ(MainDataMod->SQLQryItems.GetState(), dataset::State::Browse);
  Grid().setFocus();
  Type(Qt::Key_Insert);
  // Another page.
  Child<QTabWidget>(*window_, "thePageControl")
      ->setCurrentWidget(Child<QWidget>(*window_, "tbshtOverzetten"));
  Settle();
  Child<QPlainTextEdit>(*window_, "mmHebrText")->setPlainText(QString::fromStdString(alef));
  Child<QPushButton>(*window_, "btnOmzetten")->click();  // a run moves the current row
  Settle();
  EXPECT_EQ(SqlProbe(DbPath()).Value("select count(*) from Items"), "3");
  EXPECT_EQ(SqlProbe(DbPath()).Value("select count(*) from Items where itm_HebrSign is null"), "0");
  EXPECT_EQ(Grid().Model().rowCount(), 3);
}

TEST_F(MappingGrid, TitlesKeepTheWindowsFontAtAnyCellFont) {
  Open(ThreeSigns());
  const QFont normal = Grid().horizontalHeader()->font();
  Child<TZLIniSpinner>(*window_, "zlIniSpFontSize")->setValue(60);
  EXPECT_EQ(Grid().font().pixelSize(), 60);
  EXPECT_EQ(Grid().horizontalHeader()->font(), normal);
  EXPECT_EQ(Grid().verticalHeader()->width(), toolkit::DBGrid::kIndicatorWidth);
  EXPECT_GT(Grid().rowHeight(0), 60);
}

// A stored size the spinner does not offer (0 is what a new settings file
// holds) shows as the nearest size it offers; the file keeps what it holds
// until the user picks a size.
TEST_F(MappingGrid, StoredFontSizesOutsideTheRangeShowAsTheNearestSize) {
  const std::pair<const char*, int> cases[] = {{"0", kSmallestGridFont},
                                               {"-2147483648", kSmallestGridFont},
                                               {"-30", kSmallestGridFont},
                                               {"30", 30},
                                               {"9999", kLargestGridFont}};
  for (const auto& [stored, shown] : cases) {
    window_.reset();
    NewGeometryIniObject()->WriteIniString("zlIniSpFontSize", stored);
    Open(ThreeSigns());
    EXPECT_EQ(Child<TZLIniSpinner>(*window_, "zlIniSpFontSize")->value(), shown) << stored;
    EXPECT_EQ(Grid().font().pixelSize(), shown) << stored;
    EXPECT_GE(Grid().rowHeight(0), QFontMetrics(Grid().font()).height()) << stored;
    EXPECT_EQ(NewGeometryIniObject()->ReadIniString("zlIniSpFontSize", ""), stored);
    SqlProbe(DbPath()).Exec("delete from Items");
  }
  // The user's own pick, by keyboard, is stored.
  Child<TZLIniSpinner>(*window_, "zlIniSpFontSize")->setFocus();
  QTest::keyClick(Child<TZLIniSpinner>(*window_, "zlIniSpFontSize"), Qt::Key_Down);
  EXPECT_EQ(NewGeometryIniObject()->ReadIniString("zlIniSpFontSize", ""),
            std::to_string(kLargestGridFont - 1));
  EXPECT_EQ(Child<QLabel>(*window_, "lblFontSize")->buddy(),
            Child<TZLIniSpinner>(*window_, "zlIniSpFontSize"));
}

// Ctrl+V on a selected cell does what typing there does: the cell's editor
// opens with the clipboard's text in place of the cell's, and Enter posts it.
TEST_F(MappingGrid, CtrlVPastesIntoASelectedCellAsTyping) {
  Open(ThreeSigns());
  QApplication::clipboard()->setText(QStringLiteral("pasted"));
  Click(1, 1);  // selected, no editor open
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
  Settle();
  Type(Qt::Key_Return);
  EXPECT_EQ(FileRows(),
            (std::vector<std::vector<std::string>>{{alef, "%"}, {bet, "pasted"}, {gimel, "%"}}));
  Click(2, 1);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
  Settle();
  TypeText("!");
  Type(Qt::Key_Return);
  EXPECT_EQ(FileRows()[2], (std::vector<std::string>{gimel, "pasted!"}));
}

// A new data folder shows the signs at a size whose points stay apart; a size
// the user picks with the keyboard is the one the next start shows.
TEST_F(MappingGrid, ANewDataFolderShowsReadableSignsAndKeepsTheUsersSize) {
  Open(ThreeSigns());
  ASSERT_EQ(NewGeometryIniObject()->ReadIniString("zlIniSpFontSize", "<none>"), "<none>");
  EXPECT_EQ(Child<TZLIniSpinner>(*window_, "zlIniSpFontSize")->value(), 20);
  EXPECT_EQ(Grid().font().pixelSize(), 20);
  EXPECT_GE(Grid().rowHeight(0), QFontMetrics(Grid().font()).height());
  Child<TZLIniSpinner>(*window_, "zlIniSpFontSize")->setFocus();
  for (int i = 0; i < 4; ++i)
    QTest::keyClick(Child<TZLIniSpinner>(*window_, "zlIniSpFontSize"), Qt::Key_Down);
  EXPECT_EQ(Grid().font().pixelSize(), 16);
  window_.reset();
  Open();
  EXPECT_EQ(Child<TZLIniSpinner>(*window_, "zlIniSpFontSize")->value(), 16);
  EXPECT_EQ(Grid().font().pixelSize(), 16);
}

// Text typed into a cell whose editor is still open counts as typed: each way
// the user leaves it (or the session ends) keeps it, as any other edit is kept.
TEST_F(MappingGrid, TextInAnOpenCellEditorIsPostedWhateverEndsTheEdit) {
  const std::pair<const char*, std::function<void(TfrmItems&)>> endings[] = {
      {"closing the window", [](TfrmItems& window) { EXPECT_TRUE(window.close()); }},
      {"SIGTERM",
       [](TfrmItems& window) {
         toolkit::ListenForCloseRequests();
         toolkit::SetCloseRequestTarget(&window);
         std::raise(SIGTERM);
         for (int turn = 0; turn < 100 && window.isVisible(); ++turn) Settle();
         EXPECT_FALSE(window.isVisible());
       }},
      {"the navigator's Post",
       [](TfrmItems& window) {
         Child<toolkit::DBNavigator>(window, "theDbNavigator")->Click(toolkit::DBNavigator::Post);
       }},
      {"another page, then closing",
       [](TfrmItems& window) {
         Child<QTabWidget>(window, "thePageControl")
             ->setCurrentWidget(Child<QWidget>(window, "tbshtDetails"));
         Settle();
         EXPECT_EQ(MainDataMod->SQLQryItems.FieldByName("itm_PhoneticSign").AsString(), "PENDING1");
         EXPECT_TRUE(window.close());
       }},
      {"a convert run",
       [](TfrmItems& window) {
         Child<QTabWidget>(window, "thePageControl")
             ->setCurrentWidget(Child<QWidget>(window, "tbshtOverzetten"));
         Child<QPlainTextEdit>(window, "mmHebrText")->setPlainText(QString::fromStdString(gimel));
         Child<QPushButton>(window, "btnOmzetten")->click();
         Settle();
       }},
  };
  for (const auto& [ending, end] : endings) {
    window_.reset();
    Restart();
    SqlProbe(DbPath()).Exec("delete from Items");
    Open(ThreeSigns());
    Click(0, 1);
    TypeText("PENDING1");
    ASSERT_TRUE(qobject_cast<QLineEdit*>(QApplication::focusWidget())) << ending;  // still open
    end(*window_);
    EXPECT_EQ(FileRows(),
              (std::vector<std::vector<std::string>>{{alef, "PENDING1"}, {bet, "%"}, {gimel, "%"}}))
        << ending;
    EXPECT_TRUE(dialogs_.shown.empty()) << ending << ": " << dialogs_.shown.front();
  }
}

TEST_F(MappingGrid, EscapeTakesBackTheCellThenTheRowsPendingChanges) {
  Open(ThreeSigns());
  Click(1, 1);
  TypeText("t");
  Type(Qt::Key_Tab);  // the row is being edited, the next cell's editor is open
  ASSERT_EQ(MainDataMod->SQLQryItems.GetState(), dataset::State::Edit);
  Type(Qt::Key_Escape);
  EXPECT_EQ(MainDataMod->SQLQryItems.GetState(), dataset::State::Browse);
  EXPECT_EQ(Grid().Model().data(Cell(1, 1), Qt::DisplayRole).toString(), "%");
  Click(2, 1);
  TypeText("u");
  Click(2, 0);  // the editor closes, the row is still being edited
  ASSERT_EQ(MainDataMod->SQLQryItems.GetState(), dataset::State::Edit);
  Type(Qt::Key_Escape);
  EXPECT_EQ(MainDataMod->SQLQryItems.GetState(), dataset::State::Browse);
  Click(0, 1);
  EXPECT_EQ(FileRows(),
            (std::vector<std::vector<std::string>>{{alef, "%"}, {bet, "%"}, {gimel, "%"}}));
}

TEST_F(MappingGrid, ANewRowTypedIntoIsGoneAfterEscapeTwice) {
  Open(ThreeSigns());
  Click(1, 1);
  Type(Qt::Key_Insert);
  ASSERT_EQ(Grid().Model().rowCount(), 4);
  TypeText("n");
  Type(Qt::Key_Escape);  // takes back the cell; the new row stays
  EXPECT_EQ(MainDataMod->SQLQryItems.GetState(), dataset::State::Insert);
  Type(Qt::Key_Escape);
  EXPECT_EQ(MainDataMod->SQLQryItems.GetState(), dataset::State::Browse);
  EXPECT_EQ(Grid().Model().rowCount(), 3);
  Click(0, 1);
  EXPECT_EQ(SqlProbe(DbPath()).Value("select count(*) from Items"), "3");
}

}  // namespace
