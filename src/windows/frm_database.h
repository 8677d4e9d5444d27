#pragma once
// The database maintenance window "DataBase managen": which database file
// the program uses, numbered backups of it, putting the last backup back,
// and the clean-up of the stored signs. Everything on the "BackUp" tab works
// on files and the settings file only, so it works without a database.
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/program_text.h"
#include "toolkit/file_dialogs.h"
#include "toolkit/simple_status_bar.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class TZLFormPosSize;
class TDatModMain;
namespace mapping {
class ItemsWriter;
}

// Shown through TranslatedText("TfrmDataBase", ...).
inline const std::string cns_Msg_DbOpnLaden =
    LV_TEXT("TfrmDataBase", "Herstart het programma om de database opnieuw in te laden");
// Told, with the reason below it, when the last backup is no database that
// can be restored.
inline const std::string cns_Msg_BackupOnbruikbaar =
    LV_TEXT("TfrmDataBase", "Laatste backup is geen bruikbare database; er is niets teruggezet");
// Told, with the reason below it, when the file chosen with "Sel Database" is
// no database the program can work with.
inline const std::string cns_Msg_DbOnbruikbaar = LV_TEXT(
    "TfrmDataBase", "Gekozen bestand is geen bruikbare database; de instelling is niet gewijzigd");
// The caption of the question asked before the last backup is put back.
inline const std::string kRestoreCaption = LV_TEXT("TfrmDataBase", "Laatste backup terugzetten");
// Told when a change is tried after a restore in the same run.
inline const std::string cns_Msg_NaTerugzetten =
    LV_TEXT("TfrmDataBase",
            "De database is teruggezet: wijzigingen worden pas weer opgeslagen na een herstart van "
            "het programma");

class TfrmDataBase : public QMainWindow {
  Q_OBJECT

 public:
  // Creates the window on first use, owned by the application object, and
  // shows it without waiting.
  static void ShowForm();

  explicit TfrmDataBase(QWidget* parent = nullptr);
  ~TfrmDataBase() override;

  // A sign's UTF-16 code units as "1513;1473" and as "05E9;05C1".
  static std::string WideStringToUnicodeCodes(std::u16string_view inputString);
  static std::string WideStringToUnicodeHexCodes(std::u16string_view inputString);

  void btnPurifyClick();
  void btnUnicodeCodesClick();

  QTabWidget* pgCtrlDataBases;
  QWidget* tbshtBackUp;
  QWidget* tbshtOpschonen;
  toolkit::SimpleStatusBar* theStatusBar;
  QLabel* lblDataBaseLocatie;
  QLineEdit* edtDataBaseLokatie;
  QPushButton* btnSelDb;
  QPushButton* btnOpenDbLoc;
  QLabel* lblBackupRepo;
  QLineEdit* edtDataBaseBackupDir;
  QPushButton* btnSelDbBackupRepo;
  QPushButton* btnBackupDb;
  QPushButton* Button1;
  QLabel* lblLaatsteBackup;
  QLabel* lblLtstBckupPath;
  QPushButton* btnLtstBuTerugZtn;
  QPushButton* btnIntegrityCheck;
  QPushButton* btnPurify;
  QPushButton* btnUnicodeCodes;
  QPlainTextEdit* mmReport;
  toolkit::OpenDialog theOpenDlg{"Database"};
  toolkit::SelectDirectoryDialog theSelDirDialog;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildBackUpTab();
  void BuildOpschonenTab();
  void FormShow();
  void btnSelDbClick();
  void btnOpenDbLocClick();
  void btnSelDbBackupRepoClick();
  void btnBackupDbClick();
  void Button1Click();
  void btnLtstBuTerugZtnClick();
  void btnIntegrityCheckClick();
  void ShowFolderOf(const std::string& aPath);
  void Report(const std::vector<std::string>& aLines);
  void CleanUp(
      const std::string& label,
      const std::function<std::vector<std::string>(TDatModMain&, mapping::ItemsWriter&,
                                                   const std::function<void(int, int)>&)>& clean);
  void SetStatus(const std::string& aText, const std::string& aReason = {});

  std::unique_ptr<TZLFormPosSize> ZLFormPosSize1;  // last: stores the geometry first
};

// The one maintenance window; null until it is first shown.
extern QPointer<TfrmDataBase> frmDataBase;
