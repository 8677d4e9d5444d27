#pragma once
// How a query writes its rows, and the changes it has not written yet.
#include <cstdint>
#include <string>
#include <vector>

#include "dataset/value.h"

namespace dataset {

// Statements derived from a table. An insert writes those of `insertColumns`
// that hold a value. An update writes only the columns of `updateColumns`
// that the change altered, and a delete removes the row, both finding the
// row by the original values of its `identity` columns (NULL matching NULL),
// so exactly that row is touched. Neither overwrites another program's work:
// an update whose altered columns, or a delete whose row, another program
// changed or deleted since the query read it is refused (see Query).
struct TableWrites {
  std::string table;
  std::vector<std::string> identity;
  std::vector<std::string> insertColumns;
  std::vector<std::string> updateColumns;
  // Field that takes the database's new row id after an insert ("" for none).
  std::string generatedKey = {};
  // Column whose value no other row may hold when a row is inserted ("" for
  // none): when another program took it meanwhile, the row gets a new value
  // from the query's FreshKey event before it is written.
  std::string freshKey = {};
  // Column whose value names a row in the message of a refused write ("" to
  // name it by its identity).
  std::string rowName = {};
  // For rows the caller itself reads from the file and writes inside one
  // write transaction (key counters): an update writes over whatever the
  // database holds.
  bool writesOver = false;
};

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
  // Where a deleted row stood, so a refused delete can put it back.
  int position = -1;
  // Written in the open transaction: dropped once that commits, written
  // again after a rollback.
  bool written = false;
};

}  // namespace dataset
