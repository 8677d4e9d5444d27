#pragma once
// The rows a grid shows and their order: a view over the dataset model that
// leaves out the rows its filter refuses and orders the others by one field,
// or keeps the query's own order. Only the view changes: the query's rows,
// its current row and every write stay as they are. The rows are filtered
// and ordered again when the filter or the order is set and when the query
// reloads its rows; a row whose values change meanwhile keeps its place, so
// the row the user edits does not jump away or vanish under the cursor. The
// row being edited or inserted always shows.
#include <QCollator>
#include <QSortFilterProxyModel>
#include <functional>
#include <string>

#include "toolkit/dataset_model.h"

namespace toolkit {

class GridRows : public QSortFilterProxyModel {
 public:
  explicit GridRows(DatasetModel& source, QObject* parent);

  // Whether the query's row (by its position in the query) is shown; an
  // empty function shows every row. Filters and orders the rows anew.
  using RowFilter = std::function<bool(int queryRow)>;
  void SetFilter(RowFilter filter);

  // Orders the rows by the field (empty: the query's own order). A
  // column's field is compared as the column says (signs by code point,
  // other text as the user's language orders it); another one as numbers
  // when both values are integers.
  void SortByField(const std::string& fieldName, Qt::SortOrder order);
  const std::string& SortField() const { return sortField_; }
  Qt::SortOrder SortOrder() const { return sortOrder_; }

  int QueryRowOf(const QModelIndex& shown) const { return mapToSource(shown).row(); }
  // The view's index of the query's row, invalid when it is not shown.
  QModelIndex ShownIndex(int queryRow, int column) const;

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

 private:
  DatasetModel& source_;
  RowFilter filter_;
  QCollator readersOrder_;
  std::string sortField_;
  Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

}  // namespace toolkit
