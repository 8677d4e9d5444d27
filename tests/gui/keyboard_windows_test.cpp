// The keyboard and Help of the main window (Alt accelerators, F10, Ctrl+Q,
// About), where secondary windows first open, and the folders file dialogs
// open in.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "app/globals.h"
#include "common/hv_inifile.h"
#include "components/ZL_IniComponent.h"
#include "gui/app_fixture.h"
#include "gui/child.h"
#include "support/database_fixture.h"
#include "toolkit/application.h"
#include "toolkit/qt_dialogs.h"
#include "windows/frm_items.h"
#include "windows/frm_settings.h"
#include "windows/frm_shownotes.h"
#include "windows/items_menu.h"

namespace {

// Every test starts from a fresh main window, shown and made active, because the Alt letters, F10
// and Ctrl+Q below act only in the active window; a failed wait is recorded with EXPECT, so the
// test still runs and reports what it sees.
class Keyboard : public AppTest {
 protected:
  Keyboard() {
    window_ = std::make_unique<TfrmItems>();
    window_->show();
    QApplication::setActiveWindow(window_.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  }
  // The window is destroyed here, before anything the AppTest base tears down in its own
  // destructor.
  ~Keyboard() override { window_.reset(); }
  QWidget* OpenMenu() { return QApplication::activePopupWidget(); }
  // Closes popups until none is active, then clears the bar's highlighted title, so the next case
  // of a loop starts with the bar at rest.
  void CloseMenus() {
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    window_->menuBar()->setActiveAction(nullptr);
    Settle();
  }
  std::unique_ptr<TfrmItems> window_;
};

// Titles must differ across the whole bar, while an entry's letter need only differ within its own
// menu, so two menus may share one. QKeySequence::mnemonic gives an empty sequence for a text
// without an ampersand, which the isEmpty checks catch; separators carry no text and are skipped.
TEST_F(Keyboard, EveryMenuAndEntryHasItsOwnAltLetter) {
  QSet<QString> titles;
  for (QAction* menu : window_->menuBar()->actions()) {
    const QString title = QKeySequence::mnemonic(menu->text()).toString();
    EXPECT_FALSE(title.isEmpty()) << menu->text().toStdString();
    EXPECT_FALSE(titles.contains(title)) << menu->text().toStdString();
    titles.insert(title);
    QSet<QString> entries;
    for (QAction* entry : menu->menu()->actions()) {
      if (entry->isSeparator()) continue;
      const QString letter = QKeySequence::mnemonic(entry->text()).toString();
      EXPECT_FALSE(letter.isEmpty()) << entry->text().toStdString();
      EXPECT_FALSE(entries.contains(letter)) << entry->text().toStdString();
      entries.insert(letter);
    }
  }
}

TEST_F(Keyboard, AltLettersAndF10OpenTheMenus) {
  // Each case pairs the keys pressed with the menu they must open; Alt+S and F10 both lead to
  // theMainMenu.
  struct Case {
    QKeyCombination key;
    QMenu* menu;
  } cases[] = {{Qt::ALT | Qt::Key_S, Child<QMenu>(*window_, "theMainMenu")},
               {Qt::ALT | Qt::Key_H, Child<QMenu>(*window_, "mnHelp")},
               {QKeyCombination(Qt::Key_F10), Child<QMenu>(*window_, "theMainMenu")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
    // Keys go to the text box mmHebrText, so the menus are reached from ordinary focus in the
    // window rather than from the bar.
    QTest::keyClick(Child<QPlainTextEdit>(*window_, "mmHebrText"), c.key.key(),
                    c.key.keyboardModifiers());
    Settle();
    EXPECT_EQ(OpenMenu(), c.menu);
    CloseMenus();
  }
  // A letter in the open menu starts its entry: Alt+H, A is About.
  QTimer::singleShot(0, [this] { QTest::keyClick(OpenMenu(), Qt::Key_A); });
  QTest::keyClick(Child<QPlainTextEdit>(*window_, "mmHebrText"), Qt::Key_H, Qt::AltModifier);
  Settle();
  ASSERT_FALSE(dialogs_.Messages().empty());
  // Only the first nine characters, the program's name and a space, are compared, so the version
  // does not matter here.
  EXPECT_EQ(dialogs_.Messages().back().substr(0, 9), "Lorvanta ");
}

// Ctrl+Q passes the same guard as any close: while the viewer form fNotesForm exists the only
// message is the refusal and the window stays; once the viewer is closed the same key closes the
// window.
TEST_F(Keyboard, CtrlQClosesTheProgramThroughTheCloseGuard) {
  // The viewer keeps the window open.
  Child<QCheckBox>(*window_, "chckBxShowNotes")->setChecked(true);
  ASSERT_TRUE(window_->fNotesForm);
  QApplication::setActiveWindow(window_.get());
  QTest::keyClick(Child<QPlainTextEdit>(*window_, "mmHebrText"), Qt::Key_Q, Qt::ControlModifier);
  Settle();
  EXPECT_EQ(dialogs_.Messages(), (std::vector<std::string>{"Close the viewform first"}));
  EXPECT_TRUE(window_->isVisible());
  Child<QCheckBox>(*window_, "chckBxShowNotes")->setChecked(false);
  Settle();
  QApplication::setActiveWindow(window_.get());
  QTest::keyClick(Child<QPlainTextEdit>(*window_, "mmHebrText"), Qt::Key_Q, Qt::ControlModifier);
  Settle();
  EXPECT_FALSE(window_->isVisible());
}

// Quit is the first menu's last entry, reached by its Alt letters, and the
// one action Ctrl+Q starts: no other action of the program has that key.
TEST_F(Keyboard, QuitIsAMenuEntryAndTheOneActionOfCtrlQ) {
  const QList<QAction*> entries = Child<QMenu>(*window_, "theMainMenu")->actions();
  ASSERT_FALSE(entries.isEmpty());
  EXPECT_EQ(entries.back(), Child<QAction>(*window_, "mnItmQuit"));
  EXPECT_EQ(entries.back()->text().remove('&'), "Quit");
  EXPECT_TRUE(entries[entries.size() - 2]->isSeparator());
  EXPECT_EQ(Child<QAction>(*window_, "mnItmQuit")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
  // Counts every shortcut of every QAction under the window, menu entry or not, so a second action
  // bound to Ctrl+Q anywhere makes the count two.
  int withCtrlQ = 0;
  for (QAction* action : window_->findChildren<QAction*>())
    for (const QKeySequence& key : action->shortcuts())
      withCtrlQ += key == QKeySequence(Qt::CTRL | Qt::Key_Q) ? 1 : 0;
  EXPECT_EQ(withCtrlQ, 1);
  // The same queued click as for About: Alt+S opens the first menu and Q picks Quit; with no
  // viewer open the close passes without a message.
  QTimer::singleShot(0, [this] { QTest::keyClick(OpenMenu(), Qt::Key_Q); });
  QTest::keyClick(Child<QPlainTextEdit>(*window_, "mmHebrText"), Qt::Key_S, Qt::AltModifier);
  Settle();
  EXPECT_FALSE(window_->isVisible());
  EXPECT_TRUE(dialogs_.Messages().empty());
}

// "LookUps" stays in its place, but cannot be chosen, and says why.
TEST_F(Keyboard, LookUpsIsDisabledAndSaysItIsNotAvailable) {
  // The entry is kept but disabled; its tooltip carries kMsgLookUpsNotAvailable, and the menu
  // needs toolTipsVisible, since a QMenu shows entry tooltips only then.
  EXPECT_FALSE(Child<QAction>(*window_, "mnItmLookups")->isEnabled());
  EXPECT_EQ(Child<QAction>(*window_, "mnItmLookups")->toolTip().toStdString(),
            kMsgLookUpsNotAvailable);
  EXPECT_TRUE(Child<QMenu>(*window_, "theMainMenu")->toolTipsVisible());
}

// What the program lists below the text is its report: typed keys and a
// paste change nothing there, while the text can still be selected.
TEST_F(Keyboard, TheMessagesBoxCannotBeTypedInto) {
  Child<QPlainTextEdit>(*window_, "mmPhoneticText")->setPlainText("a message");
  Child<QPlainTextEdit>(*window_, "mmPhoneticText")->setFocus();
  // Ctrl+End puts the cursor after "a message", so typed letters would land at its end and
  // Backspace would remove its last letter if the box took input.
  QTest::keyClick(Child<QPlainTextEdit>(*window_, "mmPhoneticText"), Qt::Key_End,
                  Qt::ControlModifier);
  QTest::keyClicks(Child<QPlainTextEdit>(*window_, "mmPhoneticText"), "typed");
  QTest::keyClick(Child<QPlainTextEdit>(*window_, "mmPhoneticText"), Qt::Key_Backspace);
  QApplication::clipboard()->setText("pasted");
  QTest::keyClick(Child<QPlainTextEdit>(*window_, "mmPhoneticText"), Qt::Key_V,
                  Qt::ControlModifier);
  EXPECT_EQ(Child<QPlainTextEdit>(*window_, "mmPhoneticText")->toPlainText(), "a message");
  QTest::keyClick(Child<QPlainTextEdit>(*window_, "mmPhoneticText"), Qt::Key_A,
                  Qt::ControlModifier);
  EXPECT_EQ(Child<QPlainTextEdit>(*window_, "mmPhoneticText")->textCursor().selectedText(),
            "a message");
}

// The About text is matched in full, its lines joined by \r\n; the SQLite version is asked of the
// file through SqlProbe, so the expected line follows whichever library the test runs with. The
// data folder is compared to DataDir as std::filesystem::path values, not strings.
TEST_F(Keyboard, AboutNamesTheVersionTheSqliteInUseTheDataFolderAndTheDatabase) {
  Child<QAction>(*window_, "mnItmAbout")->trigger();
  const std::string sqlite = SqlProbe(DbPath()).Value("select sqlite_version()");
  EXPECT_EQ(dialogs_.Messages(), (std::vector<std::string>{"Lorvanta 1.1.0\r\nSQLite " + sqlite +
                                                           "\r\nData folder: " + qPathToAppDataDir +
                                                           "\r\nDatabase: " + DbPath()}));
  EXPECT_EQ(std::filesystem::path(qPathToAppDataDir), std::filesystem::path(DataDir()));
}

// The real QtDialogs replace the recorder for this test; the box is modal, so trigger() waits in
// its event loop, where the zero-delay timer reads the box's flags and text and accepts it so
// trigger() can return.
TEST_F(Keyboard, MessageBoxTextCanBeSelected) {
  toolkit::QtDialogs qt;
  const ScopedDialogs installed(qt);
  Qt::TextInteractionFlags flags;
  std::string text;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    flags = box->textInteractionFlags();
    text = box->text().toStdString();
    box->accept();
  });
  Child<QAction>(*window_, "mnItmAbout")->trigger();
  EXPECT_TRUE(flags.testFlag(Qt::TextSelectableByMouse));
  EXPECT_NE(text.find("Database: " + DbPath()), std::string::npos) << text;
}

// --------------------------------------------------------------- windows

using Placement = Keyboard;

QWidget* Settings() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->objectName() == "frmSettings" && window->isVisible()) return window;
  return nullptr;
}

