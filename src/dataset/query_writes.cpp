// Pending changes of a query and their writing to the database: one
// statement each, every value bound as a parameter.
#include <algorithm>
#include <sstream>

#include "dataset/bind_value.h"
#include "dataset/connection.h"
#include "dataset/query.h"
#include "platform/app_error.h"
#include "sqlite/database.h"

namespace dataset {
namespace {

const Value kNull;

// Not a failure of the database but of the write: the row to update is gone.
class RowNotFound : public sqlite::SqliteError {
 public:
  RowNotFound() : SqliteError("The row to update was not found in the table", 0) {}
};

}  // namespace

void Query::RecordPosted(Row& row, const std::vector<Value>& before, bool inserted) {
  auto it = std::find_if(pending_.begin(), pending_.end(),
                         [&](const PendingChange& c) { return c.rowId == row.id; });
  if (it != pending_.end()) {
    it->newValues = row.values;  // folds into the unwritten insert or update
    return;
  }
  if (inserted) {
    pending_.push_back({PendingChange::Kind::Insert, row.id, {}, row.values});
  } else if (before != row.values) {
    pending_.push_back({PendingChange::Kind::Update, row.id, before, row.values});
  }
}

void Query::RecordDeleted(Row& row) {
  auto it = std::find_if(pending_.begin(), pending_.end(),
                         [&](const PendingChange& c) { return c.rowId == row.id; });
  if (it == pending_.end()) {
    pending_.push_back({PendingChange::Kind::Delete, row.id, row.values, {}});
  } else if (it->kind == PendingChange::Kind::Insert) {
    pending_.erase(it);  // never written, so nothing to remove
  } else {
    it->kind = PendingChange::Kind::Delete;
    it->newValues.clear();
  }
}

std::vector<std::string> Query::PendingChangesText() const {
  std::vector<std::string> lines;
  auto describe = [&](const std::vector<Value>& values, const std::vector<Value>* compared) {
    std::string text;
    for (const Field* field : fields_) {
      const Value& value = values[size_t(field->index_)];
      const bool shown = compared ? value != (*compared)[size_t(field->index_)] : !IsNull(value);
      if (!shown) continue;
      std::ostringstream item;
      item << ' ' << field->name_ << '=' << value;
      text += item.str();
    }
    return text;
  };
  for (const PendingChange& change : pending_) {
    switch (change.kind) {
      case PendingChange::Kind::Insert: lines.push_back("insert" + describe(change.newValues, nullptr)); break;
      case PendingChange::Kind::Update:
        lines.push_back("update" + describe(change.newValues, &change.oldValues));
        break;
      case PendingChange::Kind::Delete: lines.push_back("delete" + describe(change.oldValues, nullptr)); break;
    }
  }
  return lines;
}

Query::ApplyResult Query::ApplyUpdates() {
  if (!connection_) throw AppError(name_ + ": Database not assigned");
  ApplyResult result;
  if (pending_.empty()) return result;
  transaction_->StartTransaction();
  std::vector<PendingChange> refused;
  for (PendingChange& change : pending_) {
    try {
      WriteChange(change);
      ++result.applied;
    } catch (const sqlite::SqliteError& error) {
      if (result.firstError.empty()) result.firstError = error.what();
      ++result.rejected;
      refused.push_back(change);
    }
  }
  pending_ = std::move(refused);
  return result;
}

void Query::WriteChange(PendingChange& change) {
  if (const auto* table = std::get_if<TableWrites>(&writes_)) WriteWithTable(*table, change);
  else if (const auto* fixed = std::get_if<FixedWrites>(&writes_)) WriteFixed(*fixed, change);
}

void Query::WriteWithTable(const TableWrites& table, PendingChange& change) {
  sqlite::Database& db = connection_->Db();
  const int identity = IndexOfField(table.identity);
  const Value& oldIdentity = identity < 0 || change.oldValues.empty() ? kNull : change.oldValues[size_t(identity)];
  std::vector<const Value*> bound;
  std::string sql;
  if (change.kind == PendingChange::Kind::Insert) {
    std::string columns, marks;
    for (const std::string& column : table.insertColumns) {
      const int index = IndexOfField(column);
      if (index < 0 || IsNull(change.newValues[size_t(index)])) continue;
      columns += (columns.empty() ? "" : ", ") + column;
      marks += marks.empty() ? "?" : ", ?";
      bound.push_back(&change.newValues[size_t(index)]);
    }
    sql = columns.empty() ? "insert into " + table.table + " default values"
                          : "insert into " + table.table + " (" + columns + ") values (" + marks + ")";
  } else if (change.kind == PendingChange::Kind::Update) {
    std::string assignments;
    for (const std::string& column : table.updateColumns) {
      const int index = IndexOfField(column);
      if (index < 0) continue;
      assignments += (assignments.empty() ? "" : ", ") + column + " = ?";
      bound.push_back(&change.newValues[size_t(index)]);
    }
    sql = "update " + table.table + " set " + assignments + " where " + table.identity + " = ?";
    bound.push_back(&oldIdentity);
  } else {
    sql = "delete from " + table.table + " where " + table.identity + " = ?";
    bound.push_back(&oldIdentity);
  }
  sqlite::Statement& statement = connection_->Cached(sql);
  for (size_t i = 0; i < bound.size(); ++i) BindValue(statement, int(i + 1), *bound[i]);
  statement.Step();
  statement.Reset();
  if (change.kind == PendingChange::Kind::Update && db.Changes() == 0) throw RowNotFound();
  if (change.kind == PendingChange::Kind::Insert && !table.generatedKey.empty()) {
    const int key = IndexOfField(table.generatedKey);
    for (auto& row : rows_)
      if (row->id == change.rowId && key >= 0 && IsNull(row->values[size_t(key)]))
        row->values[size_t(key)] = db.LastInsertRowId();
  }
}

void Query::WriteFixed(const FixedWrites& fixed, PendingChange& change) {
  const std::string& sql = change.kind == PendingChange::Kind::Insert   ? fixed.insertSql
                           : change.kind == PendingChange::Kind::Update ? fixed.updateSql
                                                                        : fixed.deleteSql;
  sqlite::Statement& statement = connection_->Cached(sql);
  for (int i = 1; i <= statement.ParameterCount(); ++i) {
    std::string name = statement.ParameterName(i).substr(1);
    const bool old = name.starts_with("OLD_");
    if (old) name.erase(0, 4);
    const int index = IndexOfField(name);
    const std::vector<Value>& values = old ? change.oldValues : change.newValues;
    BindValue(statement, i, index < 0 || values.empty() ? kNull : values[size_t(index)]);
  }
  statement.Step();
  statement.Reset();
  if (change.kind == PendingChange::Kind::Update && connection_->Db().Changes() == 0) throw RowNotFound();
}

}  // namespace dataset
