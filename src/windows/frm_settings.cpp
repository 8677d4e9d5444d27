#include "windows/frm_settings.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/cls_appinit.h"
#include "app/globals.h"
#include "common/blank_text.h"
#include "common/hv_inifile.h"
#include "components/ZL_FormPosSize.h"
#include "data/datamodule.h"
#include "platform/program_text.h"
#include "toolkit/application.h"
#include "toolkit/db_controls.h"
#include "toolkit/db_grid.h"
#include "toolkit/db_navigator.h"
#include "toolkit/escape_closes.h"
#include "toolkit/guard.h"
#include "toolkit/loading.h"
#include "toolkit/named.h"
#include "toolkit/qt_text.h"
#include "windows/caption_strip.h"
#include "windows/frm_shownotes.h"
#include "windows/notes_page.h"

QPointer<TfrmSettings> frmSettings;

void TfrmSettings::ShowfrmSettings() {
  toolkit::ShowModeless(toolkit::OwnedWindow(frmSettings));
}

TfrmSettings::TfrmSettings(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("frmSettings"));
  setWindowTitle(tr("Application settings"));
  resize(922, 439);

  const CaptionStrip strip = BuildCaptionStrip(this, tr("Settings:"), &dsItems, "stng_Nm");
  theToolBar = strip.theToolBar;
  Panel1 = strip.Panel1;
  dbTxtPnlSelectedRec = strip.dbTxtPnlSelectedRec;

  theDbNavigator = toolkit::Named(new toolkit::DBNavigator(this), "theDbNavigator");
  theDbNavigator->SetDataSource(&dsItems);
  chckBxShowNotes = toolkit::Named(new QCheckBox(tr("Show notes"), this), "chckBxShowNotes");
  lblNoDatabase =
      toolkit::Named(new QLabel(toolkit::ToQt(NotConnectedText()), this), "lblNoDatabase");
  lblNoDatabase->setVisible(false);

  thePageControl = toolkit::Named(new QTabWidget(this), "thePageControl");
  BuildDataPages();
  thePageControl->addTab(BuildIniPage(), tr("Settings in inifile"));

  auto* top = new QHBoxLayout;
  top->addWidget(theToolBar);
  top->addSpacing(12);
  top->addWidget(chckBxShowNotes);
  top->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(theDbNavigator);
  layout->addWidget(lblNoDatabase);
  layout->addWidget(thePageControl, 1);

  connect(btnSelFileRepo, &QPushButton::clicked, this,
          toolkit::Guarded([this] { btnSelFileRepoClick(); }));
  connect(chckBxShowNotes, &QCheckBox::toggled, this,
          toolkit::Guarded([this] { chckBxShowNotesChange(); }));
  connect(thePageControl, &QTabWidget::currentChanged, this,
          toolkit::Guarded([this] { thePageControlChange(); }));
  dsItems.OnDataChange = [this](dataset::DataSource& source, dataset::Field* field) {
    toolkit::RunGuarded([&] { dsItemsDataChange(source, field); });
  };
  toolkit::CloseOnEscape(this);
  ZLFormPosSize1 = std::make_unique<TZLFormPosSize>(this);
  ZLFormPosSize1->setObjectName(QStringLiteral("ZLFormPosSize1"));
  toolkit::FinishLoading(this);
}

TfrmSettings::~TfrmSettings() {
  ZLFormPosSize1.reset();
  FormDestroy();
}