// The main window gets a known place and size first; a Manhattan distance of up to 2 between
// centres allows for rounding when centring.
TEST_F(Placement, ASecondaryWindowFirstOpensCentredOverTheMainWindowLaterWhereItWasLeft) {
  window_->move(200, 120);
  window_->resize(500, 400);
  Settle();
  // The viewer, which fits on the screen.
  Child<QCheckBox>(*window_, "chckBxShowNotes")->setChecked(true);
  Settle();
  ASSERT_TRUE(window_->fNotesForm);
  const QPoint apart =
      window_->fNotesForm->frameGeometry().center() - window_->frameGeometry().center();
  EXPECT_LE(apart.manhattanLength(), 2) << apart.x() << "," << apart.y();
  Child<QCheckBox>(*window_, "chckBxShowNotes")->setChecked(false);
  // Wider than the screen: centred as far as the screen lets it.
  Child<QAction>(*window_, "mnItmSettingsFrm")->trigger();
  Settle();
  QWidget* settings = Settings();
  ASSERT_NE(settings, nullptr);
  // The settings window is wider than the available screen: its left edge is pinned to the
  // screen's left while its vertical centre still matches the main window's.
  const QRect screen = window_->screen()->availableGeometry();
  EXPECT_EQ(settings->frameGeometry().left(), screen.left());
  EXPECT_EQ(settings->frameGeometry().center().y(), window_->frameGeometry().center().y());
  // Its bounds are stored from its second run on, and used from then on.
  for (int run = 0; run < 2; ++run) {
    settings->resize(500, 300);  // where it fits whole
    settings->move(30, 40);
    toolkit::DestroyApplicationWindows();
    Child<QAction>(*window_, "mnItmSettingsFrm")->trigger();
    Settle();
    settings = Settings();
    ASSERT_NE(settings, nullptr);
  }
  EXPECT_EQ(settings->pos(), QPoint(30, 40));
}

