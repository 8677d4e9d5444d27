#pragma once
// Export of the whole Items table as tab-separated UTF-8: a header, then one
// line per row in the Items query's order (sign, then title): sign,
// rendering, title, notes, file path, subject key, with the escapes of
// fields.h. Reads only; raises the database's error.
#include <ostream>
#include <string>

namespace sqlite {
class Database;
}

namespace mapping {

inline const std::string kTableHeader = "sign\trendering\ttitle\tnotes\tfile path\tsubject key";

void ExportItems(sqlite::Database& db, std::ostream& out);

}  // namespace mapping
