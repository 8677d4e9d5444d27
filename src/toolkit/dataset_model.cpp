/*
 * Adapts a dataset::Query to QAbstractTableModel: data, flags and header text are read straight
 * from the query. Follow turns the data source's events into insert, remove or reset notifications
 * and only records changed rows. RepaintChanged later turns those records into dataChanged signals
 * and reports which row indicators need redrawing. ShiftNoted keeps the recorded rows and the
 * marked row aligned with inserts and removals.
 */
#include "toolkit/dataset_model.h"

#include <algorithm>

#include "toolkit/guard.h"
#include "toolkit/qt_text.h"

namespace toolkit {

QString OneLine(const std::string& text) {
  QString shown = ToQt(text);
  // Pairs go first: a \r\n must become one blank, not two, so "a\r\nb" gives "a b"; lone \r and \n
  // follow.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  shown.replace(QLatin1Char('\r'), QLatin1Char(' '));
  shown.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return shown;
}

// The columns by which every table of the program keys its rows: the
// program hands their values out, the user never types them.
bool IsKeyColumn(const std::string& fieldName) {
  return fieldName == "_id" || fieldName == "pkey";
}

void DatasetModel::SetColumns(std::vector<GridColumn> columns) {
  beginResetModel();
  columns_ = std::move(columns);
  endResetModel();
}

bool DatasetModel::CodePointOrder(const std::string& fieldName) const {
  for (const GridColumn& column : columns_)
    if (column.fieldName == fieldName) return column.hebrew;
  return true;
}

void DatasetModel::SetHebrewFont(const QFont& font) {
  hebrewFont_ = font;
  // Only the font role changes; with no rows there is no range to signal, since index(-1, ...)
  // would be invalid.
  if (rows_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1), {Qt::FontRole});
}

void DatasetModel::SetQuery(dataset::Query* query) {
  query_ = query;
  Reset();
}

void DatasetModel::Reset() {
  // Counting first may reload a detail query, which tells us again.
  const int rows = query_ ? query_->RowsHeld() : 0;
  beginResetModel();
  rows_ = rows;
  changedRows_.clear();
  allChanged_ = false;
  markedRow_ = query_ ? query_->RecNo() : -1;
  markedState_ = query_ ? query_->GetState() : dataset::State::Inactive;
  endResetModel();
}

void DatasetModel::Follow(dataset::DataEvent event, int row) {
  using dataset::DataEvent;
  switch (event) {
    case DataEvent::ActiveChanged:
    case DataEvent::DataSetChanged:
      Reset();
      break;
    case DataEvent::RowInserted:
      // Rows noted at or after the new row, and the marked row, move down one: a change noted at
      // row 5 becomes row 6 after an insert at 3.
      beginInsertRows({}, row, row);
      ++rows_;
      ShiftNoted(row, 1);
      endInsertRows();
      break;
    case DataEvent::RowRemoved:
      beginRemoveRows({}, row, row);
      --rows_;
      // The removed row's own note is dropped before the shift, so only rows below it move up:
      // with notes {2, 7}, removing 2 leaves {6}.
      std::erase(changedRows_, row);
      if (markedRow_ == row) markedRow_ = -1;
      ShiftNoted(row + 1, -1);
      endRemoveRows();
      break;
    case DataEvent::RowsAppended:
      TakeReadRows();
      break;
    case DataEvent::RecordChanged:
    case DataEvent::RowsChanged:
      NoteChanged(row);
      break;
    default:  // the indicator is compared when repainting
      break;
  }
}

void DatasetModel::TakeReadRows() {
  const int held = query_ ? query_->RowsHeld() : 0;
  // Nothing is added when the query holds no more rows than the views already know; otherwise the
  // new ones are inserted at the end.
  if (held <= rows_) return;
  beginInsertRows({}, rows_, held - 1);
  rows_ = held;
  endInsertRows();
}

// A handful of rows are repainted one by one; more than that, all at once.
void DatasetModel::NoteChanged(int row) {
  constexpr size_t kRowsNotedOneByOne = 16;
  if (allChanged_) return;
  // A negative row, or any row once sixteen are noted (even one already among them), switches to
  // repainting every row.
  if (row < 0 || changedRows_.size() == kRowsNotedOneByOne) {
    allChanged_ = true;
    changedRows_.clear();
  } else if (std::find(changedRows_.begin(), changedRows_.end(), row) == changedRows_.end()) {
    changedRows_.push_back(row);
  }
}

