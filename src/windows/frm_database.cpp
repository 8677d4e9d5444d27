/*
 * Builds and runs the database maintenance window. The BackUp tab chooses the database file, sets
 * the backup directory, makes a numbered backup and puts the last backup back. The Opschonen tab
 * runs a read-only integrity check or one of two clean-ups of the items, and lists their result
 * lines in a memo. Paths are kept in the settings file through qIniPropStorage, and FormShow loads
 * them into the fields when the program shows the window. Both clean-ups go through CleanUp, which
 * holds the run lock, finishes the grid's edit, writes as one named step and reloads the Items
 * query afterwards.
 */
#include "windows/frm_database.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <functional>
#include <optional>

#include "app/cls_appinit.h"
#include "app/globals.h"
#include "common/dialogs.h"
#include "common/hv_inifile.h"
#include "common/scope_exit.h"
#include "common/unicode_codes.h"
#include "components/ZL_FormPosSize.h"
#include "data/backup.h"
#include "data/datamodule.h"
#include "mapping/fields.h"
#include "mapping/items_writer.h"
#include "mapping/sign_cleanup.h"
#include "mapping/table_check.h"
#include "platform/environment.h"
#include "platform/file_system.h"
#include "platform/program_text.h"
#include "toolkit/application.h"
#include "toolkit/busy_cursor.h"
#include "toolkit/db_grid.h"
#include "toolkit/escape_closes.h"
#include "toolkit/guard.h"
#include "toolkit/loading.h"
#include "toolkit/named.h"
#include "toolkit/qt_text.h"
#include "toolkit/run_lock.h"
#include "toolkit/shown_progress.h"

QPointer<TfrmDataBase> frmDataBase;

namespace {

// Translated only when it is read, through TranslatedText in LastBackupSetting.
const std::string kNoBackupYet = LV_TEXT("TfrmDataBase", "Moet nog");

// The last backup's path as the settings keep it; the program's "not yet" without one.
std::string LastBackupSetting() {
  // When the setting is missing, callers get this text where a path would be, and they pass it on
  // like any path.
  return qIniPropStorage->ReadIniString(cns_Ini_LastDBBackup,
                                        TranslatedText("TfrmDataBase", kNoBackupYet));
}

QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption) {
  return toolkit::Named(new QPushButton(caption, parent), name);
}

// The trailing stretch keeps the row's buttons at the left, each at its natural width.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets) {
  auto* row = new QHBoxLayout;
  for (QWidget* widget : widgets) row->addWidget(widget);
  row->addStretch();
  return row;
}

}  // namespace

void TfrmDataBase::ShowForm() {
  toolkit::ShowModeless(toolkit::OwnedWindow(frmDataBase));
}

// The tabs are built first. The position-and-size component is made after every widget exists, and
// FinishLoading runs last.
TfrmDataBase::TfrmDataBase(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("frmDataBase"));
  setWindowTitle(tr("DataBase managen"));
  resize(830, 459);
  pgCtrlDataBases = toolkit::Named(new QTabWidget(this), "pgCtrlDataBases");
  setCentralWidget(pgCtrlDataBases);
  theStatusBar = toolkit::Named(new toolkit::SimpleStatusBar(this), "theStatusBar");
  setStatusBar(theStatusBar);
  BuildBackUpTab();
  BuildOpschonenTab();
  toolkit::CloseOnEscape(this);
  ZLFormPosSize1 = std::make_unique<TZLFormPosSize>(this);
  ZLFormPosSize1->setObjectName(QStringLiteral("ZLFormPosSize1"));
  toolkit::FinishLoading(this);
}

TfrmDataBase::~TfrmDataBase() = default;

