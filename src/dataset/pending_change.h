#pragma once
// How a query writes its rows, and the changes it has not written yet.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "dataset/value.h"

namespace dataset {

// Statements derived from a table: an insert writes those of `insertColumns`
// that hold a value; an update writes `updateColumns` of the row whose
// `identity` columns all had the row's original values (NULL matching NULL),
// so exactly that row is touched; a delete removes that row.
struct TableWrites {
  std::string table;
  std::vector<std::string> identity;
  std::vector<std::string> insertColumns;
  std::vector<std::string> updateColumns;
  // Field that takes the database's new row id after an insert ("" for none).
  std::string generatedKey;
};

// Fixed statements whose parameters name fields: ":name" binds the posted
// value, ":OLD_name" the value before the first change.
struct FixedWrites {
  std::string insertSql;
  std::string updateSql;
  std::string deleteSql;
};

// No writes at all: the query is read-only.
using WriteSpec = std::variant<std::monostate, TableWrites, FixedWrites>;

// One row's change waiting to be written. Later changes to the same row fold
// into it: an edit of an unwritten insert stays an insert, a delete of an
// unwritten insert drops it, a delete of an unwritten update becomes a delete.
struct PendingChange {
  enum class Kind { Insert, Update, Delete };
  Kind kind;
  std::uint64_t rowId;
  std::vector<Value> oldValues;  // before the first change (update, delete)
  std::vector<Value> newValues;  // as posted (insert, update)
  // An insert that is not written when the table already holds its value in
  // this column; empty for an ordinary insert.
  std::string unlessPresent;
};

}  // namespace dataset
