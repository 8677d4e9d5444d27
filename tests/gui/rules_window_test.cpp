// The window "Context rules", opened from the main window's menu and driven
// with mouse and keys: the table's rules listed, switched, moved, changed,
// added and removed, each stored at once and taken back by the main
// window's Edit -> Undo; the sample converted as the user types; and the
// main window's explanation of the word under its cursor.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/globals.h"
#include "data/stored_rules.h"
#include "gui/app_fixture.h"
#include "gui/child.h"
#include "mapping/undo_history.h"
#include "support/database_fixture.h"
#include "toolkit/application.h"
#include "toolkit/simple_status_bar.h"
#include "windows/frm_items.h"
#include "windows/frm_rules.h"
#include "windows/items_runs.h"
#include "windows/rules_sample_view.h"
#include "windows/word_explanation_strip.h"

namespace {

const std::string alef = "\xD7\x90", bet = "\xD7\x91", lamed = "\xD7\x9C";
const std::string ayin = "\xCA\xBE";  // the rendering of alef, ʾ

// A rule on every letter of the sample, one switched off; the first two
// both render bet, so their order decides.
const std::string kRules =
    "# A bet is written v.\n"
    "when " +
    bet +
    " then render \"v\"\n"
    "# A bet opening a word is written B.\n"
    "when " +
    bet +
    " and first then render \"B\"\n"
    "# A lamed ending a word is written L.\n"
    "when " +
    lamed +
    " and last then render \"L\"\n"
    "# An alef is not read.\n"
    "off when " +
    alef + " then silent\n";
// Typed into the sample, and what the rules above make of it.
const std::string kSample = bet + lamed + alef + " " + alef + bet + lamed;
const std::string kSampleRuled = "Bl" + ayin + " " + ayin + "vL";

using Lines = std::vector<std::string>;

class RulesWindow : public AppTest {
 protected:
  void Open(const std::optional<std::string>& rules) {
    SqlProbe db(DbPath());
    db.Exec(
        "insert into Items (_id, pkey, itm_HebrSign, itm_PhoneticSign) values "
        "(10, 'k1', '" +
        alef + "', '" + ayin + "'), (20, 'k2', '" + bet +
        "', 'b'), "
        "(30, 'k3', '" +
        lamed + "', 'l')");
    if (rules) StoreByHand(*rules);
    main_ = std::make_unique<TfrmItems>();
    main_->show();
    Child<QAction>(*main_, "mnItmContextRules")->trigger();
    Settle();
    ASSERT_TRUE(frmRules && frmRules->isVisible());
  }
  ~RulesWindow() override {
    toolkit::DestroyApplicationWindows();
    main_.reset();
  }
  // As another program, or an older version of the file, would store them.
  void StoreByHand(const std::string& rules) {
    SqlProbe(DbPath()).Exec(
        "delete from TheSettings where stng_Nm = 'ContextRules';"
        "insert into TheSettings (_id, stng_Nm, stng_TextVal, stng_MemoVal) "
        "values (900, 'ContextRules', 'by hand', '" +
        rules + "')");
  }
  TfrmRules& W() { return *frmRules; }
  QTableWidget& List() { return *W().lstRules; }
  std::string Stored() {
    return SqlProbe(DbPath()).Value(
        "select coalesce((select stng_MemoVal from TheSettings where stng_Nm = 'ContextRules'),"
        " '(no rules)')");
  }
  Lines Listed() {
    Lines rows;
    for (int row = 0; row < List().rowCount(); ++row)
      rows.push_back(
          std::string(List().item(row, 0)->checkState() == Qt::Checked ? "on " : "off ") +
          List().item(row, 1)->text().toStdString() + " | " +
          List().item(row, 2)->text().toStdString());
    return rows;
  }
  std::string SampleResult() { return W().sample->mmSampleResult->toPlainText().toStdString(); }
  std::string Explained() { return W().sample->mmExplain->toPlainText().toStdString(); }

