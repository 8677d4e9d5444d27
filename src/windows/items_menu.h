#pragma once
// The main window's menu bar: Settings ("theMainMenu": the settings and
// database windows, the coverage report, export, import and fill of the
// table, the context rules, the language, Quit), Edit ("mnEdit": Undo,
// Redo) and Help ("mnHelp": About). Every menu and entry has an Alt
// accelerator, and F10 opens the bar at its first menu. The entries that
// open another window, the language and About are handled here; the window
// binds the others to its own handlers.
#include <QCoreApplication>
#include <string>

#include "app/window_language.h"
#include "platform/program_text.h"

class QAction;
class QMainWindow;
class QMenu;
class TDatModMain;

inline const std::string kMsgLookUpsNotAvailable =
    LV_TEXT("TfrmItems", "Not available: the lookup lists cannot be edited in this version");

class ItemsMenu {
  Q_DECLARE_TR_FUNCTIONS(TfrmItems)  // a part of the main window, its texts too

 public:
  explicit ItemsMenu(QMainWindow& window);

  // About names the SQLite library of `module`'s connection.
  void Connect(TDatModMain& module);
  // Undo and Redo name the step each would take, and are enabled while there is one.
  void ShowUndoState(const std::string& undoLabel, const std::string& redoLabel);

  // The entries the window handles.
  QAction* mnItmCoverage;
  QAction* mnItmExportTable;
  QAction* mnItmImportTable;
  QAction* mnItmFillAcademic;
  QAction* mnItmFillSimple;
  QAction* mnItmFillFile;
  QAction* mnItmUndo;
  QAction* mnItmRedo;
  QAction* mnItmQuit;

 private:
  void BuildSettingsMenu();
  void BuildFillMenu();
  void BuildLanguageMenu();
  void BuildEditMenu();
  void BuildHelpMenu();
  void ChooseLanguage(LanguageChoice choice);
  void mnItmAboutClick();

  QMainWindow& window_;
  TDatModMain* module_ = nullptr;
  QMenu* theMainMenu_;
};
