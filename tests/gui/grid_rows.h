#pragma once
// What the mapping grid shows, row by row and column by column, and the
// same columns as a second connection reads them from the file in the
// Items query's order: after a run the grid shows exactly the stored rows.
#include <QAbstractItemModel>
#include <string>
#include <vector>

#include "support/database_fixture.h"
#include "toolkit/db_grid.h"

using ShownRows = std::vector<std::vector<std::string>>;

inline ShownRows GridRows(toolkit::DBGrid& grid) {
  QAbstractItemModel& model = grid.Model();
  ShownRows rows(size_t(model.rowCount()));
  for (int row = 0; row < model.rowCount(); ++row)
    for (int column = 0; column < model.columnCount(); ++column)
      rows[size_t(row)].push_back(
          model.data(model.index(row, column), Qt::DisplayRole).toString().toStdString());
  return rows;
}

// The grid's columns; a NULL shows as nothing.
inline ShownRows StoredGridRows(const std::string& dbPath) {
  ShownRows rows = SqlProbe(dbPath).Rows(
      "select itm_HebrSign, itm_PhoneticSign, itm_Nm, itm_KeyWords, itm_Title from Items "
      "order by itm_HebrSign, itm_Title");
  for (auto& row : rows)
    for (std::string& value : row)
      if (value == "NULL") value.clear();
  return rows;
}
