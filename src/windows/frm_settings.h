#pragma once
// The settings window "Application settings": the settings table of the
// database (grid, details, memo value) and, on its last tab, the folder of
// the user-file repository kept in the settings file.
#include <QPointer>
#include <QWidget>
#include <memory>

#include "dataset/data_source.h"
#include "toolkit/file_dialogs.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TZLFormPosSize;
class TfrmShowNotes;
namespace toolkit {
class DBEdit;
class DBGrid;
class DBMemo;
class DBNavigator;
class DBText;
}  // namespace toolkit

class TfrmSettings : public QWidget {
  Q_OBJECT

 public:
  // Creates the window on first use, owned by the application object, and
  // shows it without waiting.
  static void ShowfrmSettings();

  explicit TfrmSettings(QWidget* parent = nullptr);
  ~TfrmSettings() override;

  void FormShow();
  void btnSelFileRepoClick();
  void chckBxShowNotesChange();
  void dsItemsDataChange(dataset::DataSource& Sender, dataset::Field* Field);
  void thePageControlChange();

  QFrame* theToolBar;
  QLabel* Panel1;
  toolkit::DBText* dbTxtPnlSelectedRec;
  toolkit::DBNavigator* theDbNavigator;
  QCheckBox* chckBxShowNotes;
  QLabel* lblNoDatabase;
  QTabWidget* thePageControl;
  QWidget* tbshtOverz;
  toolkit::DBGrid* theDbgrd;
  QWidget* tbshtDetails;
  toolkit::DBEdit* dbedtTitle;
  QWidget* tbshtNotes;
  toolkit::DBMemo* dbmmDocNotes;
  QWidget* tbshtIniSettings;
  QLineEdit* edtRepoDir;
  QPushButton* btnSelFileRepo;
  dataset::DataSource dsItems{"dsItems"};
  toolkit::SelectDirectoryDialog theSelDirDialog;
  QPointer<TfrmShowNotes> fNotesForm;

 protected:
  void showEvent(QShowEvent* event) override;
  // Closing hides the window; an edit in progress is posted first, and when
  // it cannot be written the window stays.
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* BuildDataPages();
  QWidget* BuildIniPage();
  void OpenSettingsQuery();
  void FormDestroy();

  std::unique_ptr<TZLFormPosSize> ZLFormPosSize1;  // last: stores the geometry first
};

// The one settings window; null until it is first shown.
extern QPointer<TfrmSettings> frmSettings;

// The settings column the memo tab, its caption and the viewer show.
inline const std::string cns_SettingsNotesField = "stng_MemoVal";