// The rows from `from` on moved by `by`.
void DatasetModel::ShiftNoted(int from, int by) {
  for (int& noted : changedRows_)
    if (noted >= from) noted += by;
  if (markedRow_ >= from) markedRow_ += by;
}

std::vector<int> DatasetModel::RepaintChanged() {
  if (allChanged_ && rows_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
  for (const int row : changedRows_)
    if (row < rows_) emit dataChanged(index(row, 0), index(row, columnCount() - 1));
  changedRows_.clear();
  allChanged_ = false;
  const int current = query_ ? query_->RecNo() : -1;
  const dataset::State state = query_ ? query_->GetState() : dataset::State::Inactive;
  std::vector<int> indicators;
  // The old marked row and the new current row each need their indicator redrawn, once each:
  // marked 2 and current 5 give {2, 5}, and row 4 going from Browse to Edit gives {4}. Rows of -1
  // or past the end are left out.
  if (current != markedRow_ || state != markedState_)
    for (const int row : {markedRow_, current})
      if (row >= 0 && row < rows_ && (indicators.empty() || indicators[0] != row))
        indicators.push_back(row);
  markedRow_ = current;
  markedState_ = state;
  return indicators;
}

int DatasetModel::FieldIndex(int column) const {
  // Looks the column's field up by name on each call; -1 when there is no query or the query has
  // no such field.
  dataset::Field* field = query_ ? query_->FindField(columns_[size_t(column)].fieldName) : nullptr;
  return field ? field->Index() : -1;
}

int DatasetModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

int DatasetModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(columns_.size());
}

std::string DatasetModel::StoredText(const QModelIndex& index) const {
  const int field = FieldIndex(index.column());
  // A field index of -1 also stands for no query, so query_ is read only when set; a row past
  // those the query holds gives empty text.
  if (field < 0 || index.row() >= query_->RowsHeld()) return {};
  return dataset::ValueText(query_->RowValue(index.row(), field));
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const {
  if (!query_ || size_t(index.column()) >= columns_.size()) return {};
  const bool hebrew = columns_[size_t(index.column())].hebrew;
  switch (role) {
    case Qt::DisplayRole:
      return OneLine(StoredText(index));
    case Qt::EditRole:
      return ToQt(StoredText(index));
    case Qt::ToolTipRole: {
      // A cell too narrow for its text still shows all of it, line breaks included.
      const std::string text = StoredText(index);
      return text.empty() ? QVariant() : QVariant(ToQt(text));
    }
    case Qt::FontRole:
      return hebrew ? QVariant(hebrewFont_) : QVariant();
    case Qt::TextAlignmentRole:
      return hebrew ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    default:
      return {};
  }
}

void DatasetModel::EditRow(const QModelIndex& index) {
  if (!query_ || FieldIndex(index.column()) < 0) return;
  // Each step runs only when needed: a second cell of the row being edited neither moves the query
  // nor calls Edit again.
  if (query_->RecNo() != index.row()) query_->MoveTo(index.row());
  if (!query_->Editing()) query_->Edit();
}

void DatasetModel::WriteCell(const QModelIndex& index, const std::string& text) {
  if (!query_ || FieldIndex(index.column()) < 0) return;
  EditRow(index);
  query_->FieldByName(columns_[size_t(index.column())].fieldName).SetAsString(text);
}

bool DatasetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole) return false;
  bool written = false;
  RunGuarded([&] {
    WriteCell(index, FromQt(value.toString()));
    // Set only after WriteCell returns, so a write that raises reports false to the view.
    written = true;
  });
  return written;
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  if (query_ && !query_->ReadOnly() && size_t(index.column()) < columns_.size() &&
      !columns_[size_t(index.column())].readOnly &&
      !IsKeyColumn(columns_[size_t(index.column())].fieldName))
    flags |= Qt::ItemIsEditable;
  return flags;
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role == Qt::TextAlignmentRole && orientation == Qt::Vertical) return int(Qt::AlignCenter);
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal)
    return section < int(columns_.size()) ? columns_[size_t(section)].title : QVariant();
  if (!query_ || section != query_->RecNo()) return QString();
  switch (query_->GetState()) {
    case dataset::State::Edit:
      return QStringLiteral("I");
    case dataset::State::Insert:
      return QStringLiteral("*");
    default:
      return QStringLiteral("\u25B6");
  }
}

}  // namespace toolkit
