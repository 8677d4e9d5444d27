// A sign given by hand: the navigator's new row takes what the viewer is
// typed into, and a sign that no text makes is refused before it is stored.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include "app/globals.h"
#include "data/datamodule.h"
#include "dataset/query.h"
#include "gui/child.h"
#include "gui/mapping_grid_fixture.h"
#include "toolkit/db_controls.h"
#include "toolkit/db_navigator.h"
#include "windows/frm_shownotes.h"

namespace {

const std::string qofTsere = "\xD7\xA7\xD6\xB5";      // קֵ
const std::string tetQubuts = "\xD7\x98\xD6\xBB";     // טֻ
const std::string twoLetters = tetQubuts + qofTsere;  // טֻקֵ

class TypedSign : public MappingGrid {
 protected:
  void Press(toolkit::DBNavigator::Button button) {
    window_->activateWindow();
    Settle();
    QTest::mouseClick(Child<toolkit::DBNavigator>(*window_, "theDbNavigator")
                          ->findChildren<QToolButton*>()[int(button)],
                      Qt::LeftButton);
    Settle();
  }
  // The viewer opened with its box, and `sign` typed into it as the user types.
  void TypeInViewer(const std::string& sign) {
    if (!Child<QCheckBox>(*window_, "chckBxShowNotes")->isChecked())
      QTest::mouseClick(Child<QCheckBox>(*window_, "chckBxShowNotes"), Qt::LeftButton);
    Settle();
    TfrmShowNotes& viewer = *window_->fNotesForm;
    viewer.activateWindow();
    viewer.dbTxtNotes->setFocus();
    Settle();
    TypeAnyText(viewer.dbTxtNotes, sign);
  }
  // Each character as a keyboard with it types it, also beyond Latin-1.
  static void TypeAnyText(QWidget* target, const std::string& text) {
    for (const QChar character : QString::fromStdString(text)) {
      QTest::sendKeyEvent(QTest::Press, target, Qt::Key_unknown, QString(character), {});
      QTest::sendKeyEvent(QTest::Release, target, Qt::Key_unknown, QString(character), {});
      Settle();
    }
  }
  std::vector<std::vector<std::string>> SignsInFile() {
    return SqlProbe(DbPath()).Rows("select itm_HebrSign from Items order by itm_HebrSign");
  }
  // Three signs whose keys leave the key counter's next value free.
  static std::string ThreeRows() {
    return "insert into Items (_id, pkey, itm_HebrSign, itm_PhoneticSign) values (101, 'k1', '" +
           alef + "', '%'), (102, 'k2', '" + bet + "', '%'), (103, 'k3', '" + gimel + "', '%')";
  }
  const std::vector<std::vector<std::string>> three_{{alef}, {bet}, {gimel}};
};

TEST_F(TypedSign, TheNavigatorsNewRowTakesTheSignTypedInTheViewer) {
  Open(ThreeRows());
  Click(1, 1);
  Press(toolkit::DBNavigator::Insert);
  ASSERT_EQ(MainDataMod->SQLQryItems.GetState(), dataset::State::Insert);
  TypeInViewer(qofTsere);
  EXPECT_EQ(window_->fNotesForm->dbTxtNotes->toPlainText().toStdString(), qofTsere);
  Press(toolkit::DBNavigator::Post);
  EXPECT_EQ(dialogs_.shown, std::vector<std::string>{});
  EXPECT_EQ(SignsInFile(),
            (std::vector<std::vector<std::string>>{{alef}, {bet}, {gimel}, {qofTsere}}));
  EXPECT_EQ(MainDataMod->SQLQryItemsitm_HebrSign.AsString(), qofTsere);
}

// Refused with the reason the import gives, the row still being made with
// what was typed, so the user can mend it or take it back.
TEST_F(TypedSign, ASignNoTextMakesIsRefusedBeforeItIsStored) {
  const std::string why2 =
      "the sign holds a second Hebrew letter, which starts a sign of its own: no text makes it";
  const std::string whyLatin =
      "the sign does not start with a Hebrew letter: only a text without any Hebrew letter makes "
      "such a sign";
  struct Case {
    const char* how;
    std::string sign;
    std::string why;
    bool inViewer;  // else in the grid's Hebrew cell, posted with Enter
  } cases[] = {
      {"two letters in the viewer", twoLetters, why2, true},
      {"Latin in the grid", "tabbed", whyLatin, false},
      {"two letters in the grid", twoLetters, why2, false},
  };
  Open(ThreeRows());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    dialogs_.shown.clear();
    Click(1, 0);
    Press(toolkit::DBNavigator::Insert);
    if (c.inViewer) {
      TypeInViewer(c.sign);
      Press(toolkit::DBNavigator::Post);
    } else {
      Grid().setFocus();
      for (const QChar character : QString::fromStdString(c.sign))
        TypeAnyText(QApplication::focusWidget(), QString(character).toStdString());
      Type(Qt::Key_Return);
    }
    EXPECT_EQ(dialogs_.shown, (std::vector<std::string>{"error: The sign \"" + c.sign +
                                                        "\" was not stored: " + c.why}));
    EXPECT_EQ(SignsInFile(), three_);
    EXPECT_EQ(MainDataMod->SQLQryItems.GetState(), dataset::State::Insert);
    EXPECT_EQ(MainDataMod->SQLQryItemsitm_HebrSign.AsString(), c.sign);  // kept to be mended
    Press(toolkit::DBNavigator::Cancel);
    EXPECT_EQ(Grid().Model().rowCount(), 3);
  }
  Click(1, 0);  // an old sign typed over with one no text makes: refused too
  TypeText("x");
  Type(Qt::Key_Return);
  EXPECT_EQ(dialogs_.shown.back(), "error: The sign \"x\" was not stored: " + whyLatin);
  Type(Qt::Key_Escape);
  EXPECT_EQ(SignsInFile(), three_);
  EXPECT_EQ(Grid().Model().data(Cell(1, 0), Qt::DisplayRole).toString().toStdString(), bet);
}

}  // namespace
