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

// Not a failure of the database but of the write: the row to update is gone.
class RowNotFound : public WriteRefused {
 public:
  RowNotFound() : WriteRefused("The row to update was not found in the table") {}
};

}  // namespace

void Query::RecordPosted(Row& row, const std::vector<Value>& before, bool inserted,
                         const std::string& unlessPresent) {
  auto it = std::find_if(pending_.begin(), pending_.end(),
                         [&](const PendingChange& c) { return c.rowId == row.id; });
  if (it != pending_.end()) {
    it->newValues = row.values;  // folds into the unwritten insert or update
    return;
  }
  if (inserted) {
    pending_.push_back({PendingChange::Kind::Insert, row.id, {}, row.values, unlessPresent});
  } else if (before != row.values) {
    pending_.push_back({PendingChange::Kind::Update, row.id, before, row.values, {}});
  }
}

void Query::RecordDeleted(Row& row) {
  auto it = std::find_if(pending_.begin(), pending_.end(),
                         [&](const PendingChange& c) { return c.rowId == row.id; });
  if (it == pending_.end()) {
    pending_.push_back({PendingChange::Kind::Delete, row.id, row.values, {}, {}});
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
      case PendingChange::Kind::Insert:
        lines.push_back("insert" + describe(change.newValues, nullptr));
        break;
      case PendingChange::Kind::Update:
        lines.push_back("update" + describe(change.newValues, &change.oldValues));
        break;
      case PendingChange::Kind::Delete:
        lines.push_back("delete" + describe(change.oldValues, nullptr));
        break;
    }
  }
  return lines;
}

Query::ApplyResult Query::ApplyUpdates() {
  if (!connection_) throw AppError(name_ + ": Database not assigned");
  ApplyResult result;
  if (pending_.empty()) return result;
  transaction_->BeginWrite();
  std::vector<PendingChange> refused;
  auto refuse = [&](const PendingChange& change, const std::exception& error) {
    if (result.firstError.empty()) result.firstError = error.what();
    ++result.rejected;
    refused.push_back(change);
  };
  for (PendingChange& change : pending_) {
    try {
      if (WriteChange(change))
        ++result.applied;
      else
        ++result.present;
    } catch (const sqlite::SqliteError& error) {
      refuse(change, error);
    } catch (const WriteRefused& error) {
      refuse(change, error);
    }
  }
  pending_ = std::move(refused);
  return result;
}

bool Query::WriteChange(PendingChange& change) {
  if (const auto* table = std::get_if<TableWrites>(&writes_)) return WriteWithTable(*table, change);
  if (const auto* fixed = std::get_if<FixedWrites>(&writes_)) WriteFixed(*fixed, change);
  return true;
}

// The statement of one change, and the values it binds in order.
struct Query::Statement {
  std::string sql;
  std::vector<const Value*> bound;
};

Query::Statement Query::InsertStatement(const TableWrites& table,
                                        const PendingChange& change) const {
  Statement statement;
  std::string columns, marks;
  for (const std::string& column : table.insertColumns) {
    const int index = IndexOfField(column);
    if (index < 0 || IsNull(change.newValues[size_t(index)])) continue;
    columns += (columns.empty() ? "" : ", ") + column;
    marks += marks.empty() ? "?" : ", ?";
    statement.bound.push_back(&change.newValues[size_t(index)]);
  }
  const std::string into = "insert into " + table.table;
  if (change.unlessPresent.empty() || columns.empty()) {
    statement.sql = columns.empty() ? into + " default values"
                                    : into + " (" + columns + ") values (" + marks + ")";
    return statement;
  }
  // One statement, so that the test and the insert cannot be split by another program.
  statement.sql = into + " (" + columns + ") select " + marks +
                  " where not exists (select 1 from " + table.table + " where " +
                  change.unlessPresent + " = ?)";
  statement.bound.push_back(&change.newValues[size_t(IndexOfField(change.unlessPresent))]);
  return statement;
}

