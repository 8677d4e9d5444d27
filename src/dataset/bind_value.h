#pragma once
// Binds a field value to a statement parameter: NULL, integer or text.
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

}  // namespace dataset
