/*
 * Tests the database maintenance window TfrmDataBase, with the backup, restore and database-choice
 * flows observed through the status bar, the settings file and the disk. A backup copies the
 * database file in use into the configured folder as dbLorvanta-Ver-N.db, taking the lowest free
 * N, and records it as LastDBBackup. A restore first checks that this backup is a database and
 * asks for confirmation. It then renames the active file aside as dbLorvanta-Old-<N>.db and copies
 * the backup in, and it undoes the rename when the copy fails. The Maintenance fixture shows the
 * single window, reads the status text and settings, and prepares a backup folder, while files_
 * and dialogs_ rig failing copies and scripted answers.
 */
#include "windows/frm_database.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <filesystem>

#include "app/globals.h"
#include "common/hv_inifile.h"
#include "data/datamodule.h"
#include "gui/app_fixture.h"
#include "platform/app_error.h"
#include "platform/file_system.h"
#include "support/database_fixture.h"

namespace {

namespace fs = std::filesystem;

class Maintenance : public AppTest {
 protected:
  // ShowForm builds the window on its first call and reuses it afterwards; the identity check in
  // the first test relies on this.
  TfrmDataBase& Window() {
    TfrmDataBase::ShowForm();
    return *frmDataBase;
  }
  std::string Status() { return Window().theStatusBar->SimpleText(); }
  std::string Setting(const std::string& key) {
    return qIniPropStorage->ReadIniString(key, "<none>");
  }
  // The folder is created and stored as a full path, because an empty or relative backup folder is
  // refused.
  std::string BackupDir() {
    std::string dir = root_ / "backups";
    fs::create_directories(dir);
    qIniPropStorage->WriteIniString("DBBackupDir", dir);
    return dir;
  }
};

TEST_F(Maintenance, ShowFormCreatesOneWindowAndAlwaysOpensOnBackUp) {
  TfrmDataBase& window = Window();
  EXPECT_EQ(window.windowTitle(), "DataBase managen");
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.edtDataBaseLokatie->text().toStdString(), DbPath());
  // With no backup folder set and no backup made, the edit box is empty and the label reads "Moet
  // nog".
  EXPECT_EQ(window.edtDataBaseBackupDir->text(), "");
  EXPECT_EQ(window.lblLtstBckupPath->text(), "Moet nog");
  EXPECT_EQ(window.btnSelDb->toolTip(), "Selecteer de database waarmee het programma werkt");
  EXPECT_EQ(window.btnOpenDbLoc->toolTip(), "Open de map waar zich de actieve database bevind");
  // The window is left on the Opschonen tab and then closed. Reopening shows BackUp again, so each
  // showing starts on the backup tab.
  window.pgCtrlDataBases->setCurrentWidget(window.tbshtOpschonen);
  window.close();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(&Window(), &window);
  EXPECT_EQ(window.pgCtrlDataBases->currentWidget(), window.tbshtBackUp);
  EXPECT_EQ(window.pgCtrlDataBases->tabText(1), "Opschonen");
  EXPECT_EQ(window.mmReport->toPlainText(), "");  // no report yet, and no placeholder text
}

TEST_F(Maintenance, NumberedBackupsTakeTheLowestFreeNumber) {
  const std::string dir = BackupDir();
  TfrmDataBase& window = Window();
  // Three backups fill numbers 1, 2 and 3, and the setting and label follow the newest.
  for (int i = 0; i < 3; ++i) window.btnBackupDb->click();
  EXPECT_EQ(Status(), "DataBase met succes gebackuped");
  EXPECT_EQ(Setting("LastDBBackup"), dir + "/dbLorvanta-Ver-3.db");
  EXPECT_EQ(window.lblLtstBckupPath->text().toStdString(), dir + "/dbLorvanta-Ver-3.db");
  // Once Ver-2 is removed, the next backup fills that gap instead of taking 4, and Ver-1 is left
  // alone.
  fs::remove(dir + "/dbLorvanta-Ver-2.db");
  window.btnBackupDb->click();
  EXPECT_EQ(Setting("LastDBBackup"), dir + "/dbLorvanta-Ver-2.db");
  EXPECT_EQ(ReadFile(dir + "/dbLorvanta-Ver-2.db"), ReadFile(DbPath()));
  EXPECT_TRUE(fs::exists(dir + "/dbLorvanta-Ver-1.db"));
}