  void ClickCell(int row, int column) {
    const QRect cell = List().visualItemRect(List().item(row, column));
    QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, cell.center());
    Settle();
  }
  // The check box of a row: at the left of its cell.
  void ClickBox(int row) {
    const QRect cell = List().visualItemRect(List().item(row, 0));
    QTest::mouseClick(List().viewport(), Qt::LeftButton, {},
                      QPoint(cell.left() + 2 + cell.height() / 2, cell.center().y()));
    Settle();
  }
  void Click(QPushButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
    Settle();
  }
  // Characters as a keyboard layout gives them, Hebrew too.
  void Type(QWidget* into, const std::string& text) {
    for (const QChar character : QString::fromStdString(text))
      QTest::sendKeyEvent(QTest::Click, into, Qt::Key(character.toUpper().unicode()),
                          QString(character), Qt::NoModifier);
    Settle();
  }
  void Retype(QWidget* into, const std::string& text) {
    into->setFocus();
    QTest::keyClick(into, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(into, Qt::Key_Delete);
    Type(into, text);
  }
  // Edit -> Undo and Redo of the main window, through its keys.
  void MainKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QApplication::setActiveWindow(main_.get());
    main_->activateWindow();
    Child<QPushButton>(*main_, "btnOmzetten")->setFocus();
    QTest::keyClick(Child<QPushButton>(*main_, "btnOmzetten"), key, modifiers);
    Settle();
  }
  void UndoKey() { MainKey(Qt::Key_Z, Qt::ControlModifier); }
  void RedoKey() { MainKey(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }

  std::unique_ptr<TfrmItems> main_;
};

TEST_F(RulesWindow, TheMenuOpensTheTablesRulesInOrderAndTheSampleIsGenesisOneOneToFive) {
  Open(kRules);
  EXPECT_EQ(W().windowTitle(), "Context rules");
  EXPECT_EQ(Child<QAction>(*main_, "mnItmContextRules")->text(), "Context &rules...");
  EXPECT_EQ(Listed(), (Lines{"on when " + bet + " then render \"v\" | A bet is written v.",
                             "on when " + bet +
                                 " and first then render \"B\" | A bet opening a "
                                 "word is written B.",
                             "on when " + lamed +
                                 " and last then render \"L\" | A lamed ending "
                                 "a word is written L.",
                             "off when " + alef + " then silent | An alef is not read."}));
  EXPECT_EQ(W().lblSource->text(), "Rules of the table, from by hand");
  std::ifstream corpus(kGenesis);
  std::string verses, line;
  for (int verse = 0; verse < 5 && std::getline(corpus, line); ++verse)
    verses += (verse ? "\n" : "") + line;
  EXPECT_EQ(W().sample->mmSample->toPlainText().toStdString(), verses);
  // Every word of the five verses is explained; the letters the little table lacks show "#".
  EXPECT_NE(SampleResult().find('#'), std::string::npos);
  EXPECT_NE(Explained().find("= "), std::string::npos);
  EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(RulesWindow, TheSampleFollowsEveryKeyTheUserTypes) {
  Open(kRules);
  QPlainTextEdit* box = W().sample->mmSample;
  Retype(box, bet + lamed + alef);
  EXPECT_EQ(SampleResult(), "Bl" + ayin);
  Type(box, " " + alef + bet + lamed);
  EXPECT_EQ(SampleResult(), kSampleRuled);
  const std::string words = Explained();
  EXPECT_NE(words.find("= Bl" + ayin), std::string::npos) << words;
  EXPECT_NE(words.find("= " + ayin + "vL"), std::string::npos) << words;
  QTest::keyClick(box, Qt::Key_Backspace);
  Settle();
  EXPECT_EQ(SampleResult(), "Bl" + ayin + " " + ayin + "v");  // the lamed went
}

struct Change {
  const char* kind;
  std::string label;   // as Edit -> Undo names it
  std::string sample;  // the sample's conversion after it
  std::function<void()> make;
};

// Each change made with mouse and keys, stored at once, the sample converted
// again; Edit -> Undo puts the file, the list and the sample back, Redo does
// it again, and Undo once more.
TEST_F(RulesWindow, EveryChangeIsStoredAndUndoneAndRedoneAsOneStep) {
  Open(kRules);
  Retype(W().sample->mmSample, kSample);
  ASSERT_EQ(SampleResult(), kSampleRuled);
  const std::string storedBefore = Stored();
  const Lines listedBefore = Listed();
  const std::vector<Change> changes = {
      {"switch on", "switching on of rule 4", "Bl vL", [this] { ClickBox(3); }},
      {"move down", "move of rule 1", "vl" + ayin + " " + ayin + "vL",
       [this] {
         ClickCell(0, 1);
         Click(W().btnDown);
       }},
      {"move up", "move of rule 2", "vl" + ayin + " " + ayin + "vL",
       [this] {
         ClickCell(1, 1);
         Click(W().btnUp);
       }},
      {"change", "change of rule 3", "Bl" + ayin + " " + ayin + "vLL",
       [this] {
         ClickCell(2, 1);
         Retype(W().edtRule, "when " + lamed + " and last then render \"LL\"");
         Click(W().btnChange);
       }},
      {"add", "new rule 5", "Bll" + ayin + " " + ayin + "vLL",
       [this] {
         ClickCell(3, 1);
         Retype(W().edtRule, "when " + lamed + " then double");
         Retype(W().edtComment, "Every lamed twice.");
         Click(W().btnAdd);
       }},
      {"remove", "deletion of rule 2", "vl" + ayin + " " + ayin + "vL",
       [this] {
         ClickCell(1, 1);
         Click(W().btnRemove);
       }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.kind);
    c.make();
    const std::string storedAfter = Stored();
    const Lines listedAfter = Listed();
    EXPECT_NE(storedAfter, storedBefore);
    EXPECT_NE(listedAfter, listedBefore);
    EXPECT_EQ(SampleResult(), c.sample);
    EXPECT_EQ(Child<QAction>(*main_, "mnItmUndo")->text().toStdString(), "&Undo " + c.label);
    UndoKey();
    EXPECT_EQ(Stored(), storedBefore);
    EXPECT_EQ(Listed(), listedBefore);
    EXPECT_EQ(SampleResult(), kSampleRuled);
    EXPECT_EQ(Child<toolkit::SimpleStatusBar>(*main_, "statbrMain")->SimpleText(),
              "Undone: " + c.label);
    EXPECT_EQ(Child<QAction>(*main_, "mnItmRedo")->text().toStdString(), "&Redo " + c.label);
    RedoKey();
    EXPECT_EQ(Stored(), storedAfter);
    EXPECT_EQ(Listed(), listedAfter);
    EXPECT_EQ(SampleResult(), c.sample);
    Child<QMenu>(*main_, "mnEdit")->actions().front()->trigger();  // the menu's Undo
    Settle();
    EXPECT_EQ(Stored(), storedBefore);
    EXPECT_EQ(SampleResult(), kSampleRuled);
    EXPECT_TRUE(dialogs_.shown.empty()) << dialogs_.shown.front();
  }
  EXPECT_FALSE(Child<QAction>(*main_, "mnItmUndo")->isEnabled());
}

TEST_F(RulesWindow, ARuleThatCannotBeReadIsRefusedWithItsReasonAndNothingIsStored) {
  Open(kRules);
  const std::string before = Stored();
  const struct {
    std::string typed, reason;
  } cases[] = {
      {"when " + bet + " then frobnicate", "unknown action: \"frobnicate\""},
      {"then render \"x\"", "a rule starts with \"when\""},
      {"", "a rule starts with \"when\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    dialogs_.shown.clear();
    for (QPushButton* button : {W().btnAdd, W().btnChange}) {
      ClickCell(0, 1);
      Retype(W().edtRule, c.typed);
      Click(button);
    }
    // Added, it would have been rule 2; changed, it is rule 1.
    EXPECT_EQ(dialogs_.Messages(), (Lines{kMsgRuleRefused + "\r\nrule 2: " + c.reason,
                                          kMsgRuleRefused + "\r\nrule 1: " + c.reason}));
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(List().rowCount(), 4);
    EXPECT_FALSE(Child<QAction>(*main_, "mnItmUndo")->isEnabled());
  }
}

// A table without rules converts sign by sign; the first rule added, with
// Enter, stores them, and Undo takes the table back to none.
TEST_F(RulesWindow, ATableWithoutRulesGetsItsFirstAndUndoRemovesThemAgain) {
  Open(std::nullopt);
  EXPECT_EQ(List().rowCount(), 0);
  EXPECT_EQ(W().lblSource->text(), "The table has no rules: it converts sign by sign.");
  EXPECT_FALSE(W().btnChange->isEnabled());
  Retype(W().sample->mmSample, kSample);
  EXPECT_EQ(SampleResult(), "bl" + ayin + " " + ayin + "bl");
  Retype(W().edtRule, "when " + lamed + " and last then render \"L\"");
  QTest::keyClick(W().edtRule, Qt::Key_Return);
  Settle();
  EXPECT_EQ(Listed(), (Lines{"on when " + lamed + " and last then render \"L\" | "}));
  EXPECT_NE(Stored().find("when " + lamed + " and last then render \"L\""), std::string::npos);
  EXPECT_EQ(SampleResult(), "bl" + ayin + " " + ayin + "bL");
  UndoKey();
  EXPECT_EQ(Stored(), "(no rules)");
  EXPECT_EQ(List().rowCount(), 0);
  EXPECT_EQ(SampleResult(), "bl" + ayin + " " + ayin + "bl");
  RedoKey();
  EXPECT_EQ(List().rowCount(), 1);
  // Removing the last rule leaves the table without rules.
  ClickCell(0, 1);
  Click(W().btnRemove);
  EXPECT_EQ(Stored(), "(no rules)");
}

// The user's change, then another program's: Undo would lose that
// program's work, so the rules stay as it stored them, and the user is told.
TEST_F(RulesWindow, AnUndoOfRulesAnotherProgramChangedSinceIsRefused) {
  Open(kRules);
  ClickBox(3);
  const std::string theirs = "when " + alef + " then render \"x\"\n";
  SqlProbe(DbPath()).Exec("update TheSettings set stng_MemoVal = '" + theirs +
                          "' where stng_Nm = 'ContextRules'");
  UndoKey();
  EXPECT_EQ(dialogs_.Messages(), (Lines{kMsgNotTakenBack + "\r\n" + mapping::kMsgRulesRefused}));
  EXPECT_EQ(Stored(), theirs);
  EXPECT_EQ(Listed(), (Lines{"on when " + alef + " then render \"x\" | "}));
  EXPECT_FALSE(Child<QAction>(*main_, "mnItmUndo")->isEnabled());
  EXPECT_FALSE(Child<QAction>(*main_, "mnItmRedo")->isEnabled());
}

// Stored rules that cannot be read are shown with their reasons and kept:
// nothing in the window can store over them.
TEST_F(RulesWindow, StoredRulesThatCannotBeReadAreShownAndLeftAlone) {
  Open("when " + bet + " then frobnicate\n");
  EXPECT_TRUE(W().lblProblem->isVisible());
  EXPECT_TRUE(W().lblProblem->text().toStdString().starts_with(kMsgStoredRulesUnreadable))
      << W().lblProblem->text().toStdString();
  EXPECT_NE(W().lblProblem->text().indexOf(QStringLiteral("frobnicate")), -1);
  EXPECT_FALSE(W().lstRules->isEnabled());
  EXPECT_FALSE(W().btnAdd->isEnabled());
  EXPECT_FALSE(W().edtRule->isEnabled());
}

TEST_F(RulesWindow, TheWindowFitsASmallScreenAndOpensWhereItWasLeft) {
  Open(kRules);
  EXPECT_LE(W().minimumSizeHint().width(), 800);
  EXPECT_LE(W().minimumSizeHint().height(), 600 - 40);  // a title bar and a panel
  EXPECT_LE(W().width(), 800);
  EXPECT_LE(W().height(), 600);
  for (int run = 0; run < 2; ++run) {
    W().move(30, 40);
    W().resize(700, 500);
    toolkit::DestroyApplicationWindows();
    Child<QAction>(*main_, "mnItmContextRules")->trigger();
    Settle();
    ASSERT_TRUE(frmRules);
  }
  EXPECT_EQ(W().pos(), QPoint(30, 40));
  EXPECT_EQ(W().size(), QSize(700, 500));
}

// The main window explains the word under the cursor of its Hebrew box, and
// explains it again when a rule changes.
TEST_F(RulesWindow, TheMainWindowExplainsTheWordUnderItsCursor) {
  Open(kRules);
  QPlainTextEdit* hebrew = Child<QPlainTextEdit>(*main_, "mmHebrText");
  WordExplanationStrip* strip = Child<WordExplanationStrip>(*main_, "stripWordExplanation");
  EXPECT_EQ(strip->toPlainText(), "");
  QApplication::setActiveWindow(main_.get());
  hebrew->setFocus();
  Type(hebrew, kSample);
  const auto shown = [strip] { return strip->toPlainText().toStdString(); };
  EXPECT_TRUE(shown().starts_with(alef + bet + lamed)) << shown();
  EXPECT_NE(shown().find("= " + ayin + "vL"), std::string::npos) << shown();
  EXPECT_NE(shown().find(lamed + "\tl"), std::string::npos) << shown();     // the table's rendering
  EXPECT_NE(shown().find("rule at line 6"), std::string::npos) << shown();  // the lamed's rule
  EXPECT_EQ(strip->toolTip().toStdString(), shown());
  QTest::keyClick(hebrew, Qt::Key_Home);
  Settle();
  EXPECT_TRUE(shown().starts_with(bet + lamed + alef)) << shown();
  EXPECT_NE(shown().find("= Bl" + ayin), std::string::npos) << shown();
  QTest::keyClick(hebrew, Qt::Key_End);
  Settle();
  ClickBox(3);  // the alef is not read now
  EXPECT_NE(shown().find("= vL"), std::string::npos) << shown();
  UndoKey();
  EXPECT_NE(shown().find("= " + ayin + "vL"), std::string::npos) << shown();
  // On the space between the words, and in an empty box, nothing is explained.
  hebrew->clear();
  Settle();
  EXPECT_EQ(shown(), "");
}

}  // namespace
