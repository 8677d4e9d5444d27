// Pending changes of a query and their writing to the database: one
// statement each, every value bound as a parameter.
#include <algorithm>
#include <sstream>

#include "dataset/bind_value.h"
#include "dataset/connection.h"
#include "dataset/query.h"
#include "platform/app_error.h"
#include "platform/program_text.h"
#include "sqlite/database.h"

namespace dataset {
namespace {

// Not a failure of the database but of the write: the statement touched no row.
class RowNotFound : public WriteRefused {
 public:
  // WriteUpdate throws this when the update touched no row, and WriteChange turns it into
  // Rejected.
  RowNotFound()
      : WriteRefused(Translated("dataset", "The row to update was not found in the table")) {}
};

// After the row's name: why another program's work stopped a write.
const std::string kChangedNotSaved =
    LV_TEXT("dataset",
            " was changed by another program after it was read: this change was not saved; the "
            "row now shows what the file holds.");
// These two texts enclose TheirValues' list in the message for an edit that is kept for posting
// again.
const std::string kChangedMeanwhile =
    LV_TEXT("dataset", " was changed by another program after it was read: ");
const std::string kKeptToPostAgain =
    LV_TEXT("dataset",
            ". This change was not saved; it is kept in the row: post it again to write it over "
            "that program's, or cancel it (Escape) to keep that program's.");
const std::string kDeletedNotSaved = LV_TEXT(
    "dataset", " was deleted by another program after it was read: this change was not saved.");
const std::string kChangedNotDeleted =
    LV_TEXT("dataset",
            " was changed by another program after it was read: it was not deleted; the row now "
            "shows what the file holds.");
const std::string kDeletedAlready =
    LV_TEXT("dataset",
            " was deleted by another program after it was read: there was nothing left to delete.");

}  // namespace

// A later post to a row with an unwritten change only replaces that change's new values. An insert
// edited twice therefore stays one insert, and an update keeps the old values first read, which
// its identity condition needs. An update whose values equal the row before is not recorded.
void Query::RecordPosted(Row& row, const std::vector<Value>& before, bool inserted,
                         const std::string& unlessPresent) {
  auto it = std::find_if(pending_.begin(), pending_.end(),
                         [&](const PendingChange& c) { return c.rowId == row.id && !c.written; });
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

// An unwritten update turns into a delete but keeps the old values it first read. A change that
// was already written is not matched, so a new delete is added after it. The position is recorded
// so PutBack can restore the row.
void Query::RecordDeleted(Row& row) {
  auto it = std::find_if(pending_.begin(), pending_.end(),
                         [&](const PendingChange& c) { return c.rowId == row.id && !c.written; });
  if (it == pending_.end()) {
    pending_.push_back(
        {PendingChange::Kind::Delete, row.id, row.values, {}, {}, rows_.PositionOf(row)});
  } else if (it->kind == PendingChange::Kind::Insert) {
    pending_.erase(it);  // never written, so nothing to remove
  } else {
    it->kind = PendingChange::Kind::Delete;
    it->newValues.clear();
    it->position = rows_.PositionOf(row);
  }
}

// An insert shows its non-null values, an update only the fields that differ from the old values,
// and a delete its non-null old values; e.g. "update name=Bob".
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
  if (!connection_)
    throw AppError(Formatted(Translated("dataset", "%1: Database not assigned"), {name_}));
  ApplyResult result;
  // When every change is already written, no write transaction is begun.
  if (std::all_of(pending_.begin(), pending_.end(), [](const auto& c) { return c.written; }))
    return result;
  transaction_->BeginWrite();
  // Changes are written in list order. Written ones stay in the list marked written until
  // Committed or RolledBack settles them.
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->written) {
      ++it;
      continue;
    }
    std::string why;
    switch (WriteChange(*it, why)) {
      case Outcome::Written:
        it->written = true;
        transaction_->Enlist(*this);
        ++result.applied;
        break;
      case Outcome::Rejected:  // stays pending for the next apply
        if (result.firstError.empty()) result.firstError = why;
        ++result.rejected;
        break;
      case Outcome::Present:
        ++result.present;
        it = pending_.erase(it);
        continue;
      case Outcome::Overruled:
        result.overruled.push_back(std::move(why));
        it = pending_.erase(it);
        continue;
    }
    ++it;
  }
  return result;
}