TEST_F(Maintenance, AnEmptyOrRelativeBackupFolderIsRefusedAndNothingIsWritten) {
  const struct {
    std::string folder, reason;
  } cases[] = {{"", "No backup folder is set: choose one first"},
               {"backups", "The backup folder is not a full path: backups"}};
  // In both cases the refusal comes before any copy (copyTargets stays empty). The status gives
  // the failure line and then the reason, and neither the setting nor the label changes.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    qIniPropStorage->WriteIniString("DBBackupDir", c.folder);
    Window().btnBackupDb->click();
    EXPECT_TRUE(files_.copyTargets.empty()) << files_.copyTargets.front();
    EXPECT_EQ(Status(), "Het backupen van de DataBase is mislukt\n" + c.reason);
    EXPECT_EQ(Setting("LastDBBackup"), "<none>");
    EXPECT_EQ(Window().lblLtstBckupPath->text(), "Moet nog");
  }
}

TEST_F(Maintenance, MissingBackupFolderIsNotCreated) {
  // A backup folder that does not exist is not created. The status carries the file system's own
  // error text.
  qIniPropStorage->WriteIniString("DBBackupDir", root_ / "gone");
  Window().btnBackupDb->click();
  EXPECT_EQ(Status(), "Het backupen van de DataBase is mislukt\nNo such file or directory");
  EXPECT_FALSE(fs::exists(root_ / "gone"));
  EXPECT_EQ(Setting("LastDBBackup"), "<none>");
}

TEST_F(Maintenance, RestoreWithoutBackupLeavesTheDatabaseAlone) {
  const std::string before = ReadFile(DbPath());
  // With no LastDBBackup stored, the restore stops before renaming, so no Old- file appears.
  Window().btnLtstBuTerugZtn->click();
  EXPECT_EQ(Status(), "Laatste backup bestaat niet meer");
  EXPECT_EQ(ReadFile(DbPath()), before);
  EXPECT_FALSE(fs::exists(DataDir() + "/DataBases/dbLorvanta-Old-.db"));
}

TEST_F(Maintenance, RestoresSetTheActiveFileAsideUnderFreeNames) {
  BackupDir();
  TfrmDataBase& window = Window();
  window.btnBackupDb->click();
  const std::string backup = ReadFile(DbPath());
  WriteFile(DbPath(), "changed since the backup");
  // The first free set-aside name has an empty number ("Old-.db") and the next is "Old-2.db". The
  // second restore sets aside the file the first one put in place, which is the backup.
  dialogs_.yesNoAnswers = {true, true};
  window.btnLtstBuTerugZtn->click();
  EXPECT_EQ(Status(), "Backup DataBase met succes teruggezet");
  EXPECT_EQ(ReadFile(DbPath()), backup);
  EXPECT_EQ(ReadFile(DataDir() + "/DataBases/dbLorvanta-Old-.db"), "changed since the backup");
  window.btnLtstBuTerugZtn->click();
  EXPECT_EQ(ReadFile(DataDir() + "/DataBases/dbLorvanta-Old-2.db"), backup);
  // Without a connected data module there is no restart message to show.
  EXPECT_TRUE(dialogs_.Messages().empty());  // no data module: nothing to tell
}

// One click would replace the file in use: the user is asked first, told
// which backup, made when, and where the file in use goes; No changes nothing.
TEST_F(Maintenance, ARestoreAsksFirstAndNoChangesNothing) {
  const std::string dir = BackupDir();
  TfrmDataBase& window = Window();
  window.btnBackupDb->click();
  const std::string backup = dir + "/dbLorvanta-Ver-1.db";
  // The backup's modification time is fixed, so the question can name a known date.
  const QDateTime made(QDate(2024, 3, 5), QTime(14, 7, 9));
  {
    QFile file(QString::fromStdString(backup));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(made, QFileDevice::FileModificationTime));
  }
  // An existing Old- file makes the question name Old-2 as the place the active file goes.
  WriteFile(DataDir() + "/DataBases/dbLorvanta-Old-.db", "set aside by an earlier restore");
  WriteFile(DbPath(), "the user's latest work");
  const std::string status = Status();
  const std::string question =
      "question " + kRestoreCaption +
      ": De laatste backup terugzetten in plaats van de actieve database?\r\n\r\nBackup: " +
      backup +
      "\r\nGemaakt op: 2024-03-05 14:07:09\r\n\r\nDe actieve database wordt bewaard als: " +
      DataDir() + "/DataBases/dbLorvanta-Old-2.db";
  // With No, nothing is renamed or copied and the status text stays as it was.
  dialogs_.yesNoAnswers = {false};
  QTest::mouseClick(window.btnLtstBuTerugZtn, Qt::LeftButton);
  EXPECT_EQ(dialogs_.shown, (std::vector<std::string>{question}));
  EXPECT_EQ(ReadFile(DbPath()), "the user's latest work");
  EXPECT_FALSE(fs::exists(DataDir() + "/DataBases/dbLorvanta-Old-2.db"));
  EXPECT_EQ(Status(), status);

  dialogs_.yesNoAnswers = {true};
  QTest::mouseClick(window.btnLtstBuTerugZtn, Qt::LeftButton);
  EXPECT_EQ(dialogs_.shown, (std::vector<std::string>{question, question}));
  EXPECT_EQ(Status(), "Backup DataBase met succes teruggezet");
  EXPECT_EQ(ReadFile(DbPath()), ReadFile(backup));
  EXPECT_EQ(ReadFile(DataDir() + "/DataBases/dbLorvanta-Old-2.db"), "the user's latest work");
}