void TfrmDataBase::BuildBackUpTab() {
  // The page is created without a parent; addTab makes the tab widget its parent.
  tbshtBackUp = toolkit::Named(new QWidget, "tbshtBackUp");
  pgCtrlDataBases->addTab(tbshtBackUp, tr("BackUp"));
  lblDataBaseLocatie = new QLabel(tr("Actieve Database:"), tbshtBackUp);
  edtDataBaseLokatie = toolkit::Named(new QLineEdit(tbshtBackUp), "edtDataBaseLokatie");
  btnSelDb = NewButton(tbshtBackUp, "btnSelDb", tr("Sel Database"));
  btnSelDb->setToolTip(tr("Selecteer de database waarmee het programma werkt"));
  btnOpenDbLoc = NewButton(tbshtBackUp, "btnOpenDbLoc", tr("Open loc"));
  btnOpenDbLoc->setToolTip(tr("Open de map waar zich de actieve database bevind"));
  lblBackupRepo = new QLabel(tr("Backup Directory:"), tbshtBackUp);
  edtDataBaseBackupDir = toolkit::Named(new QLineEdit(tbshtBackUp), "edtDataBaseBackupDir");
  btnSelDbBackupRepo = NewButton(tbshtBackUp, "btnSelDbBackupRepo", tr("Sel BkUp Repo"));
  btnBackupDb = NewButton(tbshtBackUp, "btnBackupDb", tr("Db Backupen"));
  Button1 = NewButton(tbshtBackUp, "Button1", tr("Backup loc"));
  lblLaatsteBackup = new QLabel(tr("Laatste Backup:"), tbshtBackUp);
  lblLtstBckupPath =
      toolkit::Named(new QLabel(QStringLiteral("- - -"), tbshtBackUp), "lblLtstBckupPath");
  lblLtstBckupPath->setWordWrap(true);
  // Leaves room for two lines, so a long backup path can wrap without making the layout jump.
  lblLtstBckupPath->setMinimumHeight(2 * lblLtstBckupPath->fontMetrics().lineSpacing());
  btnLtstBuTerugZtn = NewButton(tbshtBackUp, "btnLtstBuTerugZtn", tr("Laatste Bu terugzetten"));
  toolkit::MarkStartsLongWork(btnLtstBuTerugZtn);  // never under a run that writes the file

  auto* layout = new QVBoxLayout(tbshtBackUp);
  layout->addWidget(lblDataBaseLocatie);
  layout->addWidget(edtDataBaseLokatie);
  layout->addLayout(Row({btnSelDb, btnOpenDbLoc}));
  layout->addSpacing(12);
  layout->addWidget(lblBackupRepo);
  layout->addWidget(edtDataBaseBackupDir);
  layout->addLayout(Row({btnSelDbBackupRepo}));
  layout->addLayout(Row({btnBackupDb, Button1}));
  layout->addSpacing(12);
  layout->addWidget(lblLaatsteBackup);
  layout->addWidget(lblLtstBckupPath);
  layout->addLayout(Row({btnLtstBuTerugZtn}));
  layout->addStretch();

  connect(btnSelDb, &QPushButton::clicked, this, toolkit::Guarded([this] { btnSelDbClick(); }));
  connect(btnOpenDbLoc, &QPushButton::clicked, this,
          toolkit::Guarded([this] { btnOpenDbLocClick(); }));
  connect(btnSelDbBackupRepo, &QPushButton::clicked, this,
          toolkit::Guarded([this] { btnSelDbBackupRepoClick(); }));
  connect(btnBackupDb, &QPushButton::clicked, this,
          toolkit::Guarded([this] { btnBackupDbClick(); }));
  connect(Button1, &QPushButton::clicked, this, toolkit::Guarded([this] { Button1Click(); }));
  connect(btnLtstBuTerugZtn, &QPushButton::clicked, this,
          toolkit::Guarded([this] { btnLtstBuTerugZtnClick(); }));
}

void TfrmDataBase::BuildOpschonenTab() {
  tbshtOpschonen = toolkit::Named(new QWidget, "tbshtOpschonen");
  pgCtrlDataBases->addTab(tbshtOpschonen, tr("Opschonen"));
  btnIntegrityCheck = NewButton(tbshtOpschonen, "btnIntegrityCheck", tr("Integriteit nalopen"));
  btnPurify = NewButton(tbshtOpschonen, "btnPurify", tr("Purify"));
  btnUnicodeCodes = NewButton(tbshtOpschonen, "btnUnicodeCodes", tr("Unicode codes"));
  mmReport = toolkit::Named(new QPlainTextEdit(tbshtOpschonen), "mmReport");
  mmReport->setMinimumSize(452, 154);
  mmReport->setLineWrapMode(QPlainTextEdit::NoWrap);

  auto* buttons = new QVBoxLayout;
  for (QPushButton* button : {btnIntegrityCheck, btnPurify, btnUnicodeCodes})
    buttons->addWidget(button);
  buttons->addStretch();
  auto* report = new QVBoxLayout;
  report->addWidget(mmReport);
  report->addStretch();
  auto* layout = new QHBoxLayout(tbshtOpschonen);
  layout->addLayout(buttons);
  layout->addLayout(report);
  layout->addStretch();

  // Only the two buttons whose runs write are marked; the integrity check only reads.
  for (QPushButton* button : {btnPurify, btnUnicodeCodes}) toolkit::MarkStartsLongWork(button);
  connect(btnIntegrityCheck, &QPushButton::clicked, this,
          toolkit::Guarded([this] { btnIntegrityCheckClick(); }));
  connect(btnPurify, &QPushButton::clicked, this, toolkit::Guarded([this] { btnPurifyClick(); }));
  connect(btnUnicodeCodes, &QPushButton::clicked, this,
          toolkit::Guarded([this] { btnUnicodeCodesClick(); }));
}