QWidget* TfrmSettings::BuildDataPages() {
  tbshtOverz = toolkit::Named(new QWidget, "tbshtOverz");
  theDbgrd = toolkit::Named(new toolkit::DBGrid(tbshtOverz), "theDbgrd");
  theDbgrd->SetColumns({{QStringLiteral("_id"), 30, "_id"},
                        {tr("Settings"), 350, "stng_Nm"},
                        {tr("Setting text value"), 350, "stng_TextVal"},
                        {tr("Setting numeric val."), 110, "stng_NumVal"}});
  theDbgrd->SetDataSource(&dsItems);
  (new QVBoxLayout(tbshtOverz))->addWidget(theDbgrd);
  thePageControl->addTab(tbshtOverz, tr("Overview settings in db"));

  tbshtDetails = toolkit::Named(new QWidget, "tbshtDetails");
  dbedtTitle = toolkit::Named(new toolkit::DBEdit(tbshtDetails), "dbedtTitle");
  dbedtTitle->Bind(&dsItems, "stng_Nm");
  auto* details = new QGridLayout(tbshtDetails);
  details->addWidget(new QLabel(tr("Title:"), tbshtDetails), 0, 0);
  details->addWidget(dbedtTitle, 0, 1);
  details->setColumnStretch(1, 1);
  details->setRowStretch(1, 1);
  thePageControl->addTab(tbshtDetails, tr("Details"));

  tbshtNotes = toolkit::Named(new QWidget, "tbshtNotes");
  dbmmDocNotes = toolkit::Named(new toolkit::DBMemo(tbshtNotes), "dbmmDocNotes");
  dbmmDocNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  dbmmDocNotes->Bind(&dsItems, cns_SettingsNotesField);
  (new QVBoxLayout(tbshtNotes))->addWidget(dbmmDocNotes);
  thePageControl->addTab(tbshtNotes, tr("Setting memo val"));
  return tbshtOverz;
}

QWidget* TfrmSettings::BuildIniPage() {
  tbshtIniSettings = toolkit::Named(new QWidget, "tbshtIniSettings");
  edtRepoDir = toolkit::Named(new QLineEdit(tbshtIniSettings), "edtRepoDir");
  btnSelFileRepo =
      toolkit::Named(new QPushButton(tr("Sel File Repo"), tbshtIniSettings), "btnSelFileRepo");
  auto* layout = new QGridLayout(tbshtIniSettings);
  layout->addWidget(new QLabel(tr("File repo directory:"), tbshtIniSettings), 0, 0);
  layout->addWidget(edtRepoDir, 0, 1);
  layout->addWidget(btnSelFileRepo, 1, 1, Qt::AlignLeft);
  layout->setColumnStretch(1, 1);
  layout->setRowStretch(2, 1);
  return tbshtIniSettings;
}

void TfrmSettings::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!event->spontaneous()) toolkit::RunGuarded([this] { FormShow(); });
}

void TfrmSettings::closeEvent(QCloseEvent* event) {
  bool closing = false;  // an error on the way keeps the window open
  toolkit::RunGuarded([&] {
    toolkit::WriteOpenCellEditors();
    TDatModMain* module = ConnectedDataModule();
    closing = !module || module->FinishEditing(module->SQLQrySettings);
  });
  if (closing)
    QWidget::closeEvent(event);
  else
    event->ignore();
}

void TfrmSettings::OpenSettingsQuery() {
  TDatModMain* module = ConnectedDataModule();
  lblNoDatabase->setVisible(!module);
  if (!module) return;
  if (!module->SQLQrySettings.Active()) module->SQLQrySettings.Open();
  dsItems.SetDataSet(&module->SQLQrySettings);
}

void TfrmSettings::FormShow() {
  thePageControl->setCurrentIndex(0);
  edtRepoDir->setText(toolkit::ToQt(qIniPropStorage->ReadIniString(cns_Ini_PathToRepoDir, "")));
  OpenSettingsQuery();
}

void TfrmSettings::btnSelFileRepoClick() {
  if (!theSelDirDialog.Execute()) return;
  qIniPropStorage->WriteIniString(cns_Ini_PathToRepoDir, theSelDirDialog.FileName);
  edtRepoDir->setText(toolkit::ToQt(theSelDirDialog.FileName));
}

void TfrmSettings::chckBxShowNotesChange() {
  FollowViewerBox(chckBxShowNotes, fNotesForm, &dsItems, cns_SettingsNotesField);
}

void TfrmSettings::dsItemsDataChange(dataset::DataSource& Sender, dataset::Field*) {
  MarkNotesTab(*thePageControl, tbshtNotes, Sender, cns_SettingsNotesField);
}

void TfrmSettings::thePageControlChange() {}

void TfrmSettings::FormDestroy() {
  delete fNotesForm.data();
}