TEST_F(Maintenance, FailedRestoreCopyPutsTheDatabaseBack) {
  BackupDir();
  TfrmDataBase& window = Window();
  window.btnBackupDb->click();
  WriteFile(DbPath(), "the user's latest work");
  // The copy from the backup fails. The active file, already renamed, is renamed back, so its
  // content is kept and no Old- file remains.
  files_.failing.insert(Setting("LastDBBackup"));
  dialogs_.yesNoAnswers = {true};
  window.btnLtstBuTerugZtn->click();
  EXPECT_EQ(Status(), "Backup DataBase Mislukt\n" + kRiggedFailure);
  EXPECT_EQ(ReadFile(DbPath()), "the user's latest work");
  EXPECT_FALSE(fs::exists(DataDir() + "/DataBases/dbLorvanta-Old-.db"));
}

TEST_F(Maintenance, RestoreThatCannotRenameTouchesNothing) {
  BackupDir();
  TfrmDataBase& window = Window();
  window.btnBackupDb->click();
  // When the active file cannot be renamed, the restore stops before copying and the file stays in
  // place.
  files_.failing.insert(DbPath());
  dialogs_.yesNoAnswers = {true};
  window.btnLtstBuTerugZtn->click();
  EXPECT_EQ(Status(), "DataBase niet teruggezet, kon niet hernoemen\n" + kRiggedFailure);
  EXPECT_TRUE(fs::exists(DbPath()));
}

TEST_F(Maintenance, ABackupThatIsNoDatabaseIsNotRestored) {
  const std::string backup = root_ / "backup.db";
  // The backup is checked as a database before anything else. A text file is refused with SQLite's
  // "file is not a database" and nothing is set aside.
  WriteFile(backup, "23 bytes of plain text.");
  qIniPropStorage->WriteIniString("LastDBBackup", backup);
  const std::string before = ReadFile(DbPath());
  Window().btnLtstBuTerugZtn->click();
  EXPECT_EQ(
      Status(),
      "Laatste backup is geen bruikbare database; er is niets teruggezet\nfile is not a database");
  EXPECT_EQ(ReadFile(DbPath()), before);
  EXPECT_FALSE(fs::exists(DataDir() + "/DataBases/dbLorvanta-Old-.db"));
}

TEST_F(Maintenance, ChosenDatabaseTakesEffectOnlyAtTheNextStart) {
  const std::string dir = BackupDir();
  ASSERT_TRUE(platform::RealFiles().CopyFileOverwrite(TemplateDatabase(), root_ / "other.db"));
  TfrmDataBase& window = Window();
  // The chosen file only goes into the setting and the edit box, with a message asking for a
  // restart.
  dialogs_.fileAnswers = {root_ / "other.db"};
  window.btnSelDb->click();
  EXPECT_EQ(Setting("DataBasePath"), root_ / "other.db");
  EXPECT_EQ(window.edtDataBaseLokatie->text().toStdString(), root_ / "other.db");
  EXPECT_EQ(
      dialogs_.Messages(),
      (std::vector<std::string>{"Herstart het programma om de database opnieuw in te laden"}));
  // A backup made now still copies the file opened at start, not the one just chosen.
  window.btnBackupDb->click();  // still the file opened at start
  EXPECT_EQ(ReadFile(dir + "/dbLorvanta-Ver-1.db"), ReadFile(DbPath()));
  window.close();
  Window();
  // Reopening the window shows the file in use again, not the stored setting.
  EXPECT_EQ(window.edtDataBaseLokatie->text().toStdString(), DbPath());
  // A cancelled file dialog leaves the setting as it was.
  dialogs_.fileAnswers = {std::nullopt};
  window.btnSelDb->click();
  EXPECT_EQ(Setting("DataBasePath"), root_ / "other.db");
}

