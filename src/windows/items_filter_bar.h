#pragma once
// The strip above the mapping grid that finds rows: a box whose text keeps
// the rows whose sign or rendering contains it (Escape empties it), a choice
// of all rows, the rows still to do or the rows done, and how many rows of
// the table show. It changes what the grid shows, never the query. Once the
// table's rows are read, the signs' canonical keys are made in idle moments,
// a few milliseconds at a time, and whatever is left when the box takes the
// focus, so that typed keys find them ready.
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
class QTimer;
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
  // Makes the canonical keys of the signs not yet prepared, for about
  // `nanoseconds` (every one when negative); true once all are made.
  bool PrepareSigns(long long nanoseconds);
  void PrepareWhenIdle();
  void Apply();
  void ShowCount();
  bool Accepts(int queryRow) const;

  toolkit::DBGrid& grid_;
  mapping::RowFilter filter_;
  QTimer* idle_;
  int preparedRows_ = 0;  // the query's rows whose sign has its key
  // The query's sign and rendering fields, looked up once.
  mutable const dataset::Query* fieldsOf_ = nullptr;
  mutable const dataset::Field* sign_ = nullptr;
  mutable const dataset::Field* rendering_ = nullptr;
};
