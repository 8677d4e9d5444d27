#pragma once
// The main window: the conversion page, where Hebrew text is converted sign
// by sign (mode "Omzetten") or its missing signs collected into the mapping
// table (mode "Invoeren"), and three pages on the Items table: the mapping
// grid, the details and the notes of the current row. Closing it ends the
// program.
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/cls_appinit.h"
#include "dataset/data_source.h"
#include "engine/transliteration.h"
#include "mapping/sign_search.h"
#include "mapping/table_files.h"
#include "mapping/undo_history.h"
#include "platform/program_text.h"
#include "toolkit/file_dialogs.h"
#include "toolkit/screen_rate.h"
#include "toolkit/simple_status_bar.h"

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class ConversionPage;
class DetailsPage;
class ItemsMenu;
class MappingPage;
class NotesPage;
class RenderedCount;
class TDatModMain;
class TfrmCoverage;
class TfrmShowNotes;
class TZLFormPosSize;
class TZLIniRadioGroup;
class TZLIniSpinner;
class WordExplanationStrip;
namespace toolkit {
class DBGrid;
class DBNavigator;
class DBText;
class BatchedLines;
}  // namespace toolkit

enum class modus { invoeren = 0, omzetten = 1 };
// The window's mode; decides what the convert button does and where messages go.
extern modus qModus;

namespace toolkit {
class CancellableWork;
}

inline const std::string kMsgRereadingTable = LV_TEXT("TfrmItems", "Reading the table again");
// Above the rows that Undo or Redo left as another program changed them.
inline const std::string kMsgNotTakenBack =
    LV_TEXT("TfrmItems",
            "Another program changed these rows since; they were left as the file holds them:");
// A row to be put back whose sign another row holds: both would answer for the sign.
inline const std::string kMsgSignsHeld =
    LV_TEXT("TfrmItems", "Other rows hold these signs by now, so these rows were not put back:");
// The sizes in pixels the grid's Hebrew can be set to.
inline constexpr int kSmallestGridFont = 8;
inline constexpr int kLargestGridFont = 72;
// Until the user picks a size: the points of a sign stay apart at it.
inline constexpr int kFirstGridFont = 20;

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

class TfrmItems : public QMainWindow, public TMainFormAccess {
  Q_OBJECT

 public:
  explicit TfrmItems(QWidget* parent = nullptr);
  ~TfrmItems() override;

  // --- what start-up uses
  void SetCaption(const std::string& aCaption) override;
  void SetStatusText(const std::string& aText) override;
  void ShowDataBaseForm() override;

  // --- messages
  void DoMessage(const std::string& aMessage);
  // Puts the message lines gathered since the last flush into the message list.
  void FlushMessages();
  void react();
  void refreshForm();

  // --- handlers
  void FormShow();
  void btnOmzettenClick();
  void zlIniRgrpModusSelectionChanged();
  void zlIniSpFontSizeChange();
  void thePageControlChange();
  void tmrMessagesTimer();
  void dsItemsDataChange(dataset::DataSource& Sender, dataset::Field* Field);
  void mnItmCoverageClick();
  void mnItmExportTableClick();
  void mnItmImportTableClick();
  void mnItmUndoClick();
  void mnItmRedoClick();
  // Fills the rows nobody filled in from the scheme `argument` names (a
  // shipped scheme's name or a file), after showing the counts and asking.
  void FillFromScheme(const std::string& argument);
  void mnItmFillFileClick();
  void chckBxShowNotesChange();
  // The controls of the current row take input only while the grid shows it.
  void ShowRowReach();
  // Ctrl+F: the Mapping page, the keyboard in its filter box.
  void FindInTable();
  // The closing of the window; clears `aCloseAllowed` to keep it open: while
  // the viewer shows, and when an edit in progress could not be written.
  void FormClose(bool& aCloseAllowed);

  // --- components
  QFrame* theToolBar;
  QLabel* Panel1;
  toolkit::DBText* dbTxtPnlSelectedRec;
  QCheckBox* chckBxShowNotes;
  QLabel* lblFontSize;
  TZLIniSpinner* zlIniSpFontSize;
  toolkit::DBNavigator* theDbNavigator;
  QTabWidget* thePageControl;
  ConversionPage* tbshtOverzetten;
  MappingPage* tbshtOverz;
  toolkit::DBGrid* theDbgrd;
  DetailsPage* tbshtDetails;
  NotesPage* tbshtNotes;
  toolkit::SimpleStatusBar* statbrMain;
  RenderedCount* lblRendered;
  dataset::DataSource dsItems{"dsItems"};
  toolkit::SaveDialog dlgExportTable{"Table", "Items.tsv"};
  toolkit::OpenDialog dlgImportTable{"Table"};
  toolkit::OpenDialog dlgFillScheme{"Scheme"};
  QTimer* tmrMessages;
  // The enlarged-sign viewer; owned by the application object, destroyed
  // here when this window closes.
  QPointer<TfrmShowNotes> fNotesForm;
  QPointer<TfrmCoverage> fCoverageForm;  // the coverage report, owned by the application object

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildTop(QWidget* central);
  void BindHandlers();
  void FormCreate();
  void BindToData();
  TDatModMain* module_ = nullptr;  // the connected data module, if any
  std::unique_ptr<ItemsMenu> menu_;
  // The user's changes to the Items table in this run, to undo and redo.
  std::unique_ptr<mapping::UndoHistory> history_;
  void Replay(bool undo);
  void ShowUndoState();
  void TellSignReplaced(const mapping::UndoHistory::Step& step);
  // Messages paint and the window takes input at screen rate during a run.
  toolkit::ScreenRate screenRate_{toolkit::ScreenRate::Input::Taken};
  // The long run (a collect or an import) that a close request asks to
  // stop first, with `stopQuestion_`.
  toolkit::CancellableWork* runningWork_ = nullptr;
  const std::string* stopQuestion_ = nullptr;
  bool closeAfterWork_ = false;
  bool StopsTheRunFirst();
  void RunCancellable(const std::string& stopQuestion, const QString& unit,
                      const std::function<void(toolkit::CancellableWork&)>& run);
  mapping::ImportProgress ShownProgress(toolkit::CancellableWork& work);
  // The lines of a collect or an import, into the message list.
  mapping::ItemsWriter::Sink MessageListSink();
  // Collects the signs of `text`; false when the user stopped it.
  // `text` in UTF-8.
  bool CollectSigns(const std::string& text);
  std::unique_ptr<mapping::ItemsConvert> convert_;  // while a table is open
  std::unique_ptr<TZLFormPosSize> ZLFormPosSize1;   // last: stores the geometry first
};

extern TfrmItems* frmItems;