void Query::Committed() {
  // Written changes are now in the file, so they are dropped. Unwritten ones stay for a later
  // apply.
  std::erase_if(pending_, [](const PendingChange& change) { return change.written; });
}

// Every written change becomes unwritten again, so the next apply writes it once more.
void Query::RolledBack() {
  const TableWrites* table = writes_ ? &*writes_ : nullptr;
  const int key = table && !table->generatedKey.empty() ? IndexOfField(table->generatedKey) : -1;
  for (PendingChange& change : pending_) {
    if (!change.written) continue;
    change.written = false;
    // The row id the database gave a new row went with the rollback.
    if (change.kind != PendingChange::Kind::Insert || key < 0) continue;
    // Only a key that was null in the change and was filled by TakeGeneratedKey is cleared; a key
    // the user gave stays.
    Row* row = IsNull(change.newValues[size_t(key)]) ? RowWithId(change.rowId) : nullptr;
    if (row && !IsNull(row->values[size_t(key)])) {
      SetRowValue(*row, key, kNull);
      Notify(DataEvent::RowsChanged, nullptr, rows_.PositionOf(*row));
    }
  }
}

// SQLite errors and refusals become Rejected, with their message in why; any other exception
// passes to the caller.
Query::Outcome Query::WriteChange(PendingChange& change, std::string& why) {
  const TableWrites& table = *writes_;
  try {
    switch (change.kind) {
      case PendingChange::Kind::Insert:
        return WriteInsert(table, change);
      case PendingChange::Kind::Update:
        return WriteUpdate(table, change, why);
      case PendingChange::Kind::Delete:
        return WriteDelete(table, change, why);
    }
  } catch (const sqlite::SqliteError& error) {
    why = error.what();
  } catch (const WriteRefused& error) {
    why = error.what();
  }
  return Outcome::Rejected;
}

Query::Statement Query::InsertStatement(const TableWrites& table,
                                        const PendingChange& change) const {
  Statement statement;
  std::string columns, marks;
  for (const std::string& column : table.insertColumns) {
    const int index = IndexOfField(column);
    // Null values are left out so that the table's defaults apply; when every value is null,
    // "default values" is used.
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
    // "is" matches NULL to NULL where "=" would match nothing. The parameters are appended after
    // any already in bound.
    condition += (condition.empty() ? " where " : " and ") + column + " is ?";
    bound.push_back(index < 0 ? &kNull : &change.oldValues[size_t(index)]);
  }
  return condition;
}

// Sets only the columns the change altered, so another program's work in
// the row's other columns stays; empty when it altered none of them.
Query::Statement Query::UpdateStatement(const TableWrites& table,
                                        const PendingChange& change) const {
  Statement statement;
  std::string assignments;
  for (const std::string& column : table.updateColumns) {
    // IndexOfField's -1 turns into size_t(-1), which the next line skips. For example, old {1,
    // "a"} and new {1, "b"} give "update t set name = ? where id is ?".
    const auto index = size_t(IndexOfField(column));
    if (index == size_t(-1) || change.newValues[index] == change.oldValues[index]) continue;
    assignments += (assignments.empty() ? "" : ", ") + column + " = ?";
    statement.bound.push_back(&change.newValues[index]);
  }
  if (assignments.empty()) return statement;
  statement.sql = "update " + table.table + " set " + assignments +
                  IdentityCondition(table, change, statement.bound);
  return statement;
}

void Query::Run(const Statement& write) {
  sqlite::Statement& statement = connection_->Cached(write.sql);
  // Parameters are numbered from 1 and point into the change, so the change must outlive the run.
  for (size_t i = 0; i < write.bound.size(); ++i) BindValue(statement, int(i + 1), *write.bound[i]);
  statement.Step();
  statement.Reset();
}

Query::Outcome Query::WriteInsert(const TableWrites& table, PendingChange& change) {
  // The key is checked before the statement is built, so a replaced key is the one written.
  if (!table.freshKey.empty()) KeepKeyFresh(table, change);
  Run(InsertStatement(table, change));
  sqlite::Database& db = connection_->Db();
  // With unlessPresent, zero changed rows means a matching row already existed.
  if (!change.unlessPresent.empty() && db.Changes() == 0) return Outcome::Present;
  if (!table.generatedKey.empty())
    TakeGeneratedKey(table.generatedKey, change.rowId, db.LastInsertRowId());
  return Outcome::Written;
}

