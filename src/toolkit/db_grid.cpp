#include "toolkit/db_grid.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>

#include "common/dialogs.h"
#include "dataset/query.h"
#include "toolkit/db_controls.h"
#include "toolkit/guard.h"
#include "toolkit/qt_text.h"

namespace toolkit {

void DatasetModel::SetQuery(dataset::Query* query) {
  beginResetModel();
  query_ = query;
  endResetModel();
}

void DatasetModel::Reload() {
  beginResetModel();
  endResetModel();
}

int DatasetModel::FieldIndex(int column) const {
  dataset::Field* field = query_ ? query_->FindField(columns_[size_t(column)].fieldName) : nullptr;
  return field ? field->Index() : -1;
}

int DatasetModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !query_ ? 0 : query_->RecordCount();
}

int DatasetModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(columns_.size());
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const {
  if (!query_ || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
  const int field = FieldIndex(index.column());
  if (field < 0 || index.row() >= query_->RecordCount()) return {};
  const std::string text = dataset::ValueText(query_->RowValue(index.row(), field));
  return role == Qt::DisplayRole ? OneLine(text) : EditorText(text);
}

bool DatasetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!query_ || role != Qt::EditRole || FieldIndex(index.column()) < 0) return false;
  bool written = false;
  RunGuarded([&] {
    if (query_->RecNo() != index.row()) query_->MoveTo(index.row());
    if (query_->GetState() == dataset::State::Browse) query_->Edit();
    query_->FieldByName(columns_[size_t(index.column())].fieldName).SetAsString(FromQt(value.toString()));
    written = true;
  });
  return written;
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  if (query_ && !query_->ReadOnly()) flags |= Qt::ItemIsEditable;
  return flags;
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal)
    return section < int(columns_.size()) ? columns_[size_t(section)].title : QVariant();
  if (!query_ || section != query_->RecNo()) return QString();
  switch (query_->GetState()) {
    case dataset::State::Edit: return QStringLiteral("I");
    case dataset::State::Insert: return QStringLiteral("*");
    default: return QStringLiteral("\u25B6");
  }
}

DBGrid::DBGrid(QWidget* parent) : QTableView(parent), model_(this), link_(this, [this] { Refresh(); }) {
  setModel(&model_);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setTabKeyNavigation(true);
  setShowGrid(true);
  setWordWrap(false);
  horizontalHeader()->setSectionsMovable(true);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
  connect(&model_, &QAbstractItemModel::dataChanged, this, [this] { Touched(); });
}

void DBGrid::SetColumns(std::vector<GridColumn> columns) {
  model_.SetColumns(std::move(columns));
  model_.Reload();
  for (size_t i = 0; i < model_.Columns().size(); ++i) setColumnWidth(int(i), model_.Columns()[i].width);
}

void DBGrid::SetFontHeight(int pixels) {
  QFont shown = QApplication::font(this);
  if (pixels != 0) shown.setPixelSize(std::abs(pixels));
  setFont(shown);
  verticalHeader()->setDefaultSectionSize(QFontMetrics(shown).height() + 6);
}

void DBGrid::Refresh() {
  dataset::Query* query = link_.ActiveQuery();
  following_ = true;
  if (query != model_.Query() || !query || query->RecordCount() != shownRows_ ||
      query->GetState() != lastState_) {
    model_.SetQuery(query);
  } else if (model_.rowCount() > 0) {
    emit model_.dataChanged(model_.index(0, 0), model_.index(model_.rowCount() - 1, model_.columnCount() - 1));
    emit model_.headerDataChanged(Qt::Vertical, 0, model_.rowCount() - 1);
  }
  shownRows_ = query ? query->RecordCount() : -1;
  if (query && lastState_ != dataset::State::Insert && query->GetState() == dataset::State::Insert)
    touched_ = false;
  lastState_ = query ? query->GetState() : dataset::State::Inactive;
  if (query && query->RecNo() >= 0) {
    const int column = std::max(currentIndex().column(), 0);
    setCurrentIndex(model_.index(query->RecNo(), column));
  }
  following_ = false;
}

void DBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (following_ || !current.isValid()) return;
  RunGuarded([&] {
    if (dataset::Query* query = model_.Query(); query && query->RecNo() != current.row())
      query->MoveTo(current.row());
  });
  link_.RefreshNow();
}

void DBGrid::keyPressEvent(QKeyEvent* event) {
  dataset::Query* query = model_.Query();
  if (query && event->key() == Qt::Key_Delete && (event->modifiers() & Qt::ControlModifier)) {
    RunGuarded([&] {
      if (Dialogs().AskYesNo("Confirm", "Delete record?")) query->Delete();
    });
    return;
  }
  if (query && event->key() == Qt::Key_Insert && state() != QAbstractItemView::EditingState) {
    RunGuarded([&] { query->Insert(); });
    link_.RefreshNow();
    return;
  }
  QTableView::keyPressEvent(event);
}

void DBGrid::focusOutEvent(QFocusEvent* event) {
  QTableView::focusOutEvent(event);
  dataset::Query* query = model_.Query();
  const bool toOwnEditor = state() == QAbstractItemView::EditingState;
  if (query && !toOwnEditor && query->GetState() == dataset::State::Insert && !touched_)
    RunGuarded([&] { query->Cancel(); });
}

}  // namespace toolkit