QWidget* Shown(const char* name) {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->objectName() == name && window->isVisible()) return window;
  return nullptr;
}

// On a screen 800 wide every window opens whole, title bar included: the
// main window at a first start, the settings and maintenance windows (designed
// wider), and both again at a place and size kept from a larger screen.
TEST_F(Placement, EveryWindowOpensWholeOnTheScreen) {
  const QRect room = window_->screen()->availableGeometry();
  // The premise of the test is a screen no wider than 800; on a wider one it stops here.
  ASSERT_LE(room.width(), 800);
  // Returns "whole" when the frame fits in the room, otherwise the window's name and frame
  // geometry, so a failure shows where it landed.
  const auto whole = [&room](const QWidget* window) {
    return room.contains(window->frameGeometry())
               ? std::string("whole")
               : window->objectName().toStdString() + " at " +
                     std::to_string(window->frameGeometry().x()) + "," +
                     std::to_string(window->frameGeometry().y()) + " " +
                     std::to_string(window->frameGeometry().width()) + "x" +
                     std::to_string(window->frameGeometry().height());
  };
  EXPECT_EQ(whole(window_.get()), "whole");
  const std::pair<const char*, QAction*> windows[] = {
      {"frmSettings", Child<QAction>(*window_, "mnItmSettingsFrm")},
      {"frmDataBase", Child<QAction>(*window_, "mnItmDataBasse")}};
  // Round 0 opens both windows as on a first start; then both are destroyed and each gets kept
  // bounds under keys such as frmSettings_Top: left 1500 and 1200x850, which cannot fit on an
  // 800-wide screen, so round 1 checks that kept bounds are pulled onto it.
  for (int run = 0; run < 2; ++run) {
    for (const auto& [name, entry] : windows) {
      SCOPED_TRACE(std::string(name) + (run ? ", kept from a larger screen" : ", first time"));
      entry->trigger();
      Settle();
      QWidget* opened = Shown(name);
      ASSERT_NE(opened, nullptr);
      EXPECT_EQ(whole(opened), "whole");
    }
    toolkit::DestroyApplicationWindows();
    for (const auto& [name, entry] : windows)
      for (const auto& [key, value] :
           {std::pair{"_Top", 700}, {"_Left", 1500}, {"_Width", 1200}, {"_Height", 850}})
        NewGeometryIniObject()->WriteIniInteger(std::string(name) + key, value);
  }
}

