/*
 * Shows a coverage report in a table window. Each sign row becomes six read-only cells in a
 * standard item model, the totals become a one-line summary, and Save writes the whole stored
 * report as text. ShowReport goes through the caller's pointer to one window, replaces that
 * window's report and shows it without blocking. SetReport rebuilds the model from scratch each
 * time, so rows from an earlier report never remain next to the new ones.
 */
#include "windows/frm_coverage.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <sstream>

#include "components/ZL_FormPosSize.h"
#include "platform/file_system.h"
#include "platform/program_text.h"
#include "toolkit/application.h"
#include "toolkit/escape_closes.h"
#include "toolkit/guard.h"
#include "toolkit/hebrew_font.h"
#include "toolkit/loading.h"
#include "toolkit/named.h"
#include "toolkit/qt_text.h"

namespace {

// The six cells follow the order of the titles that SetReport takes from
// mapping::kCoverageColumns, because the model pairs cells with titles by position. The count is
// stored as a number, so sorting that column puts 9 before 10 instead of "10" before "9".
QList<QStandardItem*> Cells(const mapping::CoverageRow& row) {
  auto* count = new QStandardItem;
  count->setData(QVariant::fromValue(qulonglong(row.count)), Qt::DisplayRole);
  return {new QStandardItem(toolkit::ToQt(row.sign)),
          new QStandardItem(toolkit::ToQt(row.codePoints)),
          count,
          new QStandardItem(toolkit::ToQt(row.place)),
          new QStandardItem(toolkit::ToQt(row.rendering.value_or(""))),
          new QStandardItem(toolkit::ToQt(row.status))};
}

}  // namespace

void TfrmCoverage::ShowReport(QPointer<TfrmCoverage>& aForm, mapping::CoverageRows report) {
  TfrmCoverage& window = toolkit::OwnedWindow(aForm);
  window.SetReport(std::move(report));
  toolkit::ShowModeless(window);
}

// The model has this window as its parent, so Qt deletes it along with the window.
TfrmCoverage::TfrmCoverage(QWidget* parent)
    : QWidget(parent, Qt::Window), model_(new QStandardItemModel(this)) {
  setObjectName(QStringLiteral("frmCoverage"));
  setWindowTitle(tr("Coverage report"));
  resize(760, 480);
  tblSigns = toolkit::Named(new QTableView(this), "tblSigns");
  tblSigns->setModel(model_);
  tblSigns->setSortingEnabled(true);
  tblSigns->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tblSigns->verticalHeader()->hide();
  tblSigns->setFont(toolkit::HebrewFontInPixels(20));
  lblSummary = toolkit::Named(new QLabel(this), "lblSummary");
  btnSave = toolkit::Named(new QPushButton(tr("Save..."), this), "btnSave");
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(lblSummary, 1);
  bottom->addWidget(btnSave);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tblSigns, 1);
  layout->addLayout(bottom);
  connect(btnSave, &QPushButton::clicked, this, toolkit::Guarded([this] { btnSaveClick(); }));
  toolkit::CloseOnEscape(this);
  ZLFormPosSize1 = std::make_unique<TZLFormPosSize>(this);
  ZLFormPosSize1->setObjectName(QStringLiteral("ZLFormPosSize1"));
  toolkit::FinishLoading(this);
}

TfrmCoverage::~TfrmCoverage() = default;

// The table lists the signs met; the unused rows are in the saved report only.
void TfrmCoverage::SetReport(mapping::CoverageRows report) {
  report_ = std::move(report);
  // clear() also drops the header labels, which is why they are set again below on every call.
  model_->clear();
  QStringList titles;
  for (std::string_view title : mapping::kCoverageColumns)
    titles << toolkit::ToQt(Translated("mapping", title));
  model_->setHorizontalHeaderLabels(titles);
  for (const mapping::CoverageRow& row : report_.signs) model_->appendRow(Cells(row));
  QStringList summary;
  for (const std::string& field : mapping::CoverageSummary(report_.totals))
    summary << toolkit::ToQt(field);
  // The summary fields stand on one line, separated by two spaces.
  lblSummary->setText(summary.join(QStringLiteral("  ")));
  // Clears the sort arrow. The new rows stand in report order, and an arrow left over from the
  // previous report would show a sort they don't have.
  tblSigns->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  tblSigns->resizeColumnsToContents();
}

void TfrmCoverage::btnSaveClick() {
  // A cancelled dialog writes nothing.
  if (!dlgSave.Execute()) return;
  std::ostringstream text;
  // The whole report is built in memory and then written to the file in one call.
  mapping::WriteCoverage(text, report_);
  platform::WriteWholeFile(dlgSave.FileName, text.str());
}
