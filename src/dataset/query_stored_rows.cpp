// Rows as the database holds them now: read before an update or delete is
// written, so that another program's work is neither overwritten nor lost,
// and shown in place when that program's work stops the write.
#include <algorithm>
#include <sstream>

#include "common/scope_exit.h"
#include "dataset/bind_value.h"
#include "dataset/connection.h"
#include "dataset/query.h"
#include "platform/program_text.h"

namespace dataset {

// Selects each identity, insert and update column once, skipping names the query has no field for.
// For example, identity {id} and update {id, name} give "select id, name from t where id is ?".
// With no columns it selects 1, so the row's existence is still tested. Returns no value when no
// row matches; otherwise it returns field indexes paired with values normalized to each field's
// kind.
std::optional<Query::StoredValues> Query::StoredRow(const TableWrites& table,
                                                    const PendingChange& change) {
  std::vector<int> indexes;
  std::string columns;
  for (const auto* list : {&table.identity, &table.insertColumns, &table.updateColumns})
    for (const std::string& column : *list) {
      const int index = IndexOfField(column);
      if (index < 0 || std::find(indexes.begin(), indexes.end(), index) != indexes.end()) continue;
      columns += (columns.empty() ? "" : ", ") + column;
      indexes.push_back(index);
    }
  Statement read;
  read.sql = "select " + (columns.empty() ? "1" : columns) + " from " + table.table +
             IdentityCondition(table, change, read.bound);
  sqlite::Statement& statement = connection_->Cached(read.sql);
  for (size_t i = 0; i < read.bound.size(); ++i) BindValue(statement, int(i + 1), *read.bound[i]);
  // Rewinds the cached statement on every return path, including the early one.
  const ScopeExit rewound([&statement] { statement.Reset(); });
  if (!statement.Step()) return std::nullopt;
  StoredValues stored;
  for (size_t c = 0; c < indexes.size(); ++c) {
    const int index = indexes[c];
    stored.emplace_back(index,
                        NormalizedFor(*fields_[size_t(index)], ColumnValue(statement, int(c))));
  }
  return stored;
}

// By the column that names a row where it holds a value, else by identity.
std::string Query::RowName(const TableWrites& table, const PendingChange& change) const {
  // Without a usable name column, the identity columns are listed, e.g. "id=7 code=A"; a column
  // the query lacks shows as kNull.
  const int named = table.rowName.empty() ? -1 : IndexOfField(table.rowName);
  std::ostringstream name;
  if (named >= 0 && !IsNull(change.oldValues[size_t(named)])) {
    name << change.oldValues[size_t(named)];
  } else {
    for (const std::string& column : table.identity) {
      const int index = IndexOfField(column);
      if (name.tellp() > 0) name << ' ';
      name << column << '=' << (index < 0 ? kNull : change.oldValues[size_t(index)]);
    }
  }
  return Formatted(Translated("dataset", "Row %1 of %2"), {name.str(), table.table});
}

// Does nothing when the row is not held or every stored value matches. Index entries depend on the
// values, so the row leaves the indexes before the change and re-enters them after.
void Query::ShowStored(std::uint64_t rowId, const StoredValues& stored) {
  Row* row = RowWithId(rowId);
  const bool differs = row && std::any_of(stored.begin(), stored.end(), [&](const auto& column) {
                         return row->values[size_t(column.first)] != column.second;
                       });
  if (!differs) return;
  IndexRemove(row);
  for (const auto& [index, value] : stored) row->values[size_t(index)] = value;
  IndexAdd(row);
  if (OnCalcFields) CalcRow(*row);
  Notify(DataEvent::RowsChanged, nullptr, rows_.PositionOf(*row));
}

// With rows 0 to 4 and current 3, removing row 1 makes current 2. Removing row 4 while it is
// current makes current 3 and also sends Scrolled. Removing the only row leaves current at -1.
void Query::DropDeletedRow(std::uint64_t rowId) {
  Row* row = RowWithId(rowId);
  if (!row) return;
  const int removed = rows_.PositionOf(*row);
  IndexRemove(row);
  rows_.Erase(removed);
  const bool wasCurrent = removed == current_;
  if (removed < current_) --current_;  // the same row stays current
  current_ = std::min(current_, rows_.Size() - 1);
  eof_ = rows_.Empty();
  Notify(DataEvent::RowRemoved, nullptr, removed);
  if (wasCurrent) Notify(DataEvent::Scrolled, nullptr, current_);
}

void Query::PutBack(const PendingChange& change, const StoredValues& stored) {
  // The position recorded at delete time may now lie past the end, so it is clamped to the row
  // count.
  const int pos = std::clamp(change.position, 0, rows_.Size());
  auto row = std::make_unique<Row>(Row{change.rowId, change.oldValues});
  // The row returns with its old values overlaid by what the database holds now.
  for (const auto& [index, value] : stored) row->values[size_t(index)] = value;
  Row* back = &rows_.Insert(pos, std::move(row));
  IndexAdd(back);
  if (current_ < 0)
    current_ = pos;
  else if (current_ >= pos)
    ++current_;  // the same row stays current
  eof_ = false;
  if (OnCalcFields) CalcRow(*back);
  Notify(DataEvent::RowInserted, nullptr, pos);
}

}  // namespace dataset

namespace dataset {

// Applies only when the refused change belongs to the row being posted, and that row is still
// current in Browse. The edit buffer then takes the database's current values, overlaid by the
// columns the user changed, so posting again writes the user's values over the other program's.
bool Query::KeepRefusedEdit(const PendingChange& change) {
  if (change.rowId != posting_ || state_ != State::Browse || current_ < 0 ||
      rows_.At(current_).id != change.rowId)
    return false;
  buffer_ = rows_.At(current_).values;
  for (size_t i = 0; i < buffer_.size(); ++i)
    if (change.newValues[i] != change.oldValues[i]) buffer_[i] = change.newValues[i];
  state_ = State::Edit;
  modified_ = true;
  Notify(DataEvent::StateChanged);
  Notify(DataEvent::RowsChanged, nullptr, current_);
  return true;
}

std::string Query::TheirValues(const PendingChange& change, const StoredValues& stored) const {
  std::string values;
  for (const auto& [index, value] : stored) {
    const auto i = size_t(index);
    // Lists only columns that both the user and the other program changed, e.g. name now holds
    // "Bob".
    if (change.newValues[i] == change.oldValues[i] || value == change.oldValues[i]) continue;
    values += (values.empty() ? "" : ", ") +
              Formatted(Translated("dataset", "%1 now holds %2"),
                        {fields_[i]->name_,
                         IsNull(value) ? std::string("NULL") : '"' + ValueText(value) + '"'});
  }
  return values;
}

}  // namespace dataset