// Runs inside the write transaction, so what it finds in the file stays so
// until the write is done.
Query::Outcome Query::WriteUpdate(const TableWrites& table, PendingChange& change,
                                  std::string& why) {
  std::optional<StoredValues> stored;
  // writesOver skips the check, and the update then writes over whatever the file holds.
  if (!table.writesOver) {
    stored = StoredRow(table, change);
    if (!stored) {
      why = RowName(table, change) + TranslatedText("dataset", kDeletedNotSaved);
      DropDeletedRow(change.rowId);
      return Outcome::Overruled;
    }
    // A conflict needs a column that the user changed and the other program changed too. With old
    // "a", user "b" and stored "c" the write is refused; with stored "a" it goes ahead.
    const bool theirs = std::any_of(stored->begin(), stored->end(), [&](const auto& column) {
      const auto& [index, value] = column;
      return change.newValues[size_t(index)] != change.oldValues[size_t(index)] &&
             value != change.oldValues[size_t(index)];
    });
    if (theirs) {
      ShowStored(change.rowId, *stored);
      why = KeepRefusedEdit(change)
                ? RowName(table, change) + TranslatedText("dataset", kChangedMeanwhile) +
                      TheirValues(change, *stored) + TranslatedText("dataset", kKeptToPostAgain)
                : RowName(table, change) + TranslatedText("dataset", kChangedNotSaved);
      return Outcome::Overruled;
    }
  }
  const Statement write = UpdateStatement(table, change);
  if (!write.sql.empty()) {
    Run(write);
    // The row may have vanished, for instance under writesOver where it was never read first.
    if (connection_->Db().Changes() == 0) throw RowNotFound();
  }
  if (stored) {
    // What another program changed in the other columns shows from now on.
    std::erase_if(*stored, [&](const auto& column) {
      return change.newValues[size_t(column.first)] != change.oldValues[size_t(column.first)];
    });
    ShowStored(change.rowId, *stored);
  }
  return Outcome::Written;
}

Query::Outcome Query::WriteDelete(const TableWrites& table, PendingChange& change,
                                  std::string& why) {
  const std::optional<StoredValues> stored = StoredRow(table, change);
  if (!stored) {
    why = RowName(table, change) + TranslatedText("dataset", kDeletedAlready);
    return Outcome::Overruled;
  }
  const bool theirs = std::any_of(stored->begin(), stored->end(), [&](const auto& column) {
    return column.second != change.oldValues[size_t(column.first)];
  });
  if (theirs) {
    why = RowName(table, change) + TranslatedText("dataset", kChangedNotDeleted);
    PutBack(change, *stored);
    return Outcome::Overruled;
  }
  Statement write;
  write.sql = "delete from " + table.table + IdentityCondition(table, change, write.bound);
  Run(write);
  return Outcome::Written;
}

// When the current row does not match, every row is scanned.
Row* Query::RowWithId(std::uint64_t rowId) {
  // Nearly always the row just posted, which is the current one.
  if (current_ >= 0 && rows_.At(current_).id == rowId) return &rows_.At(current_);
  Row* found = nullptr;
  rows_.ForEach([&](Row& row) {
    if (row.id == rowId) found = &row;
  });
  return found;
}

void Query::TakeGeneratedKey(const std::string& field, std::uint64_t rowId, std::int64_t key) {
  const int index = IndexOfField(field);
  Row* row = index < 0 ? nullptr : RowWithId(rowId);
  // Only a null key is filled, so a key the user set stays.
  if (row && IsNull(row->values[size_t(index)])) SetRowValue(*row, index, key);
}

// The row leaves the indexes before its value changes and re-enters them after.
void Query::SetRowValue(Row& row, int fieldIndex, Value value) {
  IndexRemove(&row);
  row.values[size_t(fieldIndex)] = std::move(value);
  IndexAdd(&row);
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
  // A null key, or one not yet in the table, is kept. Otherwise FreshKey is asked repeatedly until
  // it gives a free key, and the held row takes that key too. Without FreshKey nothing changes.
  if (IsNull(key) || !isTaken()) return;
  do key = FreshKey(*this);
  while (isTaken());
  if (Row* row = RowWithId(change.rowId)) SetRowValue(*row, index, key);
}

}  // namespace dataset
