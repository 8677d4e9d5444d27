#pragma once
// A data-aware grid: one row per row of the data source's dataset, the
// current row selected and marked in the row indicator. Cells are edited in
// place (the row goes into editing; moving to another row posts it), columns
// can be resized and moved, Ctrl+Delete deletes the row after confirmation,
// Insert starts a new row, and a new row the user never touched is dropped
// when the grid loses the focus. Moving past the last row adds nothing.
#include <QAbstractTableModel>
#include <QTableView>
#include <string>
#include <vector>

#include "dataset/query.h"
#include "toolkit/source_link.h"

namespace toolkit {

struct GridColumn {
  QString title;
  int width;
  std::string fieldName;
};

class DatasetModel : public QAbstractTableModel {
 public:
  explicit DatasetModel(QObject* parent) : QAbstractTableModel(parent) {}
  void SetColumns(std::vector<GridColumn> columns) { columns_ = std::move(columns); }
  const std::vector<GridColumn>& Columns() const { return columns_; }
  void SetQuery(dataset::Query* query);
  dataset::Query* Query() const { return query_; }
  void Reload();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  int FieldIndex(int column) const;
  std::vector<GridColumn> columns_;
  dataset::Query* query_ = nullptr;
};

class DBGrid : public QTableView {
 public:
  explicit DBGrid(QWidget* parent = nullptr);
  void SetDataSource(dataset::DataSource* source) { link_.SetDataSource(source); }
  void SetColumns(std::vector<GridColumn> columns);
  DatasetModel& Model() { return model_; }
  // The font's height in pixels; 0 gives the default font.
  void SetFontHeight(int pixels);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

 private:
  void Refresh();
  void Touched() { touched_ = true; }

  DatasetModel model_;
  SourceLink link_;
  int shownRows_ = -1;
  bool following_ = false;  // the grid follows the dataset, not the user
  bool touched_ = false;    // the user edited the row being inserted
  dataset::State lastState_ = dataset::State::Inactive;
};

}  // namespace toolkit
