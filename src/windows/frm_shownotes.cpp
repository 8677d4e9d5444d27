#include "windows/frm_shownotes.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <QTextOption>
#include <QVBoxLayout>

#include "components/ZL_FormPosSize.h"
#include "components/ZL_IniSpinner.h"
#include "toolkit/application.h"
#include "toolkit/db_controls.h"
#include "toolkit/guard.h"
#include "toolkit/hebrew_font.h"
#include "toolkit/loading.h"
#include "toolkit/named.h"

void TfrmShowNotes::showNotes(QPointer<TfrmShowNotes>& aNotesForm, dataset::DataSource* aDataSource,
                              const std::string& aFieldNm, std::function<void()> aClosed) {
  TfrmShowNotes& viewer = toolkit::OwnedWindow(aNotesForm);
  viewer.closed_ = std::move(aClosed);
  viewer.dbTxtNotes->Link().SetDataSource(aDataSource);
  viewer.dbTxtNotes->Link().SetFieldName(aFieldNm);
  viewer.show();
}

TfrmShowNotes::TfrmShowNotes(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("frmShowNotes"));
  setWindowTitle(tr("Show hebrew signes enlarged"));
  resize(415, 232);
  ZLIniSpinner1 = toolkit::Named(new TZLIniSpinner(this), "ZLIniSpinner1");
  ZLIniSpinner1->setRange(14, 1000);
  ZLIniSpinner1->setValue(14);
  dbTxtNotes = toolkit::Named(new toolkit::DBMemo(this), "dbTxtNotes");
  dbTxtNotes->setToolTip(tr("Pas op, wijzigingen hier worden doorgevoerd in de tabel!!!"));
  dbTxtNotes->setLayoutDirection(Qt::RightToLeft);
  QTextOption rightToLeft = dbTxtNotes->document()->defaultTextOption();
  rightToLeft.setTextDirection(Qt::RightToLeft);
  rightToLeft.setAlignment(Qt::AlignRight);
  dbTxtNotes->document()->setDefaultTextOption(rightToLeft);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 8, 0, 0);
  layout->setSpacing(8);
  layout->addWidget(ZLIniSpinner1, 0, Qt::AlignLeft);
  layout->addWidget(dbTxtNotes, 1);

  connect(ZLIniSpinner1, &TZLIniSpinner::Changed, this,
          toolkit::Guarded([this] { ZLIniSpinner1Change(); }));
  ZLFormPosSize1 = std::make_unique<TZLFormPosSize>(this);
  ZLFormPosSize1->setObjectName(QStringLiteral("ZLFormPosSize1"));
  toolkit::FinishLoading(this);
}

TfrmShowNotes::~TfrmShowNotes() = default;

void TfrmShowNotes::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!event->spontaneous()) toolkit::RunGuarded([this] { FormShow(); });
}

void TfrmShowNotes::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (event->isAccepted() && closed_) toolkit::RunGuarded(closed_);
}

void TfrmShowNotes::ApplyFontSize() {
  dbTxtNotes->setFont(toolkit::HebrewFontInPoints(ZLIniSpinner1->value()));
}

void TfrmShowNotes::FormShow() {
  ApplyFontSize();
}

void TfrmShowNotes::ZLIniSpinner1Change() {
  ApplyFontSize();
}