// Escape closes each secondary window, from wherever its focus is, as it
// closes a dialog.
TEST_F(Placement, EscapeClosesTheSettingsDatabaseAndCoverageWindows) {
  Child<QPlainTextEdit>(*window_, "mmHebrText")->setPlainText(QString::fromUtf8("\xD7\x90"));
  const struct {
    const char* name;
    QAction* entry;
  } windows[] = {{"frmSettings", Child<QAction>(*window_, "mnItmSettingsFrm")},
                 {"frmDataBase", Child<QAction>(*window_, "mnItmDataBasse")},
                 {"frmCoverage", Child<QAction>(*window_, "mnItmCoverage")}};
  // Each window is opened from its menu entry and made active, and Escape goes to its focused
  // widget, or to the window when nothing in it has focus; the class name in a failure shows which
  // widget kept the window open.
  for (const auto& w : windows) {
    SCOPED_TRACE(w.name);
    w.entry->trigger();
    Settle();
    QWidget* opened = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->objectName() == w.name && window->isVisible()) opened = window;
    ASSERT_NE(opened, nullptr);
    QApplication::setActiveWindow(opened);
    opened->activateWindow();
    Settle();
    QWidget* focused = opened->focusWidget() ? opened->focusWidget() : opened;
    QTest::keyClick(focused, Qt::Key_Escape);
    Settle();
    EXPECT_FALSE(opened->isVisible()) << focused->metaObject()->className();
  }
  EXPECT_TRUE(window_->isVisible());
}

// A choice in a file dialog is remembered for that kind of file, across a
// start of the program.
TEST_F(Placement, FileDialogsOpenInTheFolderLastUsedForTheirKindAcrossARestart) {
  // Before the restart one table is imported through the open-file dialog, so its folder is kept
  // for that kind; window_ is reset first, so afterwards the local window is the only main window.
  std::filesystem::create_directories(root_ / "tables");
  const std::string table = root_ / "tables/in.tsv";
  WriteFile(table, "sign\trendering\ttitle\tnotes\tfile path\tsubject key\n");
  dialogs_.fileAnswers = {table};
  Child<QAction>(*window_, "mnItmImportTable")->trigger();
  Settle();
  window_.reset();
  Restart();
  Connect();
  TfrmItems window;
  window.show();
  dialogs_.shown.clear();
  dialogs_.openedIn.clear();
  dialogs_.fileAnswers = {std::nullopt, std::nullopt};
  dialogs_.saveAnswers = {std::nullopt};
  Child<QAction>(window, "mnItmImportTable")->trigger();
  Child<QAction>(window, "mnItmExportTable")->trigger();
  Child<QPushButton>(window, "btnSelFilePath")->click();  // a document: another kind
  // openedIn lists only the open-file dialogs: the import opens in the kept tables folder, while
  // the document picker, another kind, does not; the save dialog appears in shown, proposing
  // Items.tsv in that folder.
  EXPECT_EQ(dialogs_.openedIn, (std::vector<std::string>{root_ / "tables", ""}));
  EXPECT_EQ(dialogs_.shown,
            (std::vector<std::string>{"open file", "save file as: " + root_ / "tables/Items.tsv",
                                      "open file"}));
}

}  // namespace