// A file the next start could not work with is refused, as a backup that is
// no database is refused by a restore; the setting keeps the file in use.
TEST_F(Maintenance, AChosenFileThatIsNoUsableDatabaseIsRefused) {
  WriteFile(root_ / "items.tsv", "sign\trendering\n");
  SqlProbe(root_ / "no_items.db").Exec("create table Other (x)");
  const std::string before = Setting("DataBasePath");
  TfrmDataBase& window = Window();
  // A text file, a missing path and a database without an Items table are all refused. Each gives
  // exactly one message and leaves both the setting and the edit box unchanged.
  for (const std::string& chosen :
       {root_ / "items.tsv", root_ / "missing.db", root_ / "no_items.db"}) {
    dialogs_.fileAnswers = {chosen};
    window.btnSelDb->click();
    EXPECT_EQ(Setting("DataBasePath"), before) << chosen;
    EXPECT_EQ(window.edtDataBaseLokatie->text().toStdString(), DbPath()) << chosen;
    ASSERT_EQ(dialogs_.Messages().size(), 1u) << chosen;
    EXPECT_TRUE(dialogs_.Messages()[0].starts_with(
        "Gekozen bestand is geen bruikbare database; de instelling is niet gewijzigd\n"))
        << dialogs_.Messages()[0];
    // The dialogs are cleared so that each chosen file is checked against its own single message.
    dialogs_.shown.clear();
  }
}

TEST_F(Maintenance, FolderDialogIsSharedAndOpensAtExistingFiles) {
  TfrmDataBase& window = Window();
  // Answers are used in click order, so only the third click, the backup folder choice, gets a
  // folder. The dialog records "folder at: " followed by the preset path it opened at.
  dialogs_.folderAnswers = {std::nullopt, std::nullopt, root_ / "picked", std::nullopt};
  window.Button1->click();       // "Moet nog" is no file: no preset
  window.btnOpenDbLoc->click();  // opens at the active database
  window.btnSelDbBackupRepo->click();
  window.btnOpenDbLoc->click();
  EXPECT_EQ(dialogs_.shown,
            (std::vector<std::string>{"folder at: ", "folder at: " + DbPath(),
                                      "folder at: " + DbPath(), "folder at: " + DbPath()}));
  EXPECT_EQ(Setting("DBBackupDir"), root_ / "picked");
  EXPECT_EQ(window.edtDataBaseBackupDir->text().toStdString(), root_ / "picked");
}

TEST_F(Maintenance, BackupWhileConnectedIsACompleteDatabase) {
  const std::string dir = BackupDir();
  Connect();
  // The rows are posted through the data module while it is connected. The backup passing
  // integrity_check and holding them shows the copy includes these writes.
  for (const char* sign : {"a", "b", "c"}) {
    MainDataMod->SQLQryItems.Append();
    MainDataMod->SQLQryItemsitm_HebrSign.SetAsString(sign);
    MainDataMod->SQLQryItems.Post();
  }
  Window().btnBackupDb->click();
  SqlProbe backup(dir + "/dbLorvanta-Ver-1.db");
  EXPECT_EQ(backup.Value("pragma integrity_check"), "ok");
  EXPECT_EQ(backup.Value("select group_concat(itm_HebrSign) from Items"), "a,b,c");
}

TEST_F(Maintenance, NoChangeIsSilentlyLostAfterARestoreWhileConnected) {
  BackupDir();
  Connect();
  TfrmDataBase& window = Window();
  window.btnBackupDb->click();
  MainDataMod->SQLQryItems.Append();
  MainDataMod->SQLQryItemsitm_HebrSign.SetAsString("after backup");
  MainDataMod->SQLQryItems.Post();
  // The edit is left open so that the Post after the restore tests a change begun before it.
  MainDataMod->SQLQryItems.Edit();  // left open across the restore
  MainDataMod->SQLQryItemsitm_PhoneticSign.SetAsString("typed before");
  dialogs_.yesNoAnswers = {true};
  window.btnLtstBuTerugZtn->click();
  EXPECT_EQ(Status(), "Backup DataBase met succes teruggezet");
  EXPECT_EQ(
      dialogs_.Messages(),
      (std::vector<std::string>{"Herstart het programma om de database opnieuw in te laden"}));
  // After a restore while connected, the data module refuses every change with
  // cns_Msg_NaTerugzetten, whether a new Append or the Post of the earlier edit.
  try {
    MainDataMod->SQLQryItems.Append();
    FAIL() << "a change after the restore was accepted";
  } catch (const AppError& error) {
    EXPECT_EQ(error.what(), cns_Msg_NaTerugzetten);
  }
  try {
    MainDataMod->SQLQryItems.Post();  // the edit begun before the restore
    FAIL() << "an edit begun before the restore was written";
  } catch (const AppError& error) {
    EXPECT_EQ(error.what(), cns_Msg_NaTerugzetten);
  }
  // Cancel drops the pending edit, so the Edit and Delete below are fresh calls that must also be
  // refused.
  MainDataMod->SQLQryItems.Cancel();
  EXPECT_THROW(MainDataMod->SQLQryItems.Edit(), AppError);
  EXPECT_THROW(MainDataMod->SQLQryItems.Delete(), AppError);
  // A count of 0 shows the restored backup, made before the "after backup" row was added, and that
  // no later write reached the file.
  EXPECT_EQ(SqlProbe(DbPath()).Value("select count(*) from Items"), "0");  // the backup's content
}

}  // namespace
