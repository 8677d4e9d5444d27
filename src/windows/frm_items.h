#pragma once
// The main window: the conversion page, where Hebrew text is converted sign
// by sign (mode "Omzetten") or its missing signs collected into the mapping
// table (mode "Invoeren"), and three pages on the Items table: the mapping
// grid, the details and the notes of the current row. Closing it ends the
// program.
//
// It is assembled from its parts: the menu bar (ItemsMenu), one widget per
// page (ConversionPage, MappingPage, DetailsPage, NotesPage) and the long
// runs (ItemsRuns); above the pages the current row's caption, the viewer's
// box, the grid's font size and the navigator, below them the status bar.
// Every part carries the program's historical object names ("btnOmzetten",
// "mmHebrText", "theDbgrd" ...), by which the stored window settings and
// the tests find them.
#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <string>

#include "app/cls_appinit.h"
#include "dataset/data_source.h"
#include "toolkit/file_dialogs.h"
#include "toolkit/screen_rate.h"

class QCheckBox;
class QTabWidget;
class QTimer;
class ConversionPage;
class DetailsPage;
class ItemsMenu;
class ItemsRuns;
class MappingPage;
class NotesPage;
class TfrmCoverage;
class TfrmShowNotes;
class TZLFormPosSize;
class TZLIniSpinner;
class TDatModMain;
namespace mapping {
class ItemsConvert;
}
namespace toolkit {
class DBGrid;
class DBNavigator;
class DBText;
class SimpleStatusBar;
}  // namespace toolkit

enum class modus { invoeren = 0, omzetten = 1 };
// The window's mode; decides what the convert button does and where messages go.
extern modus qModus;

// The sizes in pixels the grid's Hebrew can be set to.
inline constexpr int kSmallestGridFont = 8;
inline constexpr int kLargestGridFont = 72;
// Until the user picks a size: the points of a sign stay apart at it.
inline constexpr int kFirstGridFont = 20;

class TfrmItems : public QMainWindow, public TMainFormAccess {
  Q_OBJECT

 public:
  explicit TfrmItems(QWidget* parent = nullptr);
  ~TfrmItems() override;

  // --- what start-up uses
  void SetCaption(const std::string& aCaption) override;
  void SetStatusText(const std::string& aText) override;
  void ShowDataBaseForm() override;

  // A message of a run: into the status bar in the mode Omzetten, into the
  // message list in the mode Invoeren; the status text goes 14 s after the
  // first message (tmrMessagesTimer).
  void DoMessage(const std::string& aMessage);
  void tmrMessagesTimer();

  // The enlarged-sign viewer; owned by the application object, destroyed
  // here when this window closes.
  QPointer<TfrmShowNotes> fNotesForm;
  QPointer<TfrmCoverage> fCoverageForm;  // the coverage report, owned by the application object

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildTop(QWidget* central);
  void BuildPages();
  void BuildStatusBar();
  void BindHandlers();
  void FormCreate();
  void BindToData();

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
  void dsItemsDataChange(dataset::DataSource& Sender, dataset::Field* Field);
  void mnItmCoverageClick();
  void mnItmExportTableClick();
  void chckBxShowNotesChange();
  // The controls of the current row take input only while the grid shows it.
  void ShowRowReach();
  // Ctrl+F: the Mapping page, the keyboard in its filter box.
  void FindInTable();
  // The closing of the window; clears `aCloseAllowed` to keep it open: while
  // a run goes on, while the viewer shows, and when an edit in progress
  // could not be written.
  void FormClose(bool& aCloseAllowed);

  // --- components
  toolkit::DBText* dbTxtPnlSelectedRec;
  QCheckBox* chckBxShowNotes;
  TZLIniSpinner* zlIniSpFontSize;
  toolkit::DBNavigator* theDbNavigator;
  QTabWidget* thePageControl;
  ConversionPage* tbshtOverzetten;
  MappingPage* tbshtOverz;
  toolkit::DBGrid* theDbgrd;
  DetailsPage* tbshtDetails;
  NotesPage* tbshtNotes;
  toolkit::SimpleStatusBar* statbrMain;
  QTimer* tmrMessages;
  dataset::DataSource dsItems{"dsItems"};
  toolkit::SaveDialog dlgExportTable{"Table", "Items.tsv"};

  TDatModMain* module_ = nullptr;  // the connected data module, if any
  std::unique_ptr<ItemsMenu> menu_;
  std::unique_ptr<ItemsRuns> runs_;
  // Messages paint and the window takes input at screen rate during a run.
  toolkit::ScreenRate screenRate_{toolkit::ScreenRate::Input::Taken};
  std::unique_ptr<mapping::ItemsConvert> convert_;  // while a table is open
  std::unique_ptr<TZLFormPosSize> ZLFormPosSize1;   // last: stores the geometry first
};

extern TfrmItems* frmItems;
