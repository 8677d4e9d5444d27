#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "app/globals.h"
#include "components/ZL_IniRadioGroup.h"
#include "components/ZL_IniSpinner.h"
#include "data/datamodule.h"
#include "gui/app_fixture.h"
#include "gui/child.h"
#include "gui/real_message_boxes.h"
#include "support/database_fixture.h"
#include "toolkit/db_controls.h"
#include "windows/frm_database.h"
#include "windows/frm_items.h"
#include "windows/frm_rules.h"
#include "windows/frm_settings.h"
#include "windows/frm_shownotes.h"

namespace {

const std::string alef = "\xD7\x90", bet = "\xD7\x91";

class Viewer : public AppTest {
 protected:
  Viewer() {
    SqlProbe(DbPath()).Exec(
        "insert into Items (_id, pkey, itm_HebrSign, itm_PhoneticSign) values "
        "(1000, 'k1', '" +
        alef + "', 'a'), (2000, 'k2', '" + bet +
        "', 'b');"
        "insert into TheSettings (_id, stng_Nm, stng_MemoVal) values (5, 'Colour', 'navy')");
    window_ = std::make_unique<TfrmItems>();
    window_->show();
  }
  ~Viewer() override { window_.reset(); }
  TfrmItems& Window() { return *window_; }
  std::string Shown(TfrmShowNotes& viewer) {
    Settle();
    return viewer.dbTxtNotes->toPlainText().toStdString();
  }
  std::unique_ptr<TfrmItems> window_;
};

TEST_F(Viewer, TickUntickTickReusesOneViewer) {
  Child<QCheckBox>(Window(), "chckBxShowNotes")->setChecked(true);
  QPointer<TfrmShowNotes> first = Window().fNotesForm;
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(first->windowTitle(), "Show hebrew signes enlarged");
  EXPECT_TRUE(first->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(first->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(first->dbTxtNotes->toolTip(),
            "Pas op, wijzigingen hier worden doorgevoerd in de tabel!!!");
  Child<QCheckBox>(Window(), "chckBxShowNotes")->setChecked(false);
  EXPECT_FALSE(first->isVisible());
  Child<QCheckBox>(Window(), "chckBxShowNotes")->setChecked(true);
  EXPECT_EQ(Window().fNotesForm, first);
  EXPECT_TRUE(first->isVisible());
}

TEST_F(Viewer, ShowsTheCurrentSignAndFollowsTheGridAndConversions) {
  Child<QCheckBox>(Window(), "chckBxShowNotes")->setChecked(true);
  TfrmShowNotes& viewer = *Window().fNotesForm;
  EXPECT_EQ(Shown(viewer), alef);
  EXPECT_EQ(viewer.dbTxtNotes->layoutDirection(), Qt::RightToLeft);
  MainDataMod->SQLQryItems.Next();
  EXPECT_EQ(Shown(viewer), bet);
  Child<TZLIniRadioGroup>(Window(), "zlIniRgrpModus")->SetItemIndex(1);
  Child<QPlainTextEdit>(Window(), "mmHebrText")->setPlainText(QString::fromStdString(alef));
  Child<QPushButton>(Window(), "btnOmzetten")->click();
  EXPECT_EQ(Shown(viewer), alef);
}

TEST_F(Viewer, TypingInTheViewerChangesTheField) {
  Child<QCheckBox>(Window(), "chckBxShowNotes")->setChecked(true);
  TfrmShowNotes& viewer = *Window().fNotesForm;
  Settle();
  viewer.dbTxtNotes->setFocus();
  viewer.dbTxtNotes->moveCursor(QTextCursor::End);
  const std::string dagesh = "\xD6\xBC";  // a mark the sign takes, typed as a keyboard types it
  QTest::sendKeyEvent(QTest::Click, viewer.dbTxtNotes, Qt::Key_unknown,
                      QString::fromStdString(dagesh), {});
  EXPECT_EQ(MainDataMod->SQLQryItemsitm_HebrSign.AsString(), alef + dagesh);
  MainDataMod->SQLQryItems.Post();
  EXPECT_EQ(SqlProbe(DbPath()).Value("select itm_HebrSign from Items where _id = 1000"),
            alef + dagesh);
}

TEST_F(Viewer, FontSizeStaysBetween14And1000Points) {
  Child<QCheckBox>(Window(), "chckBxShowNotes")->setChecked(true);
  TfrmShowNotes& viewer = *Window().fNotesForm;
  EXPECT_EQ(viewer.ZLIniSpinner1->value(), 14);
  EXPECT_EQ(viewer.dbTxtNotes->font().pointSize(), 14);
  viewer.ZLIniSpinner1->setValue(5);
  EXPECT_EQ(viewer.ZLIniSpinner1->value(), 14);
  viewer.ZLIniSpinner1->setValue(5000);
  EXPECT_EQ(viewer.ZLIniSpinner1->value(), 1000);
  viewer.ZLIniSpinner1->setValue(72);
  EXPECT_EQ(viewer.dbTxtNotes->font().pointSize(), 72);
}

TEST_F(Viewer, MainAndSettingsWindowsEachHaveTheirOwnViewer) {
  Child<QCheckBox>(Window(), "chckBxShowNotes")->setChecked(true);
  TfrmSettings::ShowfrmSettings();
  frmSettings->chckBxShowNotes->setChecked(true);
  ASSERT_TRUE(frmSettings->fNotesForm);
  EXPECT_NE(frmSettings->fNotesForm, Window().fNotesForm);
  EXPECT_TRUE(Window().fNotesForm->isVisible());
  EXPECT_EQ(Shown(*frmSettings->fNotesForm), "navy");
  EXPECT_EQ(Shown(*Window().fNotesForm), alef);
  EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(Viewer, MainWindowStaysOpenWhileTheViewerShows) {
  Child<QCheckBox>(Window(), "chckBxShowNotes")->setChecked(true);
  EXPECT_FALSE(Window().close());
  EXPECT_TRUE(Window().isVisible());
  EXPECT_EQ(dialogs_.Messages(), (std::vector<std::string>{"Close the viewform first"}));
  Window().fNotesForm->close();  // its own close button hides it and unticks the box
  EXPECT_FALSE(Child<QCheckBox>(Window(), "chckBxShowNotes")->isChecked());
  EXPECT_TRUE(Window().close());
  EXPECT_FALSE(Window().fNotesForm);  // destroyed with the closing
}

// The viewer stays on top of every window: a message belongs to it while it
// shows, so that nothing hides the box that blocks every window.
TEST_F(Viewer, AMessageShowsAboveTheViewer) {
  RealMessageBoxes boxes;
  Child<QCheckBox>(Window(), "chckBxShowNotes")->setChecked(true);
  QPointer<TfrmShowNotes> viewer = Window().fNotesForm;
  Window().activateWindow();
  Settle();
  QTest::keyClick(&Window(), Qt::Key_Q, Qt::ControlModifier);
  Settle();
  ASSERT_EQ(boxes.Texts(), (std::vector<std::string>{"Close the viewform first"}));
  EXPECT_TRUE(boxes.shown[0].staysOnTop);
  EXPECT_EQ(boxes.shown[0].parent, viewer.data());
  EXPECT_TRUE(Window().isVisible());
  // No window on top: the active one holds it.
  Child<QCheckBox>(Window(), "chckBxShowNotes")->setChecked(false);
  Window().activateWindow();
  Settle();
  Child<QAction>(Window(), "mnItmAbout")->trigger();
  Settle();
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_FALSE(boxes.shown[1].staysOnTop);
  EXPECT_EQ(boxes.shown[1].parent, &Window());
  EXPECT_TRUE(Window().close());
}

TEST_F(Viewer, ClosingAViewerWithItsOwnButtonUnticksItsBoxInEitherWindow) {
  TfrmSettings::ShowfrmSettings();
  Settle();
  for (QCheckBox* box :
       {Child<QCheckBox>(Window(), "chckBxShowNotes"), frmSettings->chckBxShowNotes}) {
    box->setChecked(true);
    Settle();
    QWidget* viewer = box == Child<QCheckBox>(Window(), "chckBxShowNotes")
                          ? static_cast<QWidget*>(Window().fNotesForm)
                          : static_cast<QWidget*>(frmSettings->fNotesForm);
    ASSERT_TRUE(viewer && viewer->isVisible());
    EXPECT_TRUE(viewer->close());
    EXPECT_FALSE(box->isChecked());
    box->setChecked(true);  // ticking again shows it again
    EXPECT_TRUE(viewer->isVisible());
  }
  EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(Viewer, UntickedViewerLetsTheWindowClose) {
  EXPECT_TRUE(Window().close());  // never had a viewer
  Window().show();
  Child<QCheckBox>(Window(), "chckBxShowNotes")->setChecked(true);
  Child<QCheckBox>(Window(), "chckBxShowNotes")->setChecked(false);
  EXPECT_TRUE(Window().close());
  EXPECT_TRUE(dialogs_.shown.empty());
}

TEST_F(Viewer, MenuEntriesOpenOneWindowEach) {
  QList<QAction*> entries = Child<QMenu>(Window(), "theMainMenu")->actions();
  // the window's three, the table entries after a separator, the language,
  // Quit after another separator
  ASSERT_EQ(entries.size(), 12);
  EXPECT_EQ(entries[7]->menu(), Child<QMenu>(Window(), "mnFillScheme"));
  EXPECT_EQ(entries[8]->text().remove('&'), "Context rules...");
  EXPECT_EQ(entries[9]->menu(), Child<QMenu>(Window(), "mnLanguage"));
  EXPECT_TRUE(entries[10]->isSeparator());
  EXPECT_EQ(entries[11], Child<QAction>(Window(), "mnItmQuit"));
  EXPECT_EQ(entries[0]->text().remove('&'), "Settings");  // "&" marks its Alt letter
  EXPECT_EQ(entries[1]->text().remove('&'), "Database");
  EXPECT_EQ(entries[2]->text().remove('&'), "LookUps");
  EXPECT_TRUE(entries[3]->isSeparator());
  EXPECT_EQ(entries[4]->text().remove('&'), "Coverage report...");
  entries[0]->trigger();
  entries[1]->trigger();
  QPointer<TfrmSettings> settings = frmSettings;
  QPointer<TfrmDataBase> database = frmDataBase;
  ASSERT_TRUE(settings && database);
  EXPECT_TRUE(settings->isVisible() && database->isVisible());
  settings->close();
  entries[0]->trigger();
  entries[1]->trigger();
  EXPECT_EQ(frmSettings, settings);
  EXPECT_EQ(frmDataBase, database);
  EXPECT_TRUE(settings->isVisible());
  entries[8]->trigger();
  QPointer<TfrmRules> rules = frmRules;
  ASSERT_TRUE(rules && rules->isVisible());
  rules->close();
  entries[8]->trigger();
  EXPECT_EQ(frmRules, rules);
  EXPECT_TRUE(rules->isVisible());
  EXPECT_FALSE(entries[2]->isEnabled());
  entries[2]->trigger();  // "LookUps" does nothing
  EXPECT_TRUE(dialogs_.shown.empty());
}

}  // namespace
