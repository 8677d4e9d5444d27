#pragma once
// The Qt table model over a query: a thin adapter that shows one column per
// grid column and tells its views exactly what changed, as the query tells
// it: a row that came or went (or was read after the others) is inserted or
// removed at once; a changed row, and the row indicator where the current
// row or its state moved, are repainted when asked, once however often they
// changed meanwhile; and only a reload of the rows resets the model. So the views'
// current cell, selection, scroll position and open editor stay where the
// user put them. Key columns are not editable. A cell's full text is its
// tooltip; a Hebrew column is drawn right to left in the Hebrew font.
#include <QAbstractTableModel>
#include <QFont>
#include <string>
#include <vector>

#include "dataset/data_source.h"
#include "dataset/query.h"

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
  // Repaints the values of the rows the query said changed since the last
  // time, and gives the rows whose indicator changed meanwhile (they gained
  // or lost the current row, or saw its state change) for the view to
  // repaint itself: a view told that header data changed lays out every row
  // again.
  std::vector<int> RepaintChanged();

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
  void TakeReadRows();
  void NoteChanged(int row);
  void ShiftNoted(int from, int by);

  std::vector<GridColumn> columns_;
  dataset::Query* query_ = nullptr;
  QFont hebrewFont_;
  int rows_ = 0;  // the rows the views know of
  // What the next RepaintChanged repaints: a few rows, or every row.
  std::vector<int> changedRows_;
  bool allChanged_ = false;
  // The row whose indicator was last drawn for the current row, and in which state.
  int markedRow_ = -1;
  dataset::State markedState_ = dataset::State::Inactive;
};

// Whether the field is a key column; a grid never lets the user edit one.
bool IsKeyColumn(const std::string& fieldName);

// A stored text shown on one line: each line break as one blank.
QString OneLine(const std::string& text);

}  // namespace toolkit
