#pragma once
// The Qt table model over a query: a thin adapter that shows one column per
// grid column and tells its views exactly what changed, as the query tells
// it: a row that came or went is inserted or removed, a changed row is
// repainted, and only a reload of the rows resets the model. So the views'
// current cell, selection, scroll position and open editor stay where the
// user put them. Key columns are not editable. A cell's full text is its
// tooltip; a Hebrew column is drawn right to left in the Hebrew font.
#include <QAbstractTableModel>
#include <QFont>
#include <string>
#include <vector>

#include "dataset/data_source.h"

namespace dataset {
class Query;
}

namespace toolkit {

struct GridColumn {
  QString title;
  int width;
  std::string fieldName;
  bool readOnly = false;  // shown, never typed into (a key column always is)
  // Pointed Hebrew: drawn in the Hebrew font, ordered by code points.
  bool hebrew = false;
  // Shares the width the other columns leave (DBGrid).
  bool fillsWidth = false;
};

class DatasetModel : public QAbstractTableModel {
 public:
  explicit DatasetModel(QObject* parent) : QAbstractTableModel(parent) {}
  void SetColumns(std::vector<GridColumn> columns);
  const std::vector<GridColumn>& Columns() const { return columns_; }
  // Whether the field's texts are ordered by their code points (a Hebrew
  // column, or a field no column shows) rather than as a reader orders Latin.
  bool CodePointOrder(const std::string& fieldName) const;
  // The font of the Hebrew columns' cells.
  void SetHebrewFont(const QFont& font);
  // Shows `query` (nullptr for none); resets the model.
  void SetQuery(dataset::Query* query);
  dataset::Query* Query() const { return query_; }
  // Follows one event of the query's data source, at the moment it happens.
  void Follow(dataset::DataEvent event, int row);
  // Repaints the values of every row and the row indicator.
  void RepaintAll();

  // The stored text of a cell, as the field holds it.
  std::string StoredText(const QModelIndex& index) const;
  // Makes the cell's row the current one and puts it into editing when needed.
  void EditRow(const QModelIndex& index);
  // EditRow, then sets the cell's field to `text`; raises when the data refuses it.
  void WriteCell(const QModelIndex& index, const std::string& text);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  int FieldIndex(int column) const;
  void Reset();

  std::vector<GridColumn> columns_;
  dataset::Query* query_ = nullptr;
  QFont hebrewFont_;
  int rows_ = 0;  // the rows the views know of
};

// Whether the field is a key column; a grid never lets the user edit one.
bool IsKeyColumn(const std::string& fieldName);

// A stored text shown on one line: each line break as one blank.
QString OneLine(const std::string& text);

}  // namespace toolkit
