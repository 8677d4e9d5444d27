#include "windows/items_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <tuple>

#include "app/globals.h"
#include "common/dialogs.h"
#include "data/datamodule.h"
#include "platform/app_error.h"
#include "toolkit/guard.h"
#include "toolkit/named.h"
#include "toolkit/qt_text.h"
#include "toolkit/run_lock.h"
#include "windows/frm_database.h"
#include "windows/frm_rules.h"
#include "windows/frm_settings.h"

namespace {

QAction* AddNamedAction(QMenu* menu, const QString& text, const char* name) {
  return toolkit::Named(menu->addAction(text), name);
}

// The text of Help -> About: the version, the SQLite library in use
// (`sqliteVersion`), the data folder and the database file.
std::string AboutText(const std::string& sqliteVersion) {
  return Formatted(
      toolkit::FromQt(ItemsMenu::tr("%1 %2\r\nSQLite %3\r\nData folder: %4\r\nDatabase: %5")),
      {cns_Apl_SoftwareNm, cns_Apl_Version, sqliteVersion, qPathToAppDataDir, qPathToDataBaseFile});
}

}  // namespace

// The "&" of a text marks its Alt letter.
ItemsMenu::ItemsMenu(QMainWindow& window) : window_(window) {
  BuildSettingsMenu();
  BuildEditMenu();
  // Last in the first menu, and the window's own action, so that Ctrl+Q
  // works from every window of the program through its one shortcut.
  theMainMenu_->addSeparator();
  mnItmQuit = AddNamedAction(theMainMenu_, tr("&Quit"), "mnItmQuit");
  window_.addAction(mnItmQuit);
  mnItmQuit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  mnItmQuit->setShortcutContext(Qt::ApplicationShortcut);
  BuildHelpMenu();
  // F10 opens the menu bar at its first menu, as on other desktops.
  auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), &window_);
  QObject::connect(menuKey, &QShortcut::activated, &window_,
                   [this] { window_.menuBar()->setActiveAction(theMainMenu_->menuAction()); });
}

void ItemsMenu::BuildSettingsMenu() {
  using toolkit::Guarded;
  theMainMenu_ = toolkit::Named(window_.menuBar()->addMenu(tr("&Settings")), "theMainMenu");
  QAction* settings = AddNamedAction(theMainMenu_, tr("&Settings"), "mnItmSettingsFrm");
  QAction* database = AddNamedAction(theMainMenu_, tr("&Database"), "mnItmDataBasse");
  QAction* lookUps = AddNamedAction(theMainMenu_, tr("&LookUps"), "mnItmLookups");
  lookUps->setEnabled(false);
  lookUps->setToolTip(toolkit::ToQt(TranslatedText("TfrmItems", kMsgLookUpsNotAvailable)));
  theMainMenu_->setToolTipsVisible(true);
  theMainMenu_->addSeparator();
  mnItmCoverage = AddNamedAction(theMainMenu_, tr("&Coverage report..."), "mnItmCoverage");
  mnItmExportTable = AddNamedAction(theMainMenu_, tr("&Export table..."), "mnItmExportTable");
  mnItmImportTable = AddNamedAction(theMainMenu_, tr("&Import table..."), "mnItmImportTable");
  toolkit::MarkStartsLongWork(mnItmImportTable);
  BuildFillMenu();
  QAction* rules = AddNamedAction(theMainMenu_, tr("Context &rules..."), "mnItmContextRules");
  BuildLanguageMenu();
  QObject::connect(settings, &QAction::triggered, &window_,
                   Guarded([] { TfrmSettings::ShowfrmSettings(); }));
  QObject::connect(database, &QAction::triggered, &window_,
                   Guarded([] { TfrmDataBase::ShowForm(); }));
  QObject::connect(rules, &QAction::triggered, &window_, Guarded([] { TfrmRules::ShowForm(); }));
}

