#pragma once
// The mark-order check of a mapping table: rows whose signs are the same
// text in another order of marks, and rows in presentation forms
// (U+FB1D..U+FB4F) whose canonical decomposition is also a row. Either
// makes a row that never fires for text typed the other way.
#include <ostream>
#include <string>
#include <vector>

#include "mapping/sign_map.h"

namespace mapping {

struct EquivalentRows {
  bool presentationForm;           // a member is written in presentation forms
  std::vector<std::string> signs;  // distinct signs, in table order
};

// Every group of two or more distinct, canonically equivalent signs, in the
// order of each group's first row.
std::vector<EquivalentRows> FindEquivalentRows(const SignMap& table);

// One line per group: "equivalent:" or "presentation form:", then each
// sign and its code points, tab-separated.
void WriteEquivalentRows(const std::vector<EquivalentRows>& groups, std::ostream& out);

// Signs that more than one row holds exactly: a convert run uses only the
// first of them.
struct DuplicateSign {
  std::string sign;
  size_t rows;
};
std::vector<DuplicateSign> FindDuplicateSigns(const SignMap& table);

// One line per sign: "duplicate:", the sign, its code points and "N rows".
void WriteDuplicateSigns(const std::vector<DuplicateSign>& duplicates, std::ostream& out);

// The whole check of a database file, as lines for a person: SQLite's own
// integrity check of the file, then the table's duplicate signs and signs
// that differ only in the order of their marks, each part ending in its
// verdict. Raises sqlite::SqliteError when the file cannot be read.
std::vector<std::string> CheckDatabase(sqlite::Database& db);

}  // namespace mapping
