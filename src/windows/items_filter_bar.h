#pragma once
// The strip above the mapping grid that finds rows: a box whose text keeps
// the rows whose sign or rendering contains it (Escape empties it), a choice
// of all rows, the rows still to do or the rows done, and how many rows of
// the table show. It changes what the grid shows, never the query.
#include <QCoreApplication>
#include <QWidget>

#include "mapping/row_filter.h"

namespace dataset {
class Field;
class Query;
}  // namespace dataset
class QComboBox;
class QLabel;
class QLineEdit;
namespace toolkit {
class DBGrid;
}

class ItemsFilterBar : public QWidget {
  Q_DECLARE_TR_FUNCTIONS(ItemsFilterBar)

 public:
  ItemsFilterBar(toolkit::DBGrid& grid, QWidget* parent);

  // Puts the keyboard in the box, its text selected, to type over it.
  void FocusBox();

  QLineEdit* edtFilter;
  QComboBox* cmbxRowsShown;
  QLabel* lblRowsShown;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PrepareForTyping();
  void Apply();
  void ShowCount();
  bool Accepts(int queryRow) const;

  toolkit::DBGrid& grid_;
  mapping::RowFilter filter_;
  // The query's sign and rendering fields, looked up once.
  mutable const dataset::Query* fieldsOf_ = nullptr;
  mutable const dataset::Field* sign_ = nullptr;
  mutable const dataset::Field* rendering_ = nullptr;
};
