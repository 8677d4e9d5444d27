// After "Laatste Bu terugzetten" the open connection still writes the file
// that was set aside: every control refuses input with the program's message,
// shown once, before anything opens or changes, and the program runs on.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QWidget>
#include <filesystem>

#include "app/globals.h"
#include "common/hv_inifile.h"
#include "data/datamodule.h"
#include "dataset/query.h"
#include "gui/child.h"
#include "gui/mapping_grid_fixture.h"
#include "gui/real_message_boxes.h"
#include "toolkit/db_controls.h"
#include "toolkit/db_navigator.h"
#include "windows/frm_database.h"
#include "windows/frm_shownotes.h"

namespace {

class RestoredDatabase : public MappingGrid {
 protected:
  // Backs the file up and puts the backup back with the Database window's
  // buttons, then returns to the main window; the boxes shown on the way are forgotten.
  void BackUpAndRestore() {
    const std::string dir = root_ / "backups";
    std::filesystem::create_directories(dir);
    qIniPropStorage->WriteIniString("DBBackupDir", dir);
    TfrmDataBase::ShowForm();
    frmDataBase->btnBackupDb->click();
    frmDataBase->btnLtstBuTerugZtn->click();
    ASSERT_EQ(frmDataBase->theStatusBar->SimpleText(), "Backup DataBase met succes teruggezet");
    frmDataBase->close();
    window_->activateWindow();
    Settle();
    boxes_.shown.clear();
  }
  std::string FileTexts() {
    return SqlProbe(DbPath()).Value(
        "select group_concat(itm_HebrSign || '|' || itm_PhoneticSign || '|' || "
        "ifnull(itm_Title, '') || '|' || ifnull(itm_Notes, ''), ';') from Items");
  }
  const std::vector<std::string> once_{cns_Msg_NaTerugzetten};
  RealMessageBoxes boxes_;
};

TEST_F(RestoredDatabase, TypingInAGridCellIsRefusedBeforeAnEditorOpens) {
  Open(ThreeSigns());
  BackUpAndRestore();
  const std::string before = FileTexts();
  struct Attempt {
    const char* how;
    std::function<void()> act;
  } attempts[] = {
      {"a letter", [&] { TypeText("t"); }},
      {"F2", [&] { Type(Qt::Key_F2); }},
      {"a double click",
       [&] {
         QTest::mouseDClick(Grid().viewport(), Qt::LeftButton, {},
                            Grid().visualRect(Cell(1, 1)).center());
         Settle();
       }},
  };
  for (const Attempt& attempt : attempts) {
    SCOPED_TRACE(attempt.how);
    boxes_.shown.clear();
    Click(1, 1);
    attempt.act();
    EXPECT_EQ(boxes_.Texts(), once_);
    EXPECT_EQ(Grid().indexWidget(Grid().currentIndex()), nullptr);  // no cell editor
    EXPECT_EQ(Grid().currentIndex(), Cell(1, 1));  // no row searched for by the letter
    EXPECT_EQ(Grid().Model().data(Cell(1, 1), Qt::DisplayRole).toString(), "%");
    EXPECT_EQ(MainDataMod->SQLQryItems.GetState(), dataset::State::Browse);
  }
  boxes_.shown.clear();
  TypeText("w");  // the program runs on, and still refuses
  EXPECT_EQ(boxes_.Texts(), once_);
  EXPECT_EQ(FileTexts(), before);
}

// Each bound control of the pages and the viewer: a typed key, a deleting
// key and a paste give the message once and change neither the control nor the row.
TEST_F(RestoredDatabase, EveryBoundControlRefusesTypingOnceAndKeepsItsText) {
  Open(ThreeSigns() + "; update Items set itm_Title = 'title', itm_Notes = 'notes'");
  Child<QCheckBox>(*window_, "chckBxShowNotes")->setChecked(true);
  Settle();
  BackUpAndRestore();
  const std::string before = FileTexts();
  struct Control {
    const char* name;
    QWidget* page;
    QWidget* widget;
    std::function<QString()> text;
  } controls[] = {
      {"title", Child<QWidget>(*window_, "tbshtDetails"),
       Child<toolkit::DBEdit>(*window_, "dbedtTitle"),
       [&] { return Child<toolkit::DBEdit>(*window_, "dbedtTitle")->text(); }},
      {"file path", Child<QWidget>(*window_, "tbshtDetails"),
       Child<toolkit::DBEdit>(*window_, "dbedtFilePath"),
       [&] { return Child<toolkit::DBEdit>(*window_, "dbedtFilePath")->text(); }},
      {"notes", Child<QWidget>(*window_, "tbshtNotes"),
       Child<toolkit::DBMemo>(*window_, "dbmmDocNotes"),
       [&] { return Child<toolkit::DBMemo>(*window_, "dbmmDocNotes")->toPlainText(); }},
      {"viewer", nullptr, window_->fNotesForm->dbTxtNotes,
       [&] { return window_->fNotesForm->dbTxtNotes->toPlainText(); }},
  };
  for (const Control& control : controls) {
    if (control.page) Child<QTabWidget>(*window_, "thePageControl")->setCurrentWidget(control.page);
    control.widget->window()->activateWindow();
    control.widget->setFocus();
    Settle();
    const QString shown = control.text();
    for (const auto& key : {QKeyCombination(Qt::Key_X), QKeyCombination(Qt::Key_Backspace),
                            QKeyCombination(Qt::CTRL | Qt::Key_V)}) {
      SCOPED_TRACE(std::string(control.name) + " " + QKeySequence(key).toString().toStdString());
      boxes_.shown.clear();
      QTest::keyClick(control.widget, key.key(), key.keyboardModifiers());
      Settle();
      EXPECT_EQ(boxes_.Texts(), once_);
      EXPECT_EQ(control.text(), shown);
      EXPECT_EQ(MainDataMod->SQLQryItems.GetState(), dataset::State::Browse);
    }
  }
  EXPECT_EQ(FileTexts(), before);
}

TEST_F(RestoredDatabase, TheNavigatorsChangingButtonsRefuseOnce) {
  Open(ThreeSigns());
  BackUpAndRestore();
  const std::string before = FileTexts();
  for (const auto button : {toolkit::DBNavigator::Insert, toolkit::DBNavigator::Edit}) {
    SCOPED_TRACE(int(button));
    boxes_.shown.clear();
    auto* shown = Child<toolkit::DBNavigator>(*window_, "theDbNavigator")
                      ->findChildren<QToolButton*>()[int(button)];
    QTest::mouseClick(shown, Qt::LeftButton);
    Settle();
    EXPECT_EQ(boxes_.Texts(), once_);
    EXPECT_EQ(MainDataMod->SQLQryItems.GetState(), dataset::State::Browse);
    EXPECT_EQ(Grid().Model().rowCount(), 3);
  }
  EXPECT_EQ(FileTexts(), before);
}

}  // namespace