// "where a is ? and b is ?": exactly the row whose identity columns held
// these values, also where one of them is NULL.
std::string Query::IdentityCondition(const TableWrites& table, const PendingChange& change,
                                     std::vector<const Value*>& bound) const {
  std::string condition;
  for (const std::string& column : table.identity) {
    const int index = IndexOfField(column);
    condition += (condition.empty() ? " where " : " and ") + column + " is ?";
    bound.push_back(index < 0 ? &kNull : &change.oldValues[size_t(index)]);
  }
  return condition;
}

Query::Statement Query::UpdateStatement(const TableWrites& table,
                                        const PendingChange& change) const {
  Statement statement;
  std::string assignments;
  for (const std::string& column : table.updateColumns) {
    const int index = IndexOfField(column);
    if (index < 0) continue;
    assignments += (assignments.empty() ? "" : ", ") + column + " = ?";
    statement.bound.push_back(&change.newValues[size_t(index)]);
  }
  statement.sql = "update " + table.table + " set " + assignments +
                  IdentityCondition(table, change, statement.bound);
  return statement;
}

Query::Statement Query::DeleteStatement(const TableWrites& table,
                                        const PendingChange& change) const {
  Statement statement;
  statement.sql = "delete from " + table.table + IdentityCondition(table, change, statement.bound);
  return statement;
}

bool Query::WriteWithTable(const TableWrites& table, PendingChange& change) {
  using Kind = PendingChange::Kind;
  if (change.kind == Kind::Insert && !table.freshKey.empty()) KeepKeyFresh(table, change);
  const Statement write = change.kind == Kind::Insert   ? InsertStatement(table, change)
                          : change.kind == Kind::Update ? UpdateStatement(table, change)
                                                        : DeleteStatement(table, change);
  sqlite::Database& db = connection_->Db();
  sqlite::Statement& statement = connection_->Cached(write.sql);
  for (size_t i = 0; i < write.bound.size(); ++i) BindValue(statement, int(i + 1), *write.bound[i]);
  statement.Step();
  statement.Reset();
  if (change.kind == Kind::Update && db.Changes() == 0) throw RowNotFound();
  if (change.kind != Kind::Insert) return true;
  if (!change.unlessPresent.empty() && db.Changes() == 0) return false;
  if (!table.generatedKey.empty())
    TakeGeneratedKey(table.generatedKey, change.rowId, db.LastInsertRowId());
  return true;
}

Row* Query::RowWithId(std::uint64_t rowId) {
  Row* found = nullptr;
  rows_.ForEach([&](Row& row) {
    if (row.id == rowId) found = &row;
  });
  return found;
}

void Query::TakeGeneratedKey(const std::string& field, std::uint64_t rowId, std::int64_t key) {
  const int index = IndexOfField(field);
  Row* row = index < 0 ? nullptr : RowWithId(rowId);
  if (row && IsNull(row->values[size_t(index)])) row->values[size_t(index)] = key;
}

// Runs inside the write transaction, so what it finds free stays free.
void Query::KeepKeyFresh(const TableWrites& table, PendingChange& change) {
  const int index = IndexOfField(table.freshKey);
  if (index < 0 || !FreshKey) return;
  Value& key = change.newValues[size_t(index)];
  sqlite::Statement& taken =
      connection_->Cached("select 1 from " + table.table + " where " + table.freshKey + " = ?");
  const auto isTaken = [&] {
    BindValue(taken, 1, key);
    const bool found = taken.Step();
    taken.Reset();
    return found;
  };
  if (IsNull(key) || !isTaken()) return;
  do key = FreshKey(*this);
  while (isTaken());
  if (Row* row = RowWithId(change.rowId)) {
    IndexRemove(row);
    row->values[size_t(index)] = key;
    IndexAdd(row);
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
  if (change.kind == PendingChange::Kind::Update && connection_->Db().Changes() == 0)
    throw RowNotFound();
}

}  // namespace dataset
