#pragma once
// A data-aware grid: one row per row of the data source's dataset, the
// current row selected and marked in a row indicator of fixed width. Cells
// are edited in place (the row goes into editing; Enter, or moving to another
// row, posts it; Tab moves to the next column; Escape takes back the cell,
// then the row's pending changes), key columns cannot be edited, what an
// open cell editor holds goes into the row before the grid is hidden and
// whenever WriteOpenCellEditors asks, columns can be resized and moved,
// Ctrl+Delete deletes the row after confirmation, Insert starts a new row,
// and a new row the user never filled in is dropped when the grid is left.
// Moving past the last row adds nothing. A key pressed in the grid first
// reads the rows its query has not read yet (Query::ReadInParts): the last
// row, a page down or a search by key is the table's. The column titles and the
// indicator keep the window's font whatever the cells' font. While the
// dataset refuses writes no cell editor opens: the user who tries is told
// the reason instead.
//
// The grid may show only some rows, in another order (grid_rows.h): a click
// on a column title orders by that column (again: the other way, a third
// time: the query's own order), the corner button orders by `_id`. The
// query's current row is always one the grid shows: when it is hidden (by
// a filter, or a delete that made a hidden row current) the shown row
// nearest the user's last one becomes current. When the grid shows no row
// at all, the query's row stays where it is, out of the user's reach, and
// the grid says so (OnRowOutOfReach). Columns marked to fill the width
// share the width the others leave.
#include <QCoreApplication>
#include <QTableView>
#include <functional>
#include <string>
#include <vector>

#include "platform/program_text.h"
#include "toolkit/dataset_model.h"
#include "toolkit/grid_rows.h"
#include "toolkit/source_link.h"

namespace toolkit {

class CellDelegate;

class DBGrid : public QTableView {
  Q_DECLARE_TR_FUNCTIONS(DBGrid)

 public:
  explicit DBGrid(QWidget* parent = nullptr);
  void SetDataSource(dataset::DataSource* source) { link_.SetDataSource(source); }
  void SetColumns(std::vector<GridColumn> columns);
  // The rows as the grid shows them; its indexes are the grid's indexes.
  GridRows& Model() { return rows_; }
  // The query's rows, one for one.
  DatasetModel& Source() { return model_; }
  // Shows only the rows `filter` accepts (an empty one: all), filtered anew.
  void SetRowFilter(GridRows::RowFilter filter);
  // Orders the rows by the field (empty: the query's own order); the column
  // title that shows the field shows the order.
  void SortByField(const std::string& fieldName, Qt::SortOrder order);
  // Told after the user chose another order.
  std::function<void()> OnOrderChosen;
  // Told after the rows shown may have changed: filtered, reloaded, added, removed.
  std::function<void()> OnShownRowsChanged;
  // Told when the grid comes to show no row though the query holds some
  // (`reason` says so), and when it shows one again (an empty reason).
  std::function<void(const std::string& reason)> OnRowOutOfReach;
  // Why the query's current row is out of reach; empty while it shows.
  const std::string& RowOutOfReach() const { return outOfReach_; }
  // The cells' font height in pixels, its sign ignored; 0 gives the default
  // font. A size the toolkit cannot draw is drawn at the nearest one it can.
  // The Hebrew columns use the Hebrew font at that height; the rows are as
  // high as the taller font needs.
  void SetFontHeight(int pixels);
  // What the open cell editor holds goes into its row, which is put into editing.
  void WriteOpenEditor();

  static constexpr int kIndicatorWidth = 18;
  static inline const std::string kMsgNoRowShown =
      LV_TEXT("DBGrid", "No row is shown: the filter above the grid hides every row");
  static constexpr int kLargestFontPixels = 16000;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  bool PasteAsTyped(QKeyEvent* event);
  void Follow(dataset::DataEvent event, int row);
  void Refresh();
  void FollowCurrentRow();
  void KeepCurrentRowShown();
  // Runs a change of the shown rows, which must not move the query's row.
  void ChangeShownRows(const std::function<void()>& change);
  void SortByColumn(int column, Qt::SortOrder order);
  void ShowOrderInHeader();
  void FitColumns();
  void DropUntouchedNewRow();
  QWidget* OpenEditor() const;

  DatasetModel model_;
  GridRows rows_;
  CellDelegate* delegate_;  // owned by the grid
  SourceLink link_;
  bool following_ = false;  // the grid follows the dataset, not the user
  int column_ = 0;          // the current cell's column, also while no row is current
  int shownRow_ = 0;        // the grid row last current
  std::string outOfReach_;
  bool writingEditor_ = false;  // the open editor's text is going into the row
};

// Deletes `query`'s current row once the user confirms it, as the grid's
// Ctrl+Delete and the navigator's "-" both ask.
void DeleteAfterAsking(dataset::Query& query);

// Every grid's open cell editor writes what it holds into its row. Called
// before whatever posts, leaves or works through rows (closing a window, the
// navigator, long work), so that text typed into a cell counts as typed.
void WriteOpenCellEditors();

}  // namespace toolkit