void TfrmDataBase::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Only a show that the program asks for reloads the fields. A show sent by the window system,
  // such as restoring a minimized window, keeps what is in them.
  if (!event->spontaneous()) toolkit::RunGuarded([this] { FormShow(); });
}

void TfrmDataBase::SetStatus(const std::string& aText, const std::string& aReason) {
  // A non-empty reason goes on its own second line under the text.
  theStatusBar->SetSimpleText(aReason.empty() ? aText : aText + "\n" + aReason);
}

void TfrmDataBase::FormShow() {
  // The window always opens on the BackUp tab.
  pgCtrlDataBases->setCurrentWidget(tbshtBackUp);
  edtDataBaseLokatie->setText(toolkit::ToQt(qPathToDataBaseFile));
  edtDataBaseBackupDir->setText(
      toolkit::ToQt(qIniPropStorage->ReadIniString(cns_Ini_DBBackupDir, "")));
  lblLtstBckupPath->setText(toolkit::ToQt(LastBackupSetting()));
}

// The file is checked as a backup is before a restore: the next start
// would otherwise fail on it.
void TfrmDataBase::btnSelDbClick() {
  if (!theOpenDlg.Execute()) return;
  // Checked with the SQLite library found in the program's own folder. On failure the message is
  // shown and the setting is left as it was.
  if (const std::optional<std::string> reason =
          UnusableDatabaseReason(theOpenDlg.FileName, SqliteLibraryIn(platform::ExecutableDir())))
    return Dialogs().ShowMessage(TranslatedText("TfrmDataBase", cns_Msg_DbOnbruikbaar) + "\n" +
                                 *reason);
  // Only the setting changes. The running program keeps working with qPathToDataBaseFile, hence
  // the message about restarting.
  qIniPropStorage->WriteIniString(cns_Ini_DataBasePath, theOpenDlg.FileName);
  edtDataBaseLokatie->setText(toolkit::ToQt(theOpenDlg.FileName));
  Dialogs().ShowMessage(TranslatedText("TfrmDataBase", cns_Msg_DbOpnLaden));
}

void TfrmDataBase::btnSelDbBackupRepoClick() {
  if (!theSelDirDialog.Execute()) return;
  // The choice is stored at once; the next backup reads it back from the settings.
  qIniPropStorage->WriteIniString(cns_Ini_DBBackupDir, theSelDirDialog.FileName);
  edtDataBaseBackupDir->setText(toolkit::ToQt(theSelDirDialog.FileName));
}

void TfrmDataBase::btnBackupDbClick() {
  const BackupResult backup = MakeNumberedBackup(
      qPathToDataBaseFile, qIniPropStorage->ReadIniString(cns_Ini_DBBackupDir, ""));
  // On failure the last-backup setting and its label stay as they were, so the restore still
  // points at the previous backup.
  if (!backup.done) {
    SetStatus(toolkit::FromQt(tr("Het backupen van de DataBase is mislukt")), backup.reason);
    return;
  }
  SetStatus(toolkit::FromQt(tr("DataBase met succes gebackuped")));
  // Stored so that the restore and "Backup loc" use this backup from now on.
  qIniPropStorage->WriteIniString(cns_Ini_LastDBBackup, backup.path);
  lblLtstBckupPath->setText(toolkit::ToQt(backup.path));
}

namespace {

// The backup, when it was made and where the file in use goes, so that the
// user knows what the one click replaces.
std::string RestoreQuestion(const std::string& lastBackup) {
  // The question is only asked after the file was found to exist, so the date comes from a real
  // file.
  const QDateTime made = QFileInfo(toolkit::ToQt(lastBackup)).lastModified();
  return Formatted(
      toolkit::FromQt(TfrmDataBase::tr(
          "De laatste backup terugzetten in plaats van de actieve database?\r\n\r\n"
          "Backup: %1\r\nGemaakt op: %2\r\n\r\nDe actieve database wordt bewaard als: %3")),
      {lastBackup, toolkit::FromQt(made.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))),
       FreeSetAsideName(qPathToDataBaseFile)});
}

}  // namespace

