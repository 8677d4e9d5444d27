#pragma once
// The main window's Mapping page ("tbshtOverz"): the Items table in a grid
// ("theDbgrd") whose order is remembered, with the strip that finds rows
// ("filterBar") above it.
#include <QCoreApplication>
#include <QWidget>

class ItemsFilterBar;
namespace dataset {
class DataSource;
}
namespace toolkit {
class DBGrid;
}

class MappingPage : public QWidget {
  Q_DECLARE_TR_FUNCTIONS(TfrmItems)  // a part of the main window, its texts too

 public:
  explicit MappingPage(dataset::DataSource& source);

  toolkit::DBGrid& Grid() { return *grid_; }
  // The keyboard in the filter box, its text selected.
  void FocusFilter();

 private:
  toolkit::DBGrid* grid_;
  ItemsFilterBar* filter_;
};
