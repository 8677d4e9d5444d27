#pragma once
// A data-aware grid: one row per row of the data source's dataset, the
// current row selected and marked in a row indicator of fixed width. Cells
// are edited in place (the row goes into editing; Enter, or moving to another
// row, posts it; Tab moves to the next column), columns can be resized and
// moved, Ctrl+Delete deletes the row after confirmation, Insert starts a new
// row, and a new row the user never filled in is dropped when the grid is
// left. Moving past the last row adds nothing. The column titles and the
// indicator keep the window's font whatever the cells' font.
#include <QTableView>
#include <vector>

#include "toolkit/dataset_model.h"
#include "toolkit/source_link.h"

namespace toolkit {

class DBGrid : public QTableView {
 public:
  explicit DBGrid(QWidget* parent = nullptr);
  void SetDataSource(dataset::DataSource* source) { link_.SetDataSource(source); }
  void SetColumns(std::vector<GridColumn> columns);
  DatasetModel& Model() { return model_; }
  // The cells' font height in pixels, its sign ignored; 0 gives the default
  // font. A size the toolkit cannot draw is drawn at the nearest one it can.
  void SetFontHeight(int pixels);

  static constexpr int kIndicatorWidth = 18;
  static constexpr int kLargestFontPixels = 16000;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

 private:
  void Follow(dataset::DataEvent event, int row);
  void Refresh();
  void FollowCurrentRow();
  void DropUntouchedNewRow();

  DatasetModel model_;
  SourceLink link_;
  bool following_ = false;  // the grid follows the dataset, not the user
};

}  // namespace toolkit
