#pragma once
// Field values to and from statements: NULL, integer or text.
#include "dataset/value.h"
#include "sqlite/database.h"

namespace dataset {

inline void BindValue(sqlite::Statement& statement, int index, const Value& value) {
  if (const auto* number = std::get_if<std::int64_t>(&value))
    statement.BindInteger(index, *number);
  else if (const auto* text = std::get_if<std::string>(&value))
    statement.BindText(index, *text);
  else
    statement.BindNull(index);
}

// A column of the statement's current row as a field value: an integer stays
// one, every other stored type is read as its text.
inline Value ColumnValue(sqlite::Statement& statement, int column) {
  const int type = statement.ColumnType(column);
  if (type == SQLITE_INTEGER) return statement.ColumnInteger(column);
  if (type == SQLITE_NULL) return kNull;
  return statement.ColumnText(column);
}

}  // namespace dataset
