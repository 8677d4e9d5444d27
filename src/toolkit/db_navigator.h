#pragma once
// A record navigator: first, prior, next, last, insert, delete, edit, post,
// cancel and refresh, each enabled only when it applies to the data
// source's dataset. Deleting asks for confirmation. Beside a grid that
// shows only some rows, or orders them, it moves through the rows as the
// grid shows them, and deletes and edits only a row the grid shows.
#include <QCoreApplication>
#include <QToolButton>
#include <QWidget>
#include <array>

#include "toolkit/source_link.h"

namespace dataset {
class Query;
}

namespace toolkit {

class DBGrid;

class DBNavigator : public QWidget {
  Q_DECLARE_TR_FUNCTIONS(DBNavigator)

 public:
  enum Button { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh, Count };

  explicit DBNavigator(QWidget* parent = nullptr);
  void SetDataSource(dataset::DataSource* source) { link_.SetDataSource(source); }
  // Moves through the rows `grid` shows (it must outlive the navigator).
  void MoveAsShownBy(DBGrid* grid);
  // Presses a button as the user would: a disabled one does nothing.
  void Click(Button button);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void UpdateButtons();
  // The grid row of the query's current row; -1 when the grid does not show it.
  int ShownRow(dataset::Query& query) const;
  int RowsShown(dataset::Query& query) const;
  // First, prior, next or last: through the grid's rows when there is a grid.
  void Move(dataset::Query& query, Button button);
  SourceLink link_;
  DBGrid* grid_ = nullptr;
  std::array<QToolButton*, Count> buttons_{};
};

}  // namespace toolkit
