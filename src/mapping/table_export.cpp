#include "mapping/table_export.h"

#include <optional>

#include "mapping/fields.h"
#include "sqlite/database.h"

namespace mapping {

void ExportItems(sqlite::Database& db, std::ostream& out) {
  // _id last: rows alike in sign and title still come out in one order.
  sqlite::Statement rows = db.Prepare(
      "select itm_HebrSign, itm_PhoneticSign, itm_Title, itm_Notes, itm_DocFile, itm_Fk_Subj "
      "from Items order by itm_HebrSign, " +
      kOrderWithinSign);
  std::string text = kTableHeader + '\n';
  while (rows.Step()) {
    for (int column = 0; column < 6; ++column) {
      if (column > 0) text += '\t';
      const bool isNull = rows.ColumnType(column) == SQLITE_NULL;
      AppendEscaped(text, isNull ? std::nullopt : std::optional(rows.ColumnText(column)));
    }
    text += '\n';
    if (text.size() > 1 << 16) {
      out << text;
      text.clear();
    }
  }
  out << text;
}

}  // namespace mapping
