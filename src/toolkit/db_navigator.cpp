#include "toolkit/db_navigator.h"

#include <QEvent>
#include <QHBoxLayout>
#include <algorithm>

#include "dataset/query.h"
#include "toolkit/db_grid.h"
#include "toolkit/guard.h"

namespace toolkit {
namespace {

struct ButtonLook {
  const char* glyph;
  const char* hint;
};
const ButtonLook kLooks[DBNavigator::Count] = {
    {"|\u25C0", QT_TRANSLATE_NOOP("DBNavigator", "First record")},
    {"\u25C0", QT_TRANSLATE_NOOP("DBNavigator", "Prior record")},
    {"\u25B6", QT_TRANSLATE_NOOP("DBNavigator", "Next record")},
    {"\u25B6|", QT_TRANSLATE_NOOP("DBNavigator", "Last record")},
    {"+", QT_TRANSLATE_NOOP("DBNavigator", "Insert record")},
    {"\u2212", QT_TRANSLATE_NOOP("DBNavigator", "Delete record")},
    {"\u25B2", QT_TRANSLATE_NOOP("DBNavigator", "Edit record")},
    {"\u2714", QT_TRANSLATE_NOOP("DBNavigator", "Post edit")},
    {"\u2716", QT_TRANSLATE_NOOP("DBNavigator", "Cancel edit")},
    {"\u21BB", QT_TRANSLATE_NOOP("DBNavigator", "Refresh data")},
};

}  // namespace

DBNavigator::DBNavigator(QWidget* parent)
    : QWidget(parent), link_(this, [this] { UpdateButtons(); }) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(1);
  for (int i = 0; i < Count; ++i) {
    auto* button = new QToolButton(this);
    button->setText(QString::fromUtf8(kLooks[i].glyph));
    button->setToolTip(tr(kLooks[i].hint));
    button->setMinimumWidth(28);
    layout->addWidget(button);
    buttons_[size_t(i)] = button;
    connect(button, &QToolButton::clicked, this, Guarded([this, i] { Click(Button(i)); }));
  }
  layout->addStretch();
  UpdateButtons();
}

void DBNavigator::MoveAsShownBy(DBGrid* grid) {
  grid_ = grid;
  // Once the grid is done changing its rows.
  const auto update = [this] { UpdateButtons(); };
  const GridRows* rows = &grid->Model();
  connect(rows, &QAbstractItemModel::modelReset, this, update, Qt::QueuedConnection);
  connect(rows, &QAbstractItemModel::layoutChanged, this, update, Qt::QueuedConnection);
  connect(rows, &QAbstractItemModel::rowsInserted, this, update, Qt::QueuedConnection);
  connect(rows, &QAbstractItemModel::rowsRemoved, this, update, Qt::QueuedConnection);
  UpdateButtons();
}

int DBNavigator::ShownRow(dataset::Query& query) const {
  if (!grid_) return query.RecNo();
  const QModelIndex shown = grid_->Model().ShownIndex(query.RecNo(), 0);
  return shown.isValid() ? shown.row() : -1;
}

int DBNavigator::RowsShown(dataset::Query& query) const {
  return grid_ ? grid_->Model().rowCount() : query.RecordCount();
}

void DBNavigator::Move(dataset::Query& query, Button button) {
  if (!grid_) {
    if (button == First) query.First();
    if (button == Prior) query.Prior();
    if (button == Next) query.Next();
    if (button == Last) query.Last();
    return;
  }
  const int count = RowsShown(query);
  if (count == 0) return;
  const int shown = ShownRow(query);
  const int row = button == First   ? 0
                  : button == Prior ? shown - 1
                  : button == Next  ? shown + 1
                                    : count - 1;
  GridRows& rows = grid_->Model();
  query.MoveTo(rows.QueryRowOf(rows.index(std::clamp(row, 0, count - 1), 0)));
}

void DBNavigator::Click(Button button) {
  WriteOpenCellEditors();  // a cell typed into counts, as in any edited row
  dataset::Query* query = link_.ActiveQuery();
  if (query) query->ReadRest();  // the last row is the table's, not the last read so far
  UpdateButtons();
  if (!query || !buttons_[size_t(button)]->isEnabled()) return;
  switch (button) {
    case First:
    case Prior:
    case Next:
    case Last:
      Move(*query, button);
      break;
    case Insert:
      query->Insert();
      break;
    case Delete:
      DeleteAfterAsking(*query);
      break;
    case Edit:
      query->Edit();
      break;
    case Post:
      query->Post();
      break;
    case Cancel:
      query->Cancel();
      break;
    case Refresh:
      query->Refresh();
      break;
    case Count:
      break;
  }
  link_.RefreshNow();
}

void DBNavigator::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) UpdateButtons();
}

void DBNavigator::UpdateButtons() {
  dataset::Query* query = link_.ActiveQuery();
  const bool active = query != nullptr && isEnabled();
  const bool editing = active && query->Editing();
  const bool browsing = active && !editing;
  const int shown = active ? ShownRow(*query) : -1;
  const bool rows = active && shown >= 0;
  const bool writable = active && !query->ReadOnly();
  const int count = active ? RowsShown(*query) : 0;
  const bool atStart = count == 0 || shown == 0;
  const bool atEnd = count == 0 || (shown == count - 1 && query->AllRead());
  buttons_[First]->setEnabled(browsing && !atStart);
  buttons_[Prior]->setEnabled(browsing && !atStart);
  buttons_[Next]->setEnabled(browsing && !atEnd);
  buttons_[Last]->setEnabled(browsing && !atEnd);
  buttons_[Insert]->setEnabled(browsing && writable);
  buttons_[Delete]->setEnabled(browsing && writable && rows);
  buttons_[Edit]->setEnabled(browsing && writable && rows);
  buttons_[Post]->setEnabled(editing);
  buttons_[Cancel]->setEnabled(editing);
  buttons_[Refresh]->setEnabled(browsing);
}

}  // namespace toolkit