void TfrmDataBase::btnLtstBuTerugZtnClick() {
  // Does nothing while another run holds the lock, so a restore never replaces the file under a
  // run that is writing it.
  if (toolkit::RunLock::Busy()) return;
  const std::string lastBackup = LastBackupSetting();
  const std::string sqliteLibrary = SqliteLibraryIn(platform::ExecutableDir());
  // Asked only when there is something to put back; a refusal says why without it.
  if (platform::Files().FileExists(lastBackup) &&
      !UnusableDatabaseReason(lastBackup, sqliteLibrary) &&
      !Dialogs().AskYesNo(TranslatedText("TfrmDataBase", kRestoreCaption),
                          RestoreQuestion(lastBackup)))
    return;
  // Gets the same library path that the check above used, so the restore judges the backup the
  // same way.
  const RestoreResult restore = RestoreLastBackup(qPathToDataBaseFile, lastBackup, sqliteLibrary);
  // Every outcome other than Restored shows its status and returns, leaving the write refusal and
  // the restart message out.
  switch (restore.outcome) {
    case RestoreOutcome::BackupMissing:
      return SetStatus(toolkit::FromQt(tr("Laatste backup bestaat niet meer")));
    case RestoreOutcome::BackupUnusable:
      return SetStatus(TranslatedText("TfrmDataBase", cns_Msg_BackupOnbruikbaar), restore.reason);
    case RestoreOutcome::RenameFailed:
      return SetStatus(toolkit::FromQt(tr("DataBase niet teruggezet, kon niet hernoemen")),
                       restore.reason);
    case RestoreOutcome::CopyFailed:
      return SetStatus(toolkit::FromQt(tr("Backup DataBase Mislukt")), restore.reason);
    case RestoreOutcome::Restored:
      break;
  }
  SetStatus(toolkit::FromQt(tr("Backup DataBase met succes teruggezet")));
  // MainDataMod is null when no database is loaded; then the status line is all that changes.
  if (MainDataMod) {
    // The open connection still writes the file that was set aside, which the
    // next start no longer reads: refuse changes until then, and say so.
    MainDataMod->RefuseWrites(TranslatedText("TfrmDataBase", cns_Msg_NaTerugzetten));
    Dialogs().ShowMessage(TranslatedText("TfrmDataBase", cns_Msg_DbOpnLaden));
  }
}

void TfrmDataBase::btnOpenDbLocClick() {
  ShowFolderOf(qPathToDataBaseFile);
}

void TfrmDataBase::Button1Click() {
  ShowFolderOf(LastBackupSetting());
}

void TfrmDataBase::ShowFolderOf(const std::string& aPath) {
  // A path that does not exist is not set, so the dialog keeps the FileName it already had.
  if (platform::Files().FileExists(aPath)) theSelDirDialog.FileName = aPath;
  // The dialog only serves to show the folder; whatever the user picks changes nothing.
  theSelDirDialog.Execute();
}

// Reads only: what it finds is for the user to mend (the grid's filter
// finds the rows named).
void TfrmDataBase::btnIntegrityCheckClick() {
  // Null when no database is connected.
  TDatModMain* module = ConnectedDataModule();
  if (!module) return Dialogs().ShowMessage(NotConnectedText());
  const toolkit::BusyCursor busy;
  // Declared after the busy cursor, so the read lock is released before the cursor comes back,
  // even when the check throws.
  const ScopeExit letGo([module] { module->SQLTransact.ReleaseReadLock(); });
  Report(mapping::CheckDatabase(module->SQLite3Con.Db()));
}

// ------------------------------------------------------------------ clean-up

std::string TfrmDataBase::WideStringToUnicodeCodes(std::u16string_view inputString) {
  return DecimalCodeUnits(inputString);
}

std::string TfrmDataBase::WideStringToUnicodeHexCodes(std::u16string_view inputString) {
  return HexCodeUnits(inputString);
}

void TfrmDataBase::Report(const std::vector<std::string>& aLines) {
  // Each report replaces the previous one in the memo.
  mmReport->clear();
  for (const std::string& line : aLines) mmReport->appendPlainText(toolkit::ToQt(line));
}

