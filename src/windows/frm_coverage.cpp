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
#include "mapping/fields.h"
#include "platform/file_system.h"
#include "toolkit/application.h"
#include "toolkit/guard.h"
#include "toolkit/hebrew_font.h"
#include "toolkit/loading.h"
#include "toolkit/qt_text.h"

namespace {

constexpr int kCountColumn = 2;

std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
  return fields;
}

QStandardItem* Cell(int column, const std::string& field) {
  if (column == kCountColumn) {
    auto* count = new QStandardItem;
    count->setData(QVariant::fromValue(qulonglong(std::stoull(field))), Qt::DisplayRole);
    return count;
  }
  return new QStandardItem(toolkit::ToQt(mapping::UnescapeField(field).value.value_or("")));
}

}  // namespace

void TfrmCoverage::ShowReport(QPointer<TfrmCoverage>& aForm, const std::string& report) {
  TfrmCoverage& window = toolkit::OwnedWindow(aForm);
  window.SetReport(report);
  toolkit::ShowModeless(window);
}

TfrmCoverage::TfrmCoverage(QWidget* parent)
    : QWidget(parent, Qt::Window), model_(new QStandardItemModel(this)) {
  setObjectName(QStringLiteral("frmCoverage"));
  setWindowTitle(QStringLiteral("Coverage report"));
  resize(760, 480);
  tblSigns = new QTableView(this);
  tblSigns->setObjectName(QStringLiteral("tblSigns"));
  tblSigns->setModel(model_);
  tblSigns->setSortingEnabled(true);
  tblSigns->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tblSigns->verticalHeader()->hide();
  tblSigns->setFont(toolkit::HebrewFontInPixels(20));
  lblSummary = new QLabel(this);
  lblSummary->setObjectName(QStringLiteral("lblSummary"));
  btnSave = new QPushButton(QStringLiteral("Save..."), this);
  btnSave->setObjectName(QStringLiteral("btnSave"));
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(lblSummary, 1);
  bottom->addWidget(btnSave);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tblSigns, 1);
  layout->addLayout(bottom);
  connect(btnSave, &QPushButton::clicked, this, toolkit::Guarded([this] { btnSaveClick(); }));
  ZLFormPosSize1 = std::make_unique<TZLFormPosSize>(this);
  ZLFormPosSize1->setObjectName(QStringLiteral("ZLFormPosSize1"));
  toolkit::FinishLoading(this);
}

TfrmCoverage::~TfrmCoverage() = default;

// The report's first part, one line per sign under its header, fills the
// table; its last line is the summary.
void TfrmCoverage::SetReport(const std::string& report) {
  report_ = report;
  model_->clear();
  std::istringstream lines(report);
  std::string line;
  std::getline(lines, line);
  QStringList titles;
  for (const std::string& title : Split(line)) titles << toolkit::ToQt(title);
  model_->setHorizontalHeaderLabels(titles);
  while (std::getline(lines, line) && !line.starts_with("unused sign\t")) {
    QList<QStandardItem*> row;
    const std::vector<std::string> fields = Split(line);
    for (size_t column = 0; column < fields.size(); ++column)
      row << Cell(int(column), fields[column]);
    model_->appendRow(row);
  }
  std::string summary;
  while (std::getline(lines, line)) summary = line;
  lblSummary->setText(
      toolkit::ToQt(summary).trimmed().replace(QLatin1Char('\t'), QStringLiteral("  ")));
  tblSigns->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  tblSigns->resizeColumnsToContents();
}

void TfrmCoverage::btnSaveClick() {
  if (!dlgSave.Execute()) return;
  platform::WriteWholeFile(dlgSave.FileName, report_);
}
