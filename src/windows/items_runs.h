#pragma once
// The main window's long runs over the Items table: a collect of the Hebrew
// box's signs, an import of a table file, a fill from a scheme, and the
// replay of a step of the table's history (Undo, Redo). Each shows its
// progress, and a Cancel button where it can stop, in the window's status
// bar and its lines in the conversion page's message list; a close request
// during a run asks whether to stop it first. Rows are added and changed
// through the one writer of the mapping layer.
#include <QCoreApplication>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "mapping/rules_file.h"
#include "mapping/scheme_fill.h"
#include "mapping/table_files.h"
#include "mapping/undo_history.h"
#include "platform/program_text.h"
#include "toolkit/file_dialogs.h"

class ConversionPage;
class ItemsMenu;
class QString;
class QWidget;
class TDatModMain;
namespace toolkit {
class CancellableWork;
class SimpleStatusBar;
}  // namespace toolkit

inline const std::string kMsgRereadingTable = LV_TEXT("TfrmItems", "Reading the table again");
// Above the rows that Undo or Redo left as another program changed them.
inline const std::string kMsgNotTakenBack =
    LV_TEXT("TfrmItems",
            "Another program changed these rows since; they were left as the file holds them:");
// A row to be put back whose sign another row holds: both would answer for the sign.
inline const std::string kMsgSignsHeld =
    LV_TEXT("TfrmItems", "Other rows hold these signs by now, so these rows were not put back:");

// The questions of a close while a run goes on, shown through TranslatedText("TfrmItems", ...).
inline const std::string kMsgStopImport =
    LV_TEXT("TfrmItems",
            "An import is running. Stop it after the current line and close?\r\n"
            "What it has stored so far is kept.");
inline const std::string kMsgStopCollect =
    LV_TEXT("TfrmItems",
            "A collect is running. Stop it after the current sign and close?\r\n"
            "What it has stored so far is kept.");
inline const std::string kMsgStopFill =
    LV_TEXT("TfrmItems",
            "A fill is running. Stop it after the current row and close?\r\n"
            "What it has stored so far is kept.");

class ItemsRuns {
  Q_DECLARE_TR_FUNCTIONS(TfrmItems)  // a part of the main window, its texts too

 public:
  // The runs of `window`; `tell` puts a message where the window's mode
  // shows its messages.
  ItemsRuns(QWidget& window, toolkit::SimpleStatusBar& bar, ConversionPage& page, ItemsMenu& menu,
            std::function<void(const std::string&)> tell);
  ~ItemsRuns();

  // The runs work on `module`'s Items table, and its history is kept from now on.
  void Connect(TDatModMain& module);

  // Adds the signs of `text` (UTF-8) that the table lacks; without a table
  // there is none to add. The rows it adds are one step of the history.
  void Collect(const std::string& text);
  // "Import table...": the lines go into the message list.
  void mnItmImportTableClick();
  // Fills the rows nobody filled in from the scheme `argument` names (a
  // shipped scheme's name or a file), and stores the context rules beside
  // it with them, after showing the counts and asking.
  void FillFromScheme(const std::string& argument);
  void mnItmFillFileClick();
  // Undo (`undo`) or Redo of the history's step.
  void Replay(bool undo);

  // A close request: while a run goes on the user is asked whether to stop
  // it, and the window closes at its end if so; true then, as the window
  // stays open for now.
  bool StopsTheRunFirst();

 private:
  void ShowUndoState();
  void TellSignReplaced(const mapping::UndoHistory::Step& step);
  void RunCancellable(const std::string& stopQuestion, const QString& unit,
                      const std::function<void(toolkit::CancellableWork&)>& run);
  mapping::ImportProgress ShownProgress(toolkit::CancellableWork& work);
  // The lines of a collect or an import, into the message list.
  mapping::ItemsWriter::Sink MessageListSink();
  // Collects the signs of `text`; false when the user stopped it.
  bool CollectSigns(const std::string& text);
  // What a fill from the scheme would do: the plan, and the scheme's rules
  // when they differ from the table's.
  struct FillWork {
    mapping::FillPlan plan;
    std::optional<mapping::RulesToStore> rules;
  };
  FillWork PlanFillFrom(const std::string& argument);
  // Shows what `work` would do and asks to go on; false for nothing to do or No.
  bool AskToFill(const std::string& name, const FillWork& work);
  // Writes the rows and then the rules as one step; stopped, the rules are left.
  void WriteFill(const std::string& name, const FillWork& work);

  QWidget& window_;
  toolkit::SimpleStatusBar& bar_;
  ConversionPage& page_;
  ItemsMenu& menu_;
  std::function<void(const std::string&)> tell_;
  TDatModMain* module_ = nullptr;  // the connected data module, if any
  // The user's changes to the Items table in this run, to undo and redo.
  std::unique_ptr<mapping::UndoHistory> history_;
  // The run that a close request asks to stop first, with `stopQuestion_`.
  toolkit::CancellableWork* runningWork_ = nullptr;
  const std::string* stopQuestion_ = nullptr;
  bool closeAfterWork_ = false;
  toolkit::OpenDialog dlgImportTable{"Table"};
  toolkit::OpenDialog dlgFillScheme{"Scheme"};
};