namespace {

// Signs escaped as the table export writes them: a line break in one would
// break the memo's line.
std::string LeftAloneLine(const mapping::PurifyLeftAlone& aRow) {
  const auto quoted = [](const std::string& sign) {
    std::string text = "\"";
    mapping::AppendEscaped(text, sign);
    return text + "\"";
  };
  const std::string record = std::to_string(aRow.id);
  // With no takenBy, the cleaned sign would be empty. Otherwise it would equal another record's
  // sign: for example, record 12 " a" would become "a", the sign of record 7.
  if (!aRow.takenBy)
    return Formatted(
        toolkit::FromQt(TfrmDataBase::tr("left as it is: record %1 %2 would become empty")),
        {record, quoted(aRow.sign)});
  return Formatted(
      toolkit::FromQt(
          TfrmDataBase::tr("left as it is: record %1 %2 would become %3, the sign of record %4")),
      {record, quoted(aRow.sign), quoted(aRow.cleaned), std::to_string(*aRow.takenBy)});
}

}  // namespace

// Runs `clean` with a writer, as one step of the user's, once the row in
// the grid is written; the lines of rows another program changed since
// they were read come after the report. The grid then shows the file.
void TfrmDataBase::CleanUp(
    const std::string& label,
    const std::function<std::vector<std::string>(TDatModMain&, mapping::ItemsWriter&,
                                                 const mapping::WalkProgress&)>& clean) {
  TDatModMain* module = ConnectedDataModule();
  if (!module) return Dialogs().ShowMessage(NotConnectedText());
  // The Busy check comes before taking the lock, so a second click while a run is going does
  // nothing.
  if (toolkit::RunLock::Busy()) return;
  const toolkit::RunLock running;
  // Open cell editors are written first, so text still being typed reaches the row before
  // FinishEditing decides whether it can be stored.
  toolkit::WriteOpenCellEditors();
  // If the edit cannot be finished, nothing has been written yet and the clean-up stops here.
  if (!module->FinishEditing(module->SQLQryItems)) return;
  // Declared before the progress, the step and the writer, so the reload runs after all three are
  // gone, on an exception too.
  const ScopeExit showStored([module] { module->RefrSqlQry(module->SQLQryItems); });
  toolkit::ShownProgress shown(*theStatusBar);
  std::vector<std::string> leftAsChanged;
  const ItemsStep step(*module, label);
  // Of the lines the writer reports, only those ending in the translated refused or sign-taken
  // message are kept; its second callback ignores its text.
  mapping::ItemsWriter writer(
      *module, {[&](std::string_view lines) {
                  mapping::ForEachLine(lines, [&](std::string_view line) {
                    if (line.ends_with(TranslatedText("mapping", mapping::kMsgRefused)) ||
                        line.ends_with(TranslatedText("mapping", mapping::kMsgSignTaken)))
                      leftAsChanged.emplace_back(line);
                  });
                },
                [](const std::string&) {}});
  // The progress shown on the status bar is passed by reference, so the clean-up updates the same
  // status bar for the whole run.
  std::vector<std::string> lines = clean(*module, writer, std::ref(shown));
  // The kept writer lines come after the clean-up's own lines.
  lines.insert(lines.end(), leftAsChanged.begin(), leftAsChanged.end());
  Report(lines);
}

void TfrmDataBase::btnPurifyClick() {
  CleanUp(toolkit::FromQt(tr("Purify")), [](TDatModMain& module, mapping::ItemsWriter& writer,
                                            const mapping::WalkProgress& progress) {
    // Counts how many records had spaces, line feeds and carriage returns replaced, plus the rows
    // left as they were.
    const mapping::PurifyCounts counts = mapping::PurifySigns(module, writer, progress);
    std::vector<std::string> lines = {
        Formatted(toolkit::FromQt(tr("spaces replaced in records: %1")),
                  {std::to_string(counts.spaces)}),
        Formatted(toolkit::FromQt(tr("linefeeds replaced in records: %1")),
                  {std::to_string(counts.lineFeeds)}),
        Formatted(toolkit::FromQt(tr("carriage returns replaced in records: %1")),
                  {std::to_string(counts.carriageReturns)})};
    // Each row left alone gets one line saying why.
    for (const mapping::PurifyLeftAlone& row : counts.leftAlone)
      lines.push_back(LeftAloneLine(row));
    return lines;
  });
}

void TfrmDataBase::btnUnicodeCodesClick() {
  CleanUp(
      toolkit::FromQt(tr("Unicode codes")),
      [](TDatModMain& module, mapping::ItemsWriter& writer, const mapping::WalkProgress& progress) {
        // The number of records the run went through goes into the single report line.
        const int rows = mapping::FillUnicodeCodes(module, writer, progress);
        return std::vector<std::string>{
            Formatted(toolkit::FromQt(tr("Finished, nr of records: %1")), {std::to_string(rows)})};
      });
}
