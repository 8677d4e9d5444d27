#pragma once
// The coverage report of the main window's Hebrew text: one row per distinct
// sign, in order of first occurrence (sortable by any column, the count as a
// number), the closing summary below, and a button that saves the report as
// the same tab-separated text lorvanta-convert --report writes.
#include <QPointer>
#include <QWidget>
#include <memory>

#include "mapping/coverage_report.h"
#include "toolkit/file_dialogs.h"

class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;
class TZLFormPosSize;

class TfrmCoverage : public QWidget {
  Q_OBJECT

 public:
  // Shows `report` in the caller's window, created on first use and owned
  // by the application object.
  static void ShowReport(QPointer<TfrmCoverage>& aForm, mapping::CoverageRows report);

  explicit TfrmCoverage(QWidget* parent = nullptr);
  ~TfrmCoverage() override;

  void SetReport(mapping::CoverageRows report);
  void btnSaveClick();

  QTableView* tblSigns;
  QLabel* lblSummary;
  QPushButton* btnSave;
  toolkit::SaveDialog dlgSave{"Report", "coverage.tsv"};

 private:
  QStandardItemModel* model_;
  mapping::CoverageRows report_;
  std::unique_ptr<TZLFormPosSize> ZLFormPosSize1;  // last: stores the geometry first
};