void ItemsMenu::BuildFillMenu() {
  QMenu* fill = toolkit::Named(theMainMenu_->addMenu(tr("&Fill from scheme")), "mnFillScheme");
  mnItmFillAcademic =
      AddNamedAction(fill, tr("SBL &academic (sbl-academic)..."), "mnItmFillAcademic");
  mnItmFillSimple =
      AddNamedAction(fill, tr("SBL &general-purpose (sbl-simple)..."), "mnItmFillSimple");
  mnItmFillFile = AddNamedAction(fill, tr("Scheme &file..."), "mnItmFillFile");
  for (QAction* entry : {mnItmFillAcademic, mnItmFillSimple, mnItmFillFile})
    toolkit::MarkStartsLongWork(entry);
}

// Settings -> Language: the choice is kept in the settings file and is
// taken at the next start (the texts of windows already built stay).
void ItemsMenu::BuildLanguageMenu() {
  QMenu* language = toolkit::Named(theMainMenu_->addMenu(tr("Lan&guage")), "mnLanguage");
  LanguageChoice chosen = LanguageChoice::System;
  try {
    if (qIniPropStorage) chosen = ReadLanguageChoice(*qIniPropStorage);
  } catch (const AppError&) {
    // Start-up has told the user that the settings file cannot be read.
  }
  auto* choices = new QActionGroup(language);
  const std::tuple<LanguageChoice, QString, const char*> entries[] = {
      {LanguageChoice::System, tr("As the &system"), "mnItmLanguageSystem"},
      {LanguageChoice::ProgramTexts, tr("&Program texts"), "mnItmLanguageProgramTexts"},
      {LanguageChoice::English, tr("&English"), "mnItmLanguageEnglish"}};
  for (const auto& [choice, text, name] : entries) {
    QAction* entry = AddNamedAction(language, text, name);
    entry->setCheckable(true);
    entry->setChecked(choice == chosen);
    choices->addAction(entry);
    QObject::connect(entry, &QAction::triggered, &window_,
                     toolkit::Guarded([this, choice = choice] { ChooseLanguage(choice); }));
  }
}

void ItemsMenu::ChooseLanguage(LanguageChoice choice) {
  WriteLanguageChoice(*qIniPropStorage, choice);
  Dialogs().ShowMessage(
      toolkit::FromQt(tr("The language chosen is used from the next start of the program.")));
}

void ItemsMenu::BuildEditMenu() {
  QMenu* edit = toolkit::Named(window_.menuBar()->addMenu(tr("&Edit")), "mnEdit");
  mnItmUndo = AddNamedAction(edit, tr("&Undo"), "mnItmUndo");
  mnItmUndo->setShortcut(QKeySequence::Undo);
  mnItmRedo = AddNamedAction(edit, tr("&Redo"), "mnItmRedo");
  mnItmRedo->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  // Enabled by the history, not by the end of a run: they refuse to start during one.
  for (QAction* step : {mnItmUndo, mnItmRedo}) step->setEnabled(false);
}

void ItemsMenu::ShowUndoState(const std::string& undoLabel, const std::string& redoLabel) {
  const auto show = [](QAction* action, const QString& verb, const QString& verbOfStep,
                       const std::string& label) {
    action->setEnabled(!label.empty());
    action->setText(label.empty() ? verb : verbOfStep.arg(toolkit::ToQt(label)));
  };
  show(mnItmUndo, tr("&Undo"), tr("&Undo %1"), undoLabel);
  show(mnItmRedo, tr("&Redo"), tr("&Redo %1"), redoLabel);
}

void ItemsMenu::BuildHelpMenu() {
  QMenu* help = toolkit::Named(window_.menuBar()->addMenu(tr("&Help")), "mnHelp");
  QAction* about = AddNamedAction(help, tr("&About..."), "mnItmAbout");
  QObject::connect(about, &QAction::triggered, &window_,
                   toolkit::Guarded([this] { mnItmAboutClick(); }));
}

void ItemsMenu::Connect(TDatModMain& module) {
  module_ = &module;
}

void ItemsMenu::mnItmAboutClick() {
  std::string sqlite = toolkit::FromQt(tr("not loaded"));
  if (module_) {
    sqlite::Statement& version = module_->SQLite3Con.Cached("select sqlite_version()");
    if (version.Step()) sqlite = version.ColumnText(0);
    version.Reset();
  }
  Dialogs().ShowMessage(AboutText(sqlite));
}
