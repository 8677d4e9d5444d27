// Finding, filtering and ordering the mapping grid's rows, and how far the
// table is: all in the view, while every edit still reaches the right row of
// the file.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "app/globals.h"
#include "common/hv_inifile.h"
#include "components/ZL_IniComponent.h"
#include "data/datamodule.h"
#include "engine/mark_order.h"
#include "gui/child.h"
#include "gui/mapping_grid_fixture.h"
#include "support/process.h"
#include "toolkit/db_controls.h"
#include "toolkit/db_navigator.h"
#include "windows/frm_shownotes.h"
#include "windows/items_filter_bar.h"
#include "windows/rendered_count.h"

namespace {

const std::string dagesh = "\xD6\xBC", qamats = "\xD6\xB8", patah = "\xD6\xB7";

class GridFind : public MappingGrid {
 protected:
  ItemsFilterBar& Bar() { return *Child<ItemsFilterBar>(*window_, "filterBar"); }
  std::string RowsShown() { return Bar().lblRowsShown->text().toStdString(); }
  // The count as shown once the event loop has turned: it counts once per turn.
  std::string Rendered() {
    Settle();
    return Child<QLabel>(*window_, "lblRendered")->text().toStdString();
  }
  // The signs the grid shows, top to bottom.
  std::vector<std::string> ShownSigns() {
    std::vector<std::string> signs;
    for (int row = 0; row < Grid().Model().rowCount(); ++row)
      signs.push_back(Grid().Model().data(Cell(row, 0), Qt::DisplayRole).toString().toStdString());
    return signs;
  }
  int ShownRowOf(const std::string& sign) {
    const std::vector<std::string> signs = ShownSigns();
    const auto at = std::find(signs.begin(), signs.end(), sign);
    return at == signs.end() ? -1 : int(at - signs.begin());
  }
  void Find(const std::string& text) {
    QTest::keyClick(window_.get(), Qt::Key_F, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(QApplication::focusWidget(), Bar().edtFilter);
    TypeAnyText(text);
  }
  // As TypeText, also for letters beyond Latin-1 (a Hebrew keyboard's).
  void TypeAnyText(const std::string& text) {
    for (const QChar character : QString::fromStdString(text)) {
      QWidget* target = QApplication::focusWidget();
      QTest::sendKeyEvent(QTest::Press, target, Qt::Key_unknown, QString(character), {});
      QTest::sendKeyEvent(QTest::Release, target, Qt::Key_unknown, QString(character), {});
      Settle();
    }
  }
  void ChooseRows(int choice) {
    Bar().cmbxRowsShown->setFocus();
    QTest::keyClick(Bar().cmbxRowsShown, Qt::Key_Home);
    for (int step = 0; step < choice; ++step) QTest::keyClick(Bar().cmbxRowsShown, Qt::Key_Down);
    Settle();
  }
  std::string FileRendering(const std::string& sign) {
    return SqlProbe(DbPath()).Value("select itm_PhoneticSign from Items where itm_HebrSign = '" +
                                    sign + "'");
  }
  void ClickTitle(int column) {
    QHeaderView* titles = Grid().horizontalHeader();
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                      QPoint(titles->sectionViewportPosition(column) + 10, titles->height() / 2));
    Settle();
  }
};

// The Genesis table, collected by the converter as another program would,
// filtered by a sign typed with its marks in the other order; the row found
// is edited and that row alone changes in the file.
TEST_F(GridFind, AGenesisSignTypedWithItsMarksInAnotherOrderIsFoundAndEdited) {
  const ProcessResult collect =
      RunProgram("lorvanta-convert", {"--db", DbPath(), "--collect", kGenesis});
  ASSERT_EQ(collect.exitCode, 0) << collect.err;
  Open();
  EXPECT_EQ(RowsShown(), "3020 of 3020 rows");
  EXPECT_EQ(Rendered(), "0 of 3020 signs rendered");
  const std::string stored = bet + dagesh + qamats;
  ASSERT_EQ(
      SqlProbe(DbPath()).Value("select count(*) from Items where itm_HebrSign = '" + stored + "'"),
      "1");
  const std::string typed = bet + qamats + dagesh;  // the same sign to a reader
  Find(typed);
  const std::string key = engine::CanonicalKey(typed);
  std::vector<std::string> expected;
  for (const auto& row : SqlProbe(DbPath()).Rows("select itm_HebrSign from Items"))
    if (engine::CanonicalKey(row[0]).find(key) != std::string::npos) expected.push_back(row[0]);
  std::vector<std::string> shown = ShownSigns();
  std::sort(shown.begin(), shown.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(shown, expected);
  ASSERT_LT(expected.size(), 3020u);
  EXPECT_EQ(RowsShown(), std::to_string(expected.size()) + " of 3020 rows");

  const int row = ShownRowOf(stored);
  ASSERT_GE(row, 0);
  Click(row, 1);
  TypeText("ba");
  Type(Qt::Key_Return);
  EXPECT_EQ(FileRendering(stored), "ba");
  EXPECT_EQ(SqlProbe(DbPath()).Value("select count(*) from Items where itm_PhoneticSign <> '%'"),
            "1");
  EXPECT_EQ(Rendered(), "1 of 3020 signs rendered");

  ChooseRows(2);  // done
  EXPECT_EQ(ShownSigns(), std::vector<std::string>{stored});
  ChooseRows(1);  // still to do: the edited row, done now, gives way to one shown
  EXPECT_EQ(RowsShown(), std::to_string(expected.size() - 1) + " of 3020 rows");
  const std::string current = MainDataMod->SQLQryItems.FieldByName("itm_HebrSign").AsString();
  EXPECT_NE(current, stored);
  EXPECT_GE(ShownRowOf(current), 0);
  ChooseRows(0);
  Bar().edtFilter->setFocus();
  Type(Qt::Key_Escape);  // empties the box: every row again, the current one still current
  EXPECT_EQ(Bar().edtFilter->text(), "");
  EXPECT_EQ(RowsShown(), "3020 of 3020 rows");
  EXPECT_EQ(MainDataMod->SQLQryItems.FieldByName("itm_HebrSign").AsString(), current);
  EXPECT_EQ(Grid().Model().data(Grid().currentIndex().siblingAtColumn(0)).toString().toStdString(),
            current);
}

// Renderings are found whatever their case. The current row is always one
// the grid shows: a row the filter hides gives way to the shown row nearest
// the one the user was on; with none shown the query's row stays, out of reach.
TEST_F(GridFind, FilteringKeepsTheCurrentRowOneTheGridShows) {
  Open("insert into Items (_id, pkey, itm_HebrSign, itm_PhoneticSign) values (10, 'k1', '" + alef +
       "', 'Sh'), (20, 'k2', '" + bet + "', '%'), (30, 'k3', '" + gimel + "', NULL), (40, 'k4', '" +
       bet + dagesh + "', 'ash')");
  const auto current = [] { return MainDataMod->SQLQryItemsitm_HebrSign.AsString(); };
  Click(3, 1);  // gimel, after bet with dagesh
  Find("sh");
  Settle();
  EXPECT_EQ(ShownSigns(), (std::vector<std::string>{alef, bet + dagesh}));
  EXPECT_EQ(current(), bet + dagesh);  // the shown row nearest gimel's place
  EXPECT_EQ(Grid().currentIndex(), Cell(1, 1));
  ChooseRows(1);  // still to do: none of them
  Settle();
  EXPECT_EQ(RowsShown(), "0 of 4 rows");
  EXPECT_EQ(current(), bet + dagesh);  // nowhere to go: out of reach
  EXPECT_EQ(Grid().RowOutOfReach(), toolkit::DBGrid::kMsgNoRowShown);
  Bar().edtFilter->setFocus();
  Type(Qt::Key_Escape);
  Settle();
  EXPECT_EQ(ShownSigns(), (std::vector<std::string>{bet, gimel}));  // "%" and NULL
  EXPECT_EQ(Grid().currentIndex(), Cell(1, 1));
  EXPECT_EQ(current(), gimel);
  EXPECT_EQ(Grid().RowOutOfReach(), "");
  EXPECT_EQ(Rendered(), "2 of 4 signs rendered");
}

// Ctrl+Delete of the second of two rows a filter shows leaves the other one
// current, and what is typed on the Notes page goes to that row; with no row
// shown, the pages and the viewer take nothing and say why.
TEST_F(GridFind, AFilteredDeleteLeavesAShownRowCurrentAndNothingReachesAHiddenOne) {
  Open("insert into Items (_id, pkey, itm_HebrSign, itm_PhoneticSign) values (10, 'k1', '" + bet +
       "', 'b" + "\xC9\x99" + "'), (20, 'k2', '" + gimel + "', 'g'), (30, 'k3', '" + bet + dagesh +
       "', 'b" + "\xC9\x99" + "x'), (40, 'k4', '" + alef + "', 'a')");
  const auto notesOf = [&](int id) {
    return SqlProbe(DbPath()).Value("select ifnull(itm_Notes, '') from Items where _id = " +
                                    std::to_string(id));
  };
  Find("b\xC9\x99");
  ASSERT_EQ(ShownSigns(), (std::vector<std::string>{bet, bet + dagesh}));
  Click(1, 1);
  dialogs_.yesNoAnswers = {true};
  QTest::keyClick(&Grid(), Qt::Key_Delete, Qt::ControlModifier);
  Settle();
  ASSERT_EQ(ShownSigns(), std::vector<std::string>{bet});
  EXPECT_EQ(Grid().currentIndex(), Cell(0, 1));
  EXPECT_EQ(MainDataMod->SQLQryItemsitm_HebrSign.AsString(), bet);
  Child<QTabWidget>(*window_, "thePageControl")
      ->setCurrentWidget(Child<QWidget>(*window_, "tbshtNotes"));
  Child<toolkit::DBMemo>(*window_, "dbmmDocNotes")->setFocus();
  QTest::keyClicks(Child<toolkit::DBMemo>(*window_, "dbmmDocNotes"), "seen");
  Child<toolkit::DBNavigator>(*window_, "theDbNavigator")->Click(toolkit::DBNavigator::Post);
  EXPECT_EQ(notesOf(10), "seen");
  EXPECT_EQ(notesOf(20), "");

  Find("zzz");  // no row shown
  Settle();
  ASSERT_EQ(Grid().Model().rowCount(), 0);
  Child<QCheckBox>(*window_, "chckBxShowNotes")->setChecked(true);
  Settle();
  dialogs_.shown.clear();
  const std::pair<QWidget*, QWidget*> controls[] = {
      {Child<QWidget>(*window_, "tbshtDetails"), Child<toolkit::DBEdit>(*window_, "dbedtTitle")},
      {Child<QWidget>(*window_, "tbshtNotes"), Child<toolkit::DBMemo>(*window_, "dbmmDocNotes")},
      {nullptr, window_->fNotesForm->dbTxtNotes}};
  for (const auto& [page, control] : controls) {
    if (page) Child<QTabWidget>(*window_, "thePageControl")->setCurrentWidget(page);
    QTest::keyClicks(control, "x");
    Settle();
  }
  Child<QTabWidget>(*window_, "thePageControl")
      ->setCurrentWidget(Child<QWidget>(*window_, "tbshtDetails"));
  EXPECT_EQ(dialogs_.shown,
            std::vector<std::string>(3, "error: " + toolkit::DBGrid::kMsgNoRowShown));
  EXPECT_TRUE(Child<toolkit::DBEdit>(*window_, "dbedtTitle")->isReadOnly());
  EXPECT_EQ(Child<toolkit::DBEdit>(*window_, "dbedtTitle")->text(), "");
  EXPECT_EQ(Child<toolkit::DBEdit>(*window_, "dbedtTitle")->placeholderText().toStdString(),
            toolkit::DBGrid::kMsgNoRowShown);
  EXPECT_TRUE(Child<toolkit::DBMemo>(*window_, "dbmmDocNotes")->isReadOnly());
  EXPECT_EQ(Child<toolkit::DBMemo>(*window_, "dbmmDocNotes")->placeholderText().toStdString(),
            toolkit::DBGrid::kMsgNoRowShown);
  EXPECT_TRUE(window_->fNotesForm->dbTxtNotes->isReadOnly());
  EXPECT_EQ(window_->fNotesForm->dbTxtNotes->toPlainText(), "");
  EXPECT_FALSE(Child<toolkit::DBLookupComboBox>(*window_, "dbLkupCmbxSujects")->isEnabled());
  // No file is asked for a row out of reach.
  Child<QPushButton>(*window_, "btnSelFilePath")->click();
  EXPECT_EQ(dialogs_.shown.back(), "message: " + toolkit::DBGrid::kMsgNoRowShown);
  EXPECT_EQ(dialogs_.shown.size(), 4u);
  EXPECT_EQ(MainDataMod->SQLQryItems.GetState(), dataset::State::Browse);
  // Disabled: nothing to act on.
  for (const auto button : {toolkit::DBNavigator::Delete, toolkit::DBNavigator::Edit,
                            toolkit::DBNavigator::Next, toolkit::DBNavigator::First})
    Child<toolkit::DBNavigator>(*window_, "theDbNavigator")->Click(button);
  EXPECT_EQ(SqlProbe(DbPath()).Value("select group_concat(n) from (select ifnull(itm_Notes, '-') "
                                     "n from Items order by _id)"),
            "seen,-,-");
  Child<QTabWidget>(*window_, "thePageControl")
      ->setCurrentWidget(Child<QWidget>(*window_, "tbshtOverz"));
  QTest::keyClick(Bar().edtFilter, Qt::Key_Escape);  // rows again: the pages take input again
  Settle();
  ASSERT_EQ(Bar().edtFilter->text(), "");
  EXPECT_FALSE(Child<toolkit::DBEdit>(*window_, "dbedtTitle")->isReadOnly());
  EXPECT_EQ(Child<toolkit::DBEdit>(*window_, "dbedtTitle")->placeholderText(), "");
  EXPECT_EQ(window_->fNotesForm->dbTxtNotes->toPlainText().toStdString(),
            MainDataMod->SQLQryItemsitm_HebrSign.AsString());
}

// The navigator moves through the rows as the grid shows them: filtered and ordered.
TEST_F(GridFind, TheNavigatorMovesThroughTheRowsTheGridShows) {
  Open("insert into Items (_id, pkey, itm_HebrSign, itm_PhoneticSign) values (10, 'k1', '" + alef +
       "', 'x1'), (20, 'k2', '" + bet + "', 'y'), (30, 'k3', '" + gimel + "', 'x2')");
  const auto current = [] { return MainDataMod->SQLQryItemsitm_HebrSign.AsString(); };
  Find("x");
  Settle();
  ASSERT_EQ(ShownSigns(), (std::vector<std::string>{alef, gimel}));
  Child<QTabWidget>(*window_, "thePageControl")
      ->setCurrentWidget(Child<QWidget>(*window_, "tbshtDetails"));
  toolkit::DBNavigator& navigator = *Child<toolkit::DBNavigator>(*window_, "theDbNavigator");
  navigator.Click(toolkit::DBNavigator::First);
  EXPECT_EQ(current(), alef);
  navigator.Click(toolkit::DBNavigator::Next);
  EXPECT_EQ(current(), gimel);  // bet is hidden
  navigator.Click(toolkit::DBNavigator::Next);
  EXPECT_EQ(current(), gimel);  // the last shown
  navigator.Click(toolkit::DBNavigator::Prior);
  EXPECT_EQ(current(), alef);
  navigator.Click(toolkit::DBNavigator::Last);
  EXPECT_EQ(current(), gimel);
}

// Under a filter the grid's own keys act on the rows the user sees: a new
// row shows while it is being typed, Escape takes it back, Ctrl+Delete
// deletes the row clicked.
TEST_F(GridFind, NewRowEscapeAndDeleteActOnTheRowsShown) {
  Open(ThreeSigns());
  Find(gimel);
  ASSERT_EQ(ShownSigns(), std::vector<std::string>{gimel});
  Click(0, 1);
  Type(Qt::Key_Insert);
  EXPECT_EQ(Grid().Model().rowCount(), 2);  // the new row shows, though it holds no gimel
  EXPECT_EQ(MainDataMod->SQLQryItems.GetState(), dataset::State::Insert);
  EXPECT_EQ(Grid().Model().QueryRowOf(Grid().currentIndex()), MainDataMod->SQLQryItems.RecNo());
  TypeText("n");
  Type(Qt::Key_Escape);
  Type(Qt::Key_Escape);
  EXPECT_EQ(MainDataMod->SQLQryItems.GetState(), dataset::State::Browse);
  EXPECT_EQ(ShownSigns(), std::vector<std::string>{gimel});
  Click(0, 1);
  TypeText("g");
  Type(Qt::Key_Escape);  // takes back the cell
  Type(Qt::Key_Escape);
  EXPECT_EQ(FileRendering(gimel), "%");
  dialogs_.yesNoAnswers = {true};
  QTest::keyClick(&Grid(), Qt::Key_Delete, Qt::ControlModifier);
  Settle();
  EXPECT_EQ(FileRows(), (std::vector<std::vector<std::string>>{{alef, "%"}, {bet, "%"}}));
  EXPECT_EQ(RowsShown(), "0 of 2 rows");
  EXPECT_EQ(Rendered(), "0 of 2 signs rendered");
}

// A click on a title orders by that column, again the other way, a third
// time as the query reads them; the corner orders by _id. The order is kept
// for the next start, and an edit in an ordered grid reaches its own row.
TEST_F(GridFind, TitlesOrderTheRowsAndTheOrderIsKept) {
  Open(
      "insert into Items (_id, pkey, itm_HebrSign, itm_PhoneticSign, itm_Title) values (30, 'k1', "
      "'" +
      alef + "', 'c', 'b'), (10, 'k2', '" + bet + "', 'B', 'c'), (20, 'k3', '" + gimel +
      "', 'a', NULL)");
  ClickTitle(1);
  EXPECT_EQ(ShownSigns(), (std::vector<std::string>{gimel, bet, alef}));  // a, B, c
  EXPECT_EQ(Grid().horizontalHeader()->sortIndicatorSection(), 1);
  EXPECT_EQ(Grid().horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
  ClickTitle(1);
  EXPECT_EQ(ShownSigns(), (std::vector<std::string>{alef, bet, gimel}));
  EXPECT_EQ(Grid().horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
  ClickTitle(4);
  EXPECT_EQ(ShownSigns(), (std::vector<std::string>{gimel, alef, bet}));  // NULL, b, c
  Click(0, 1);                                                            // gimel's rendering
  TypeText("g");
  Type(Qt::Key_Return);
  EXPECT_EQ(FileRendering(gimel), "g");
  EXPECT_EQ(FileRendering(alef), "c");
  Type(Qt::Key_Insert);  // a new row in an ordered grid shows, and is current
  EXPECT_EQ(Grid().Model().rowCount(), 4);
  EXPECT_EQ(Grid().Model().QueryRowOf(Grid().currentIndex()), MainDataMod->SQLQryItems.RecNo());
  Type(Qt::Key_Escape);
  EXPECT_EQ(Grid().Model().rowCount(), 3);
  QTest::mouseClick(Grid().findChild<QAbstractButton*>(), Qt::LeftButton);
  Settle();
  EXPECT_EQ(ShownSigns(), (std::vector<std::string>{bet, gimel, alef}));  // _id 10, 20, 30
  EXPECT_EQ(Grid().horizontalHeader()->sortIndicatorSection(), -1);
  ClickTitle(0);
  ClickTitle(0);
  EXPECT_EQ(ShownSigns(), (std::vector<std::string>{gimel, bet, alef}));  // code points, down

  window_.reset();
  Open();
  EXPECT_EQ(ShownSigns(), (std::vector<std::string>{gimel, bet, alef}));
  EXPECT_EQ(Grid().horizontalHeader()->sortIndicatorSection(), 0);
  EXPECT_EQ(NewGeometryIniObject()->ReadIniString("frmItems_theDbgrd_SortField", ""),
            "itm_HebrSign");
  ClickTitle(0);  // a third time: the query's own order
  EXPECT_EQ(ShownSigns(), (std::vector<std::string>{alef, bet, gimel}));
  EXPECT_EQ(Grid().horizontalHeader()->sortIndicatorSection(), -1);
  EXPECT_EQ(NewGeometryIniObject()->ReadIniString("frmItems_theDbgrd_SortField", "<none>"), "");
}

// Renderings order as a reader of the language orders them: a letter with a
// mark beside the plain letter, not after "z" or before "a"; signs by code point.
TEST_F(GridFind, RenderingsOrderAsReadAndSignsByCodePoint) {
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"\xD7\x90", "zz\xC5\x8D"},                            // zzō
      {"\xD7\x91", "zza"},        {"\xD7\x92", "\xC5\xA1"},  // š
      {"\xD7\x93", "t"},          {"\xD7\x94", "\xC4\x81"},  // ā
      {"\xD7\x95", "b"},          {"\xD7\x96", "s"},
      {"\xD7\x91\xD6\xBC", "a"},  // bet with dagesh
  };
  std::string sql = "insert into Items (_id, pkey, itm_HebrSign, itm_PhoneticSign) values ";
  for (size_t i = 0; i < rows.size(); ++i)
    sql += (i ? ", (" : "(") + std::to_string(10 * (i + 1)) + ", 'k" + std::to_string(i) + "', '" +
           rows[i].first + "', '" + rows[i].second + "')";
  Open(sql);
  const auto shownRenderings = [this] {
    std::vector<std::string> shown;
    for (int row = 0; row < Grid().Model().rowCount(); ++row)
      shown.push_back(Grid().Model().data(Cell(row, 1), Qt::DisplayRole).toString().toStdString());
    return shown;
  };
  ClickTitle(1);
  EXPECT_EQ(shownRenderings(), (std::vector<std::string>{"a", "\xC4\x81", "b", "s", "\xC5\xA1", "t",
                                                         "zza", "zz\xC5\x8D"}));
  ClickTitle(0);
  EXPECT_EQ(ShownSigns(),
            (std::vector<std::string>{"\xD7\x90", "\xD7\x91", "\xD7\x91\xD6\xBC", "\xD7\x92",
                                      "\xD7\x93", "\xD7\x94", "\xD7\x95", "\xD7\x96"}));
}

// The count follows a collect and an import as it follows a post.
TEST_F(GridFind, TheRenderedCountFollowsCollectPostAndImport) {
  Open();
  EXPECT_EQ(Rendered(), "0 of 0 signs rendered");
  Child<QTabWidget>(*window_, "thePageControl")
      ->setCurrentWidget(Child<QWidget>(*window_, "tbshtOverzetten"));
  Child<QPlainTextEdit>(*window_, "mmHebrText")
      ->setPlainText(QString::fromStdString(alef + " " + bet + " " + gimel));
  QTest::mouseClick(Child<QPushButton>(*window_, "btnOmzetten"), Qt::LeftButton);
  Settle();
  const int signs = std::stoi(SqlProbe(DbPath()).Value("select count(*) from Items"));
  ASSERT_GT(signs, 1);
  EXPECT_EQ(Rendered(), "0 of " + std::to_string(signs) + " signs rendered");
  Child<QTabWidget>(*window_, "thePageControl")
      ->setCurrentWidget(Child<QWidget>(*window_, "tbshtOverz"));
  Grid().setFocus();
  Click(0, 1);
  TypeText("a");
  Type(Qt::Key_Return);
  EXPECT_EQ(Rendered(), "1 of " + std::to_string(signs) + " signs rendered");
  WriteFile(root_ / "in.tsv", "sign\trendering\ttitle\tnotes\tfile path\tsubject key\n" + bet +
                                  dagesh + "\tb\t\\N\t\\N\t\\N\t0\n");
  dialogs_.fileAnswers = {root_ / "in.tsv"};
  Child<QAction>(*window_, "mnItmImportTable")->trigger();
  Settle();
  EXPECT_EQ(SqlProbe(DbPath()).Value("select count(*) from Items"), std::to_string(signs + 1));
  EXPECT_EQ(Rendered(), "2 of " + std::to_string(signs + 1) + " signs rendered");
}

// The rendering and title columns take what the others leave of the width;
// a cell's whole text is its tooltip.
TEST_F(GridFind, RenderingAndTitleFillTheWidthAndCellsShowTheirTextAsTooltip) {
  Open(
      "insert into Items (_id, pkey, itm_HebrSign, itm_PhoneticSign, itm_Title) values (10, 'k1', "
      "'" +
      alef + "', 'a long rendering that does not fit', 'one\ntwo')");
  std::vector<int> renderingWidths;
  for (const int width : {800, 1200, 1600}) {
    window_->resize(width, 700);
    Settle();
    int used = 0;
    for (int column = 0; column < Grid().Model().columnCount(); ++column)
      used += Grid().columnWidth(column);
    EXPECT_EQ(used, Grid().viewport()->width()) << width;  // no empty space, nothing scrolled
    EXPECT_EQ(Grid().columnWidth(0), 55) << width;
    EXPECT_EQ(Grid().columnWidth(2), 180) << width;
    EXPECT_GE(Grid().columnWidth(1), 60) << width;
    renderingWidths.push_back(Grid().columnWidth(1));
  }
  EXPECT_LT(renderingWidths[0], renderingWidths[1]);
  EXPECT_LT(renderingWidths[1], renderingWidths[2]);
  EXPECT_EQ(Grid().Model().data(Cell(0, 1), Qt::ToolTipRole).toString(),
            "a long rendering that does not fit");
  EXPECT_EQ(Grid().Model().data(Cell(0, 4), Qt::ToolTipRole).toString(), "one\ntwo");
  EXPECT_EQ(Grid().Model().data(Cell(0, 4), Qt::DisplayRole).toString(), "one two");
}

}  // namespace
