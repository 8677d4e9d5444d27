#pragma once
// Export of the whole Items table as tab-separated UTF-8: a header, then one
// line per row in the Items query's order (sign, then title): sign,
// rendering, title, notes, file path, subject key, with the escapes of
// fields.h. Reads only; raises the database's error.
#include <array>
#include <ostream>
#include <string>

namespace sqlite {
class Database;
}

namespace mapping {

inline const std::array<std::string, 6> kTableFields = {"sign",  "rendering", "title",
                                                        "notes", "file path", "subject key"};
// The header line: the field names, tab-separated.
inline const std::string kTableHeader = [] {
  std::string header = kTableFields[0];
  for (size_t i = 1; i < kTableFields.size(); ++i) header += '\t' + kTableFields[i];
  return header;
}();

// The order of the rows that share a sign, in the export and wherever a
// file's line is matched to the row it came from.
inline const std::string kOrderWithinSign = "cast(itm_Title as varchar(254)), _id";

void ExportItems(sqlite::Database& db, std::ostream& out);

}  // namespace mapping
